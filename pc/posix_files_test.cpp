/*
 * Runs PosixDirectory against real temporary directories and makes chosen calls fail through the
 * fault hook. After each failure the tests look at both the reported error and what is left on
 * disk. Special files, a failed listing, the directory lock and the creation of the marked probe
 * are covered as well.
 */
#include "pc/posix_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "pc/dos_files.h"
#include "tests/support/support.h"

namespace pc {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes BytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

// A hook that fails the `nth` call named `call` (counted from 1) with
// `error` and lets every other call run.
FaultHook FailNth(std::string call, int nth, int error) {
  // The count lives behind a shared pointer, so copies of the hook continue one count, and the
  // lambda can advance it without being mutable.
  auto seen = std::make_shared<int>(0);
  return [call = std::move(call), nth, error, seen](const char* c, const std::string&) {
    // The name is compared first, so calls of other kinds do not advance the count.
    return c == call && ++*seen == nth ? error : 0;
  };
}

TEST(PosixDirectory, AFailedWriteOrSyncLeavesTheOldFileAndNoTemporary) {
  // Given a file, when one call of the replacement fails, then the old
  // bytes stay (or, for the directory's own sync, the new ones may be
  // there), the write is reported failed and no temporary file is left.
  struct Case {
    const char* call;
    // The number picks one of several calls of the same name: in a replacement, fsync 1 flushes
    // the temporary file and fsync 2 the directory after the rename.
    int nth, error;
    const char* message;
    bool new_bytes_may_be_there;
  } const cases[] = {
      {"write", 1, ENOSPC, "cannot write DATA.DAT: No space left on device", false},
      {"fsync", 1, EIO, "cannot write DATA.DAT: Input/output error", false},
      {"close", 1, EIO, "cannot write DATA.DAT: Input/output error", false},
      {"rename", 1, EIO, "cannot write DATA.DAT: Input/output error", false},
      {"fsync", 2, EIO, "cannot write DATA.DAT to disk: Input/output error", true},
  };
  for (const auto& c : cases) {
    scenario::TempDir dir;
    dir.WriteText("DATA.DAT", "old");
    PosixDirectory d(dir.path(), FailNth(c.call, c.nth, c.error));
    std::string error;

    EXPECT_FALSE(d.ReplaceAtomically("DATA.DAT", BytesOf("new"), error)) << c.call;

    EXPECT_EQ(error, c.message);
    // When the directory's flush fails the rename has already happened, so the new bytes are
    // visible although the write was reported as failed.
    EXPECT_EQ(dir.ReadText("DATA.DAT"), c.new_bytes_may_be_there ? "new" : "old") << c.call;
    EXPECT_EQ(dir.List(), std::vector<std::string>{"DATA.DAT"}) << c.call;
  }
}

TEST(PosixDirectory, OnlyAnOrdinaryFileIsReadAndAFifoNeverBlocks) {
  scenario::TempDir dir;
  dir.WriteText("PLAIN.DAT", "bytes");
  // Nobody writes to this FIFO, so a blocking open for reading would hang the test instead of
  // failing it.
  ASSERT_EQ(::mkfifo(dir.PathOf("PIPE.DAT").c_str(), 0644), 0);
  std::filesystem::create_directory(dir.PathOf("SUB.DAT"));
  std::filesystem::create_symlink(dir.PathOf("GONE"), dir.PathOf("LINK.DAT"));
  PosixDirectory d(dir.path());

  struct Case {
    const char* name;
    const char* special;  ///< the listing's word for it
    const char* read_error;
  } const cases[] = {
      {"PLAIN.DAT", "", ""},
      {"PIPE.DAT", "a FIFO", "is a FIFO, not an ordinary file"},
      {"SUB.DAT", "", "is a directory, not an ordinary file"},
      {"LINK.DAT", "a dangling link", "cannot be read: No such file or directory"},
  };
  const auto entries = d.List();
  for (const auto& c : cases) {
    Bytes out;
    // An empty read_error marks the one case that must succeed.
    EXPECT_EQ(d.ReadAll(c.name, out), *c.read_error == '\0') << c.name;
    EXPECT_EQ(d.LastError(), c.read_error) << c.name;
    const auto e = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.name == c.name; });
    // Must stop the test here, since the next check dereferences the iterator.
    ASSERT_NE(e, entries.end()) << c.name;
    EXPECT_EQ(e->special, c.special) << c.name;
  }
}

TEST(PosixDirectory, AFailedListingSaysSoAndIsNeverAMissingFile) {
  scenario::TempDir dir;
  dir.WriteText("FOOTBALL.DAT", "season");
  PosixDirectory d(dir.path(), FailNth("list", 1, EIO));
  DosFiles dos(d);

  try {
    dos.Resolve("FOOTBALL.DAT");
    // Reached only when Resolve returns without throwing.
    ADD_FAILURE() << "no DirectoryError";
  } catch (const DirectoryError& e) {
    EXPECT_EQ(std::string(e.what()), "cannot list the directory " + dir.path() + ": Input/output error");
  }
  // The hook fails only the first listing, so this one reads the directory.
  EXPECT_TRUE(dos.Resolve("FOOTBALL.DAT")) << "the next listing works";
}

TEST(PosixDirectory, ALockCallThatFailsIsNotAnotherCopy) {
  scenario::TempDir dir;
  PosixDirectory first(dir.path());
  ASSERT_TRUE(first.Lock());

  // flock ties a lock to one opening of the directory, so a second object in the same process is
  // refused just as another process would be. The first object has to stay alive for this.
  PosixDirectory second(dir.path());
  EXPECT_FALSE(second.Lock());
  EXPECT_TRUE(second.LockedElsewhere());

  scenario::TempDir other;
  // ENOLCK is not EWOULDBLOCK, so Lock must fill Error() rather than claim that another holder
  // exists.
  PosixDirectory failing(other.path(), FailNth("lock", 1, ENOLCK));
  EXPECT_FALSE(failing.Lock());
  EXPECT_FALSE(failing.LockedElsewhere());
  EXPECT_EQ(failing.Error(), "cannot lock " + other.path() + ": No locks available");
}

TEST(PosixDirectory, TheProbeAppearsWholeWithItsMarkOrNotAtAll) {
  // Given a failure at any call of the probe's creation, no probe and no
  // temporary file is left; without one, the probe holds the mark.
  for (const char* call : {"open", "write", "fsync", "close", "link"}) {
    scenario::TempDir dir;
    // For the link case the choice of EIO matters: CreateExclusive gives up on that error, whereas
    // one such as EPERM would send it on to create the probe in place and succeed.
    PosixDirectory d(dir.path(), FailNth(call, 1, EIO));
    EXPECT_FALSE(d.CreateExclusive("LIKE-WOW.MAN")) << call;
    EXPECT_TRUE(dir.List().empty()) << call;
  }
  scenario::TempDir dir;
  PosixDirectory d(dir.path());
  ASSERT_TRUE(d.CreateExclusive("LIKE-WOW.MAN"));
  EXPECT_EQ(dir.ReadText("LIKE-WOW.MAN"), kProbeMark);
  // The second attempt writes its own temporary file, fails to link it with EEXIST and removes it,
  // so the listing below shows the probe alone.
  EXPECT_FALSE(d.CreateExclusive("LIKE-WOW.MAN")) << "an existing name is never taken";
  EXPECT_EQ(dir.List(), std::vector<std::string>{"LIKE-WOW.MAN"});
}

}  // namespace
}  // namespace pc
