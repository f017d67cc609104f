/*
 * Exercises DosFiles against a test drive's directory: the name form, pattern matching, look-up by
 * case, rewriting, and the refusal of drives and paths. Files are planted through d.dir, which
 * takes names DosFiles would refuse, and the calls under test go through d.dos. Several tests then
 * inspect the directory directly, to show that a refused call left it unchanged.
 */
#include "pc/dos_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/pc_fixture.h"

namespace pc {
namespace {

// Each name is tried with wildcards off and on; only the last two cases differ. "C:A.DAT" fails
// because taking off the drive is ToLocalName's work, not IsDosName's.
TEST(DosFiles, NamesAreOfThe8Dot3Form) {
  struct Case {
    const char* name;
    bool plain, wildcard;
  };
  // clang-format off
  const Case cases[] = {
      {"FOOTBALL.DAT", true, true}, {"SCHEDULE.90", true, true}, {"1989FOOT.DAT", true, true},
      {"A", true, true},            {"LIKE-WOW.MAN", true, true}, {"NINECHARS.DAT", false, false},
      {"A.DATA", false, false},     {"A.", false, false},         {".DAT", false, false},
      {"", false, false},           {"A B.DAT", false, false},    {"A.B.C", false, false},
      {"SUB/A.DAT", false, false},  {"SUB\\A.DAT", false, false}, {"C:A.DAT", false, false},
      {"*.DAT", false, true},       {"FOOT?ALL.DAT", false, true},
  };
  // clang-format on
  for (const auto& c : cases) {
    EXPECT_EQ(DosFiles::IsDosName(c.name), c.plain) << c.name;
    EXPECT_EQ(DosFiles::IsDosName(c.name, true), c.wildcard) << c.name;
  }
}

// A pattern without a dot asks for a blank extension, which is why "F*" finds FOOT but not
// FOOTBALL.DAT. "*.*" becomes eleven "?" and so matches README too.
TEST(DosFiles, PatternsMatchAsDosMatchesThem) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  };
  // clang-format off
  const Case cases[] = {
      {"*.DAT", "FOOTBALL.DAT", true}, {"*.DAT", "SCHEDULE.90", false}, {"*.*", "SCHEDULE.90", true},
      {"*.*", "README", true},         {"F*", "FOOTBALL.DAT", false},   {"F*", "FOOT", true},
      {"F*.D*", "FOOTBALL.DAT", true}, {"FOOT?ALL.DAT", "FOOTBALL.DAT", true},
      {"FOOTBAL?.DAT", "FOOTBAL.DAT", true},  // ? also matches the blank padding
      {"FOOT?ALL.DAT", "FOOTBAL.DAT", false}, {"football.dat", "FOOTBALL.DAT", true},
      {"*ALL.DAT", "FOOTBALL.DAT", true},  // * fills the rest: what follows it is ignored
  };
  // clang-format on
  for (const auto& c : cases) EXPECT_EQ(DosFiles::Matches(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

TEST(DosFiles, ExactCaseFirstThenTheOneCaseInsensitiveMatch) {
  scenario::TestDrive d;
  d.dir.WriteText("football.dat", "lower");

  // With one file present, a name differing in case still finds it and returns the spelling on
  // disk.
  EXPECT_EQ(d.dos.Resolve("FOOTBALL.DAT"), "football.dat");

  d.dir.WriteText("FOOTBALL.DAT", "upper");
  // Starts as true so that the check below proves Resolve clears it.
  bool ambiguous = true;
  EXPECT_EQ(d.dos.Resolve("FOOTBALL.DAT", &ambiguous), "FOOTBALL.DAT");
  EXPECT_FALSE(ambiguous);
  // The flag is optional; this call passes none.
  EXPECT_EQ(d.dos.Resolve("football.dat"), "football.dat");

  // Two matches but for case, neither exact: the directory is ambiguous.
  EXPECT_EQ(d.dos.Resolve("Football.Dat", &ambiguous), std::nullopt);
  EXPECT_TRUE(ambiguous);
  std::vector<std::uint8_t> bytes;
  EXPECT_EQ(d.dos.Read("Football.Dat", bytes), pc::DosFiles::ReadStatus::kAmbiguous);
  std::string error;
  // Write must refuse rather than pick one of the two files or add a third, and the two reads
  // below show both contents intact.
  EXPECT_FALSE(d.dos.Write("Football.Dat", {1}, error));
  EXPECT_EQ(d.dir.ReadText("football.dat"), "lower");
  EXPECT_EQ(d.dir.ReadText("FOOTBALL.DAT"), "upper");
}

TEST(DosFiles, ARewriteKeepsTheNameOnDisk) {
  scenario::TestDrive d;
  d.dir.WriteText("Football.dat", "old");
  std::string error;

  ASSERT_TRUE(d.dos.Write("FOOTBALL.DAT", {'n', 'e', 'w'}, error)) << error;

  // One entry in the listing shows that the rewrite replaced the file instead of adding
  // FOOTBALL.DAT beside it.
  EXPECT_EQ(d.dir.List(), std::vector<std::string>{"Football.dat"});
  EXPECT_EQ(d.dir.ReadText("Football.dat"), "new");
  // A file that is the same name to DOS cannot be created anew.
  EXPECT_FALSE(d.dos.CreateNew("FOOTBALL.DAT"));
  // Deleting accepts yet another spelling, since the name is resolved first.
  EXPECT_TRUE(d.dos.Delete("football.DAT"));
  EXPECT_TRUE(d.dir.List().empty());
}

TEST(DosFiles, DriveCIsTheSeasonDirectoryAndPathsAreRefused) {
  scenario::TestDrive d;
  d.dir.WriteText("FOOTBALL.DAT", "x");
  // "SUB" is itself a well-formed DOS name, so only its being a directory keeps Resolve from
  // returning it.
  std::filesystem::create_directory(d.dir.PathOf("SUB"));
  // This file really exists, so the SUB cases below fail because of the path and not because the
  // file is missing.
  d.dir.WriteText("SUB/INNER.DAT", "x");
  struct Case {
    const char* name;
    bool found;
  };
  // clang-format off
  const Case cases[] = {
      {"C:FOOTBALL.DAT", true}, {"c:FOOTBALL.DAT", true}, {"D:FOOTBALL.DAT", false}, {"A:FOOTBALL.DAT", false},
      {"C:\\FOOTBALL.DAT", false}, {"SUB/INNER.DAT", false}, {"SUB\\INNER.DAT", false}, {"../FOOTBALL.DAT", false},
      {"SUB", false},  // a directory is no file
  };
  // clang-format on
  for (const auto& c : cases) EXPECT_EQ(d.dos.Resolve(c.name).has_value(), c.found) << c.name;

  std::string error;
  EXPECT_FALSE(d.dos.Write("D:NEW.DAT", {1}, error));
  EXPECT_FALSE(d.dos.Write("SUB/NEW.DAT", {1}, error));
  EXPECT_FALSE(d.dos.CreateNew("../ESCAPE.DAT"));
  // A false result alone would not show that nothing was written, so the disk is checked as well.
  EXPECT_FALSE(std::filesystem::exists(d.dir.PathOf("SUB/NEW.DAT")));
  EXPECT_FALSE(std::filesystem::exists(d.dir.PathOf("../ESCAPE.DAT")));
}

// Even "*.*" must not reach these files: "season-notes" is longer than eight characters, and a
// leading dot leaves an empty base name.
TEST(DosFiles, NamesNotOf8Dot3FormAndTemporaryFilesAreInvisible) {
  scenario::TestDrive d;
  d.dir.WriteText("season-notes.txt", "x");
  d.dir.WriteText(".zantrel-FOOTBALL.DAT.tmp", "x");

  EXPECT_FALSE(d.dos.AnyFileMatches("*.*"));
  EXPECT_FALSE(d.dos.Resolve("season-notes.txt").has_value());
}

TEST(DosFiles, TheStaleFileSweepLeavesSQLitesFilesBesideTheHistory) {
  // A hot journal deleted before SQLite plays it back leaves the history
  // damaged; the sweep takes only this program's own temporary files.
  scenario::TestDrive d;
  // The comparison below is by order as well as content, so these names must stand in the order
  // the listing returns them.
  const std::vector<std::string> sqlite_files{"HISTORY.DB", "HISTORY.DB-journal", "HISTORY.DB-shm", "HISTORY.DB-wal"};
  for (const auto& name : sqlite_files) d.dir.WriteText(name, "x");
  d.dir.WriteText(".zantrel-FOOTBALL.DAT.tmp", "x");

  d.directory.RemoveStaleTemporaries();

  EXPECT_EQ(d.dir.List(), sqlite_files);
  // "DB-journal" is too long for an extension, so the program cannot reach the journal by name
  // either.
  EXPECT_FALSE(d.dos.Resolve("HISTORY.DB-journal").has_value());
}

}  // namespace
}  // namespace pc
