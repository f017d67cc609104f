/*
 * Checks the page writer on real files in a temporary folder: which names it takes, and what the
 * folder holds after a success, a failure or a signal. Several tests list the folder at the end,
 * since a forgotten temporary file would not show in the page's text. Failures and the signal come
 * in through the fault hook, which hears of each file call and returns an error number to fail it
 * or 0 to let it go on.
 */
#include "report/page_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

#include "tests/testing/scenario.h"

namespace report {
namespace {

// The ending needs a name before it, so ".html" alone is refused. After a final slash the file
// name is empty and is refused too.
TEST(PageFile, OnlyPageNamesAreTaken) {
  const struct {
    const char* path;
    bool page;
  } cases[] = {{"season.html", true},   {"out/SEASON.HTM", true}, {"/tmp/a.b.Html", true}, {"FOOTBALL.DAT", false},
               {"season.html/", false}, {".html", false},         {"html", false},         {"season.html.bak", false}};
  for (const auto& c : cases) EXPECT_EQ(IsPageName(c.path), c.page) << c.path;
}

TEST(PageFile, ReplacesAPageWholeAndKeepsItsPermissions) {
  scenario::TempDir dir;
  dir.WriteText("old.html", "old");
  // A new file commonly gets 0644 or 0600, so 0640 shows that the old page's mode was carried
  // over.
  chmod(dir.PathOf("old.html").c_str(), 0640);
  std::string error;
  ASSERT_TRUE(WritePage(dir.PathOf("old.html"), "<p>new</p>", error)) << error;
  EXPECT_EQ(dir.ReadText("old.html"), "<p>new</p>");
  struct stat st {};
  stat(dir.PathOf("old.html").c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(dir.List(), std::vector<std::string>{"old.html"});  // no temporary left
}

TEST(PageFile, AMissingFolderIsAnErrorThatNamesThePath) {
  scenario::TempDir dir;
  std::string error;
  const std::string path = dir.PathOf("no/such/page.html");
  EXPECT_FALSE(WritePage(path, "x", error));
  EXPECT_EQ(error, "cannot write " + path + ": No such file or directory");
}

TEST(PageFile, AFolderWhereThePageShouldBeIsLeftAlone) {
  scenario::TempDir dir;
  // A file cannot be renamed over a folder, so the write has to fail, and the listing shows that
  // its temporary file went as well.
  mkdir(dir.PathOf("page.html").c_str(), 0755);
  std::string error;
  EXPECT_FALSE(WritePage(dir.PathOf("page.html"), "x", error));
  EXPECT_NE(error.find("cannot write " + dir.PathOf("page.html") + ": "), std::string::npos) << error;
  EXPECT_EQ(dir.List(), std::vector<std::string>{"page.html"});
}

TEST(PageFile, AFailedWriteLeavesTheOldPageAndNoTemporary) {
  for (const char* call : {"stat", "open", "write", "fchmod", "fsync", "close", "rename"}) {
    SCOPED_TRACE(call);
    // A new folder for each failing call, so nothing left by one run can hide or cause a failure
    // in the next.
    scenario::TempDir dir;
    dir.WriteText("season.html", "old");
    std::string error;
    const bool written =
        WritePage(dir.PathOf("season.html"), "<p>new</p>", error, [&](const char* made, const std::string& file) {
          return std::string(made) == call && file == "season.html" ? EIO : 0;
        });
    // A failed stat only loses the old page's permissions; the rest fail.
    EXPECT_EQ(written, std::string(call) == "stat") << error;
    EXPECT_EQ(dir.ReadText("season.html"), written ? "<p>new</p>" : "old");
    EXPECT_EQ(dir.List(), std::vector<std::string>{"season.html"});
  }
}

TEST(PageFile, ASignalDuringTheWriteEndsTheCommandOnceThePageIsWhole) {
  scenario::TempDir dir;
  dir.WriteText("season.html", "old");
  // SIGTERM while the new page is half written: without the signals held
  // the command would end there and leave its temporary file.
  EXPECT_EXIT(
      {
        std::string error;
        WritePage(dir.PathOf("season.html"), "<p>new</p>", error, [](const char* call, const std::string&) {
          // The signal is raised while it is blocked, so it stays pending until WritePage returns
          // and restores the mask. It then ends the process before exit(0) is reached.
          if (std::string(call) == "write") raise(SIGTERM);
          return 0;
        });
        std::exit(0);
      },
      ::testing::KilledBySignal(SIGTERM), "");
  // The statement above ran in a child process, but the files it wrote are on disk for this one to
  // see.
  EXPECT_EQ(dir.ReadText("season.html"), "<p>new</p>");
  EXPECT_EQ(dir.List(), std::vector<std::string>{"season.html"});
}

TEST(PageFile, TemporariesThatEndedWritersLeftBesideThePageAreRemoved) {
  scenario::TempDir dir;
  // The child supplies the id of a process that has ended. It leaves by _exit so that it runs none
  // of the parent's exit handlers, and waitpid is needed because an unreaped child still holds its
  // id.
  const pid_t ended = fork();
  if (ended == 0) _exit(0);
  ASSERT_GT(ended, 0);
  waitpid(ended, nullptr, 0);
  const std::string left = ".zantrel-" + std::to_string(ended) + "-1.tmp";
  // This process is still running, so a file under its id counts as in use and must stay.
  const std::string in_use = ".zantrel-" + std::to_string(getpid()) + "-2.tmp";
  dir.WriteText(left, "half a page");
  dir.WriteText(in_use, "another writer's page");
  dir.WriteText(".zantrel-unknown.tmp", "no writer named");
  std::string error;
  ASSERT_TRUE(WritePage(dir.PathOf("season.html"), "<p>new</p>", error)) << error;
  EXPECT_EQ(dir.List(), (std::vector<std::string>{in_use, ".zantrel-unknown.tmp", "season.html"}));
}

}  // namespace
}  // namespace report
