/*
 * Tests the name check on a table of paths, and WritePage on temporary directories: one successful
 * replacement and two failures. The directory listings show that no temporary file stays behind.
 */
#include "report/page_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "tests/testing/scenario.h"

namespace report {
namespace {

// "season.html/" is refused because the name after its last slash is empty, and "season.html.bak"
// because the ending must come last.
TEST(PageFile, OnlyPageNamesAreTaken) {
  const struct {
    const char* path;
    bool page;
  } cases[] = {{"season.html", true}, {"out/SEASON.HTM", true}, {"/tmp/a.b.Html", true},
               {"FOOTBALL.DAT", false}, {"season.html/", false}, {".html", false},
               {"html", false},        {"season.html.bak", false}};
  for (const auto& c : cases) EXPECT_EQ(IsPageName(c.path), c.page) << c.path;
}

TEST(PageFile, ReplacesAPageWholeAndKeepsItsPermissions) {
  scenario::TempDir dir;
  dir.WriteText("old.html", "old");
  // Group may read and others may not: a distinctive mode, so the check below shows that it was
  // carried over to the new file.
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

// A file can't be renamed over a directory, so the write must fail, leaving the directory in place
// and no temporary file beside it.
TEST(PageFile, AFolderWhereThePageShouldBeIsLeftAlone) {
  scenario::TempDir dir;
  mkdir(dir.PathOf("page.html").c_str(), 0755);
  std::string error;
  EXPECT_FALSE(WritePage(dir.PathOf("page.html"), "x", error));
  EXPECT_NE(error.find("cannot write " + dir.PathOf("page.html") + ": "), std::string::npos) << error;
  EXPECT_EQ(dir.List(), std::vector<std::string>{"page.html"});
}

}  // namespace
}  // namespace report
