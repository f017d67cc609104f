// The Debian package: built with CPack, installed on this machine with
// dpkg, used, and removed again. Installing needs root (CI runs as root);
// elsewhere the test is skipped with a note, and so it is where a zantrel
// package is installed already (this test never touches one it did not
// install).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/testing/command.h"
#include "tests/testing/scenario.h"

namespace {

using scenario::RunCommand;
using scenario::ShellQuote;

// Test runs of other checkouts on the same machine take turns at dpkg.
class MachineLock {
 public:
  MachineLock() : fd_(::open("/tmp/zantrel-package-test.lock", O_RDWR | O_CREAT | O_CLOEXEC, 0666)) {
    if (fd_ >= 0) ::flock(fd_, LOCK_EX);
  }
  ~MachineLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  MachineLock(const MachineLock&) = delete;
  MachineLock& operator=(const MachineLock&) = delete;

 private:
  int fd_;
};

bool PackageInstalled() { return RunCommand("dpkg-query -W -f='${Status}' zantrel").out == "install ok installed"; }

// Removes the package at the end of the test, however it ends.
struct RemoveAtEnd {
  ~RemoveAtEnd() {
    if (PackageInstalled()) RunCommand("dpkg -r zantrel");
  }
};

TEST(Package, InstallsWithDpkgRunsAndIsRemovedCleanly) {
  if (::geteuid() != 0) GTEST_SKIP() << "installing a package needs root; run the tests as root to try it";
  if (RunCommand("command -v dpkg").exit_code != 0) GTEST_SKIP() << "no dpkg on this machine";
  MachineLock lock;
  if (PackageInstalled()) GTEST_SKIP() << "a zantrel package is installed already; left alone";

  scenario::TempDir out;
  const auto built = RunCommand(std::string(ZANTREL_CPACK) + " --config " +
                                ShellQuote(std::string(ZANTREL_BUILD_DIR) + "/CPackConfig.cmake") + " -B " +
                                ShellQuote(out.path()));
  ASSERT_EQ(built.exit_code, 0) << built.out << built.err;
  std::string deb;
  for (const auto& name : out.List()) {
    if (name.size() > 4 && name.substr(name.size() - 4) == ".deb") deb = out.PathOf(name);
  }
  ASSERT_FALSE(deb.empty()) << built.out;

  // What the package says of itself and holds.
  const auto depends = RunCommand("dpkg-deb -f " + ShellQuote(deb) + " Depends").out;
  EXPECT_NE(depends.find("libncursesw6"), std::string::npos) << depends;
  EXPECT_NE(depends.find("libc6"), std::string::npos) << depends;
  EXPECT_NE(RunCommand("dpkg-deb -f " + ShellQuote(deb) + " Description").out.find("point spread"),
            std::string::npos);
  const auto contents = RunCommand("dpkg-deb -c " + ShellQuote(deb)).out;
  for (const char* path : {"./usr/bin/zantrel", "./usr/share/man/man1/zantrel.1.gz",
                           "./usr/share/doc/zantrel/copyright", "./usr/share/zantrel/SCHEDULE.90",
                           "./usr/share/zantrel/1989FOOT.DAT", "./usr/share/zantrel/totals-1990.csv"}) {
    EXPECT_NE(contents.find(path), std::string::npos) << path;
  }

  RemoveAtEnd remove;
  const auto installed = RunCommand("dpkg -i " + ShellQuote(deb));
  ASSERT_EQ(installed.exit_code, 0) << installed.out << installed.err;

  EXPECT_EQ(RunCommand("/usr/bin/zantrel --version").out, std::string("zantrel ") + ZANTREL_VERSION + "\n");
  scenario::TempDir home;
  const auto made = RunCommand("cd / && /usr/bin/zantrel new-season " + ShellQuote(home.PathOf("season")));
  EXPECT_EQ(made.exit_code, 0) << made.err;
  EXPECT_EQ(scenario::ReadFileBytes(home.PathOf("season/SCHEDULE.90")),
            scenario::ReadFileBytes("/usr/share/zantrel/SCHEDULE.90"));

  const auto removed = RunCommand("dpkg -r zantrel");
  EXPECT_EQ(removed.exit_code, 0) << removed.out << removed.err;
  EXPECT_FALSE(std::filesystem::exists("/usr/bin/zantrel"));
  EXPECT_FALSE(std::filesystem::exists("/usr/share/zantrel"));
}

}  // namespace
