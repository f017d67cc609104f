/*
 * Runs the import-stats command against a season made in a temporary directory and checks its exit
 * code, its output texts and the bytes of FOOTBALL.DAT. The fixture gives each team its own
 * figures, then a test hands over CSV text or asks for a week of the bundled table, and the result
 * comes back as a CommandRun. Where a run must be refused, the season file is usually read before
 * it and compared after, so that a partial write shows. Failing calls, a held lock and replaced
 * tables stand for a full disk, a running program and a damaged installation.
 */
#include "commands/import_stats.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "commands/export.h"
#include "pc/posix_files.h"
#include "season/bundled_facts.h"
#include "season/datafiles.h"
#include "season/season_model.h"
#include "tests/testing/command_run.h"
#include "tests/testing/scenario.h"

namespace {

using commands::testing::CommandRun;
using commands::testing::RunCommand;

// Cells in this order are columns 1 to 7, the numbers the expected messages give. With "week," put
// in front, each moves one to the right.
const std::string kHeader = "team,rushing_for,passing_for,rushing_against,passing_against,points_for,points_against\n";

// Google Test builds a new fixture for each test, so no test sees the season another has changed.
class ImportStats : public ::testing::Test {
 protected:
  void SetUp() override {
    scenario::MakeSeason(dir.path());
    // Every team holds figures already, so that a team the file leaves out
    // shows it kept them.
    scenario::SeasonFile file(dir.path());
    // Team t gets t * 10 + 1 to t * 10 + 6, so BEARS, team 2, hold 21 to 26. No two teams or
    // columns share a value, which makes a swapped column or a write to the wrong team visible.
    for (int t = 1; t <= season::kTeams; ++t) {
      auto team = file.Team(t);
      const auto base = static_cast<float>(t * 10);
      team.stats = {base + 1, base + 2, base + 3, base + 4, base + 5, base + 6};
      file.SetTeam(t, team);
    }
    file.Save();
  }

  // Writes `csv` over stats.csv and imports it from there, with `extra` after the common options.
  // A later call in the same test replaces the CSV file, but FOOTBALL.DAT carries over from one
  // call to the next.
  CommandRun Import(const std::string& csv, std::vector<std::string> extra = {}, scenario::Faults faults = {}) {
    dir.WriteText("stats.csv", csv);
    std::vector<std::string> args{dir.PathOf("stats.csv"), "--dir", dir.path()};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunCommand(commands::ImportStats, args, faults);
  }
  // The week goes in as text and is not checked here, so 0 and 22 reach the command's own range
  // check.
  CommandRun Bundled(int week) {
    return RunCommand(commands::ImportStats, {"--bundled", std::to_string(week), "--dir", dir.path()});
  }
  // Opens the season file again at each call, so the figures are those on disk after the command,
  // not a copy from before it.
  season::TeamStats Stats(int t) { return scenario::SeasonFile(dir.path()).Team(t).stats; }

  scenario::TempDir dir;
};

// Reads the six fields in the order of kHeader, so `want` is written like the cells of a row.
// Exact equality holds because the whole numbers used are small enough for a float to hold without
// rounding.
void ExpectStats(const season::TeamStats& s, std::vector<float> want, const std::string& what) {
  EXPECT_EQ((std::vector<float>{s.RYF, s.PYF, s.RYA, s.PYA, s.PTF, s.PTA}), want) << what;
}

TEST_F(ImportStats, GoodFileWritesItsTeamsAndKeepsTheOthers) {
  // Columns in another order and case, an extra column, quoted cells, team
  // keys in any case, blanks around cells, CR LF ends; points_for may be 0.
  const auto before = dir.Read("FOOTBALL.DAT");
  // The header puts points_against first, so the 17 that opens the BEARS row must end up as the
  // last figure. 1e3 counts as the whole number 1000, and the line with nothing but CR LF is
  // passed over.
  const auto run = Import(
      "Points_Against,TEAM,rushing_for,passing_for,rushing_against,passing_against,points_for,note\r\n"
      "17, bears ,171,195,58,74,0,\"shut out, at home\"\r\n"
      "\r\n"
      "20,49ers,120,210,99,250,24,\r\n"
      "21,Bucs,1e3,2000,3000,4000,50,x\r\n");
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.err, "");
  // Teams are printed in the order of the file's rows, BEARS before 49ERS, and not by team number.
  // The old values are those of SetUp.
  EXPECT_EQ(
      run.out,
      "BEARS: rushing_for 21 -> 171, passing_for 22 -> 195, rushing_against 23 -> 58, passing_against 24 -> 74, "
      "points_for 25 -> 0, points_against 26 -> 17\n"
      "49ERS: rushing_for 11 -> 120, passing_for 12 -> 210, rushing_against 13 -> 99, passing_against 14 -> 250, "
      "points_for 15 -> 24, points_against 16 -> 20\n"
      "BUCS: rushing_for 201 -> 1000, passing_for 202 -> 2000, rushing_against 203 -> 3000, passing_against 204 -> "
      "4000, points_for 205 -> 50, points_against 206 -> 21\n"
      "3 teams changed in " +
          dir.path() + "/FOOTBALL.DAT\n");
  ExpectStats(Stats(2), {171, 195, 58, 74, 0, 17}, "BEARS");
  ExpectStats(Stats(1), {120, 210, 99, 250, 24, 20}, "49ERS");
  ExpectStats(Stats(20), {1000, 2000, 3000, 4000, 50, 21}, "BUCS");
  // Every other byte of the file is as it was: the other teams, the names,
  // records 29-45.
  const auto after = dir.Read("FOOTBALL.DAT");
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < after.size(); ++i) {
    // Records count from 1. The six figures of 4 bytes fill the last 24 of a record's 32 bytes, so
    // they start at offset 8: byte 40 is in record 40 / 32 + 1 = 2, at offset 8, the first byte of
    // the BEARS figures.
    const int record = static_cast<int>(i / season::kSeasonRecordLength) + 1;
    const bool imported_stat = (record == 1 || record == 2 || record == 20) && i % season::kSeasonRecordLength >= 8;
    if (!imported_stat) {
      // ASSERT stops at the first difference; a file whose bytes had shifted would otherwise print
      // a failure for nearly every byte.
      ASSERT_EQ(after[i], before[i]) << "byte " << i << " of record " << record;
    }
  }
}

TEST_F(ImportStats, WeekColumnPicksTheRowsOfTheWeekAsked) {
  // JETS stand in both weeks with different figures. That is no repeated team, since only the rows
  // of the week asked count, and the figures show which row was taken.
  const std::string csv = "week," + kHeader + "6,JETS,1,2,3,4,5,6\n7,JETS,7,8,9,10,11,12\n";
  const auto run = Import(csv, {"--week", "7"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  ExpectStats(Stats(10), {7, 8, 9, 10, 11, 12}, "JETS");
}

TEST_F(ImportStats, TheSameValuesAgainWriteNothing) {
  // This import changes the team from its SetUp figures; the second one, with the same row, is the
  // case under test.
  const auto first = Import(kHeader + "JETS,7,8,9,10,11,12\n");
  ASSERT_EQ(first.exit_code, 0) << first.err;
  const auto before = dir.Read("FOOTBALL.DAT");
  const auto again = Import(kHeader + "JETS,7,8,9,10,11,12\n");
  EXPECT_EQ(again.exit_code, 0) << again.err;
  EXPECT_EQ(again.out, "every team already held these values; nothing was written\n");
  EXPECT_EQ(dir.Read("FOOTBALL.DAT"), before);
}

TEST_F(ImportStats, BadFileIsRefusedWithItsLineAndNothingIsWritten) {
  const std::string good_row = "JETS,1,2,3,4,5,6\n";
  struct Case {
    const char* what;
    std::string csv;
    std::vector<std::string> extra;
    std::string message;  // the first line of standard error after "zantrel: "
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"unknown team", kHeader + good_row + "METEORS,1,2,3,4,5,6\n", {},
       "stats.csv line 3, column 1: unknown team \"METEORS\"; the teams are 49ERS, BEARS,"},
      {"repeated team", kHeader + good_row + "\njets,1,2,3,4,5,6\n", {}, "stats.csv line 4, column 1: JETS again (first on line 2)"},
      {"missing column", "team,rushing_for,passing_for,rushing_against,passing_against,points_for\n" + good_row, {},
       "stats.csv line 1: the header has no points_against column; it needs team,rushing_for,"},
      {"no team column", "name,rushing_for,passing_for,rushing_against,passing_against,points_for,points_against\n",
       {}, "stats.csv line 1: the header has no team column"},
      {"a yardage of 0", kHeader + good_row + "LIONS,1,2,0,4,5,6\n", {},
       "stats.csv line 3, column 4: LIONS rushing_against is 0, and the statistics form refuses a yardage of 0"},
      {"0 points against", kHeader + "LIONS,1,2,3,4,5,0\n", {},
       "stats.csv line 2, column 7: LIONS points_against is 0, and the statistics form refuses 0 points against"},
      {"too small to store", kHeader + "LIONS,1e-45,2,3,4,5,6\n", {},
       "stats.csv line 2, column 2: LIONS rushing_for \"1e-45\" is not a whole number"},
      {"negative", kHeader + "LIONS,1,-2,3,4,5,6\n", {},
       "stats.csv line 2, column 3: LIONS passing_for \"-2\" is negative"},
      {"negative points for", kHeader + "LIONS,1,2,3,4,-5,6\n", {}, "stats.csv line 2, column 6: LIONS points_for \"-5\" is negative"},
      {"text", kHeader + "LIONS,1,2,3,many,5,6\n", {}, "stats.csv line 2, column 5: LIONS passing_against \"many\" is not a number"},
      {"a number and text", kHeader + "LIONS,1,2,3,4,5 pts,6\n", {}, "stats.csv line 2, column 6: LIONS points_for \"5 pts\" is not a number"},
      {"empty", kHeader + "LIONS,1,2,3,4,,6\n", {}, "stats.csv line 2, column 6: LIONS points_for is empty"},
      {"not finite", kHeader + "LIONS,inf,2,3,4,5,6\n", {}, "stats.csv line 2, column 2: LIONS rushing_for \"inf\" is not a finite number"},
      {"too large for a stored number", kHeader + "LIONS,1,2,3,4,5,2e38\n", {},
       "stats.csv line 2, column 7: LIONS points_against \"2e38\" is too large to be stored"},
      {"too large for a single", kHeader + "LIONS,1,2,3,4,5,1e39\n", {},
       "stats.csv line 2, column 7: LIONS points_against \"1e39\" is too large to be stored"},
      {"too large for a double", kHeader + "LIONS,1,2,3,4,5,1e400\n", {},
       "stats.csv line 2, column 7: LIONS points_against \"1e400\" is out of the range of a stored number"},
      {"too few cells", kHeader + "LIONS,1,2,3,4,5\n", {}, "stats.csv line 2: 6 cells, but the header has 7"},
      {"quote not closed", kHeader + "\"LIONS,1,2,3,4,5,6\n", {}, "stats.csv line 2: a quoted cell is not closed"},
      {"empty file", "", {}, "stats.csv is empty; it needs the header team,rushing_for,"},
      {"header only", kHeader, {}, "stats.csv holds no team rows"},
      {"week column without --week", "week," + kHeader + "7,JETS,1,2,3,4,5,6\n", {},
       "stats.csv has a week column: pick that week's rows with --week N"},
      {"--week without a week column", kHeader + good_row, {"--week", "7"},
       "stats.csv has no week column for --week to pick by; leave --week out"},
      {"no rows of the week", "week," + kHeader + "7,JETS,1,2,3,4,5,6\n", {"--week", "8"},
       "stats.csv holds no team rows of week 8"},
      {"a week that is no number", "week," + kHeader + "seven,JETS,1,2,3,4,5,6\n", {"--week", "7"},
       "stats.csv line 2, column 1: week \"seven\" is not a whole number"},
      {"all zeros", kHeader + "JETS,0,0,0,0,0,0\nLIONS,0,0,0,0,0,0\n", {},
       "stats.csv: every total is 0, as before a team's first game"},
  };
  // clang-format on
  const auto before = dir.Read("FOOTBALL.DAT");
  // No case may write, so all of them run on the same season and nothing has to be restored in
  // between.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto run = Import(c.csv, c.extra);
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_EQ(run.out, "");
    // rfind from position 0 can match nowhere but at the start, so this asks whether the text
    // begins with the message. What follows, such as the rest of the team list, is left open.
    EXPECT_EQ(run.err.rfind("zantrel: " + dir.path() + "/" + c.message, 0), 0u) << run.err;
    EXPECT_EQ(dir.Read("FOOTBALL.DAT"), before);
  }
}

TEST_F(ImportStats, WritesOnlyWhatTheSeasonFileAndTheFormHold) {
  // Given a value FOOTBALL.DAT may not hold (a check that refuses it when
  // the season is opened) or the form would not take, the import refuses
  // it: exit 2, the cell named by its line and column, the file unchanged,
  // and the season still opens for the program and every tool.
  struct Case {
    const char* value;
    std::string why;
  };
  // The limit is on the value, not its spelling: 2e9 and 2000000000 are refused alike. 0.5 and
  // 1e-30 must not be rounded to 0, which would then pass in points_for.
  const std::vector<Case> cases = {
      {"407.5", "\"407.5\" is not a whole number"},
      {"120.5", "\"120.5\" is not a whole number"},
      {"0.5", "\"0.5\" is not a whole number"},
      {"1e-30", "\"1e-30\" is not a whole number"},
      {"2e9", "\"2e9\" is more than 1000000000, the largest total a season holds"},
      {"2000000000", "\"2000000000\" is more than 1000000000"},
      {"1.7e38", "\"1.7e38\" is more than 1000000000"},
      {"-1", "\"-1\" is negative"},
      {"lots", "\"lots\" is not a number"},
  };
  const auto before = dir.Read("FOOTBALL.DAT");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    // The value in rushing_against of a row, and then in points_for, the one
    // column where the form takes a 0.
    for (const auto& [row, column] :
         {std::pair{"LIONS,1,2," + std::string(c.value) + ",4,5,6", "4: LIONS rushing_against "},
          std::pair{"LIONS,1,2,3,4," + std::string(c.value) + ",6", "6: LIONS points_for "}}) {
      const auto run = Import(kHeader + "JETS,1,2,3,4,5,6\n" + row + "\n");
      EXPECT_EQ(run.exit_code, 2);
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(run.err.rfind("zantrel: " + dir.PathOf("stats.csv") + " line 3, column " + column + c.why, 0), 0u)
          << run.err;
      EXPECT_EQ(dir.Read("FOOTBALL.DAT"), before);
      // Export has to open the season, so exit code 0 shows that the file still passes the checks
      // made there.
      const auto opened = RunCommand(commands::Export, {"--dir", dir.path()});
      EXPECT_EQ(opened.exit_code, 0) << opened.err;
    }
  }
  // The largest total a season holds is taken, and the season opens.
  const auto run = Import(kHeader + "LIONS,1000000000,2,3,4,5,6\n");
  EXPECT_EQ(run.exit_code, 0) << run.err;
  // LIONS are team 12. 1e9 is 512 * 1953125, and 1953125 fits in the 24 bits of a single's
  // significand, so the limit is held exactly and can be compared for equality.
  EXPECT_EQ(Stats(12).RYF, 1e9f);
  EXPECT_EQ(RunCommand(commands::Export, {"--dir", dir.path()}).exit_code, 0);
}

TEST_F(ImportStats, BundledFromAnInstalledTableHoldingABadValueWritesNothing) {
  // An installed totals-1990.csv edited to hold a value no season may hold.
  std::string table(*season::BuiltInFacts("totals-1990.csv"));
  // The newline in front ties the search to the start of a row; without it "7,BEARS," would also
  // match inside a row of week 17.
  const std::size_t line = table.find("\n7,BEARS,");
  ASSERT_NE(line, std::string::npos);
  // The nested searches pass the commas after the week, the team and the third cell. One past the
  // last of them is the start of column 4, rushing_for.
  const std::size_t cell = table.find(',', table.find(',', table.find(',', line + 1) + 1) + 1) + 1;
  // Only the text up to the next comma is replaced, so the row keeps its number of cells and the
  // value alone is at fault.
  table.replace(cell, table.find(',', cell) - cell, "407.5");
  const auto before = dir.Read("FOOTBALL.DAT");
  const auto run = RunCommand(commands::ImportStats, {"--bundled", "7", "--dir", dir.path()}, {},
                              [&](std::string_view) { return std::optional<std::string>(table); });
  // Any failure will do here. DamagedCarriedTotalsAreTheInstallationsFaultNotTheUsers holds
  // damaged tables to exit code 1.
  EXPECT_NE(run.exit_code, 0);
  EXPECT_NE(run.err.find(", column 4: BEARS rushing_for \"407.5\" is not a whole number"), std::string::npos)
      << run.err;
  EXPECT_EQ(dir.Read("FOOTBALL.DAT"), before);
  EXPECT_EQ(RunCommand(commands::Export, {"--dir", dir.path()}).exit_code, 0);
}

TEST_F(ImportStats, CellsAreQuotedEscapedAndCutInMessages) {
  struct Case {
    const char* what;
    std::string row;
    std::string message;  // after "zantrel: FILE line 2, column N: "
  };
  // The first cell spans two lines of the file, yet its message must stay on one. Of the 400
  // letters in the last, 40 and three dots remain.
  const std::vector<Case> cases = {
      {"a newline in a quoted cell", "\"ME\nTEORS\",1,2,3,4,5,6", "unknown team \"ME\\nTEORS\"; the teams are"},
      {"an escape sequence", "LIONS,1,2,3,\x1b[2J,5,6", "LIONS passing_against \"\\x1b[2J\" is not a number"},
      {"a long cell", "LIONS,1,2,3,4," + std::string(400, 'x') + ",6",
       "LIONS points_for \"" + std::string(40, 'x') + "...\" is not a number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto run = Import(kHeader + c.row + "\n");
    EXPECT_EQ(run.exit_code, 2);
    // Finds the text just after "column N: ", as N differs between the cases. A search for ": "
    // from the start would stop at "zantrel: ".
    const std::size_t start = run.err.find(": ", run.err.find("column ")) + 2;
    EXPECT_EQ(run.err.compare(start, c.message.size(), c.message), 0) << run.err;
    // Every line of the message is one of the program's, and no byte of
    // the cell reaches the terminal as it was.
    std::size_t at = 0;
    // Each pass tests the start of one line and then steps past its newline; the last newline
    // brings `at` to the size and ends the loop. A raw newline from a cell would begin a line
    // without the prefix.
    while (at < run.err.size()) {
      EXPECT_EQ(run.err.compare(at, 9, "zantrel: "), 0) << run.err;
      at = run.err.find('\n', at) + 1;
    }
    EXPECT_EQ(run.err.find('\x1b'), std::string::npos);
    EXPECT_LT(run.err.size(), 1000u);
  }
}

TEST_F(ImportStats, EveryBadRowIsListedThenNothingWritten) {
  // Two bad rows follow a good one: the check goes on after the first error, so that the user can
  // mend them all at once.
  const auto run = Import(kHeader + "JETS,1,2,3,4,5,6\nMETEORS,1,2,3,4,5,6\nLIONS,-1,2,3,4,5,6\n");
  EXPECT_EQ(run.exit_code, 2);
  const std::string file = dir.PathOf("stats.csv");
  // Drops the first line, which holds the long list of teams, and compares all of the rest, so an
  // extra message would fail too.
  EXPECT_EQ(run.err.substr(run.err.find('\n') + 1),
            "zantrel: " + file +
                " line 4, column 2: LIONS rushing_for \"-1\" is negative; a total of yards or points never is\n"
                "zantrel: " +
                file + " was not imported; nothing was written\n");
  // 101 is the SetUp figure of team 10; the good JETS row would have made it 1.
  EXPECT_EQ(Stats(10).RYF, 101);
}

TEST_F(ImportStats, SeasonThatCannotBeWrittenIsRefused) {
  const std::string csv = kHeader + "JETS,1,2,3,4,5,6\n";
  const auto before = dir.Read("FOOTBALL.DAT");
  struct Case {
    const char* what;
    std::function<void()> prepare;
    scenario::Faults faults;
    std::string message;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"a failed write", [] {}, {.fail_replace = true}, "zantrel: FOOTBALL.DAT: "},
      {"a damaged file",
       [&] {
         // 40 records of 32 bytes are the 1280 bytes in the message, and record 41 is the first
         // one missing.
         scenario::SeasonFile file(dir.path());
         file.Truncate(40);
         file.Save();
       },
       {}, "zantrel: FOOTBALL.DAT: record 41 is missing (the file holds 1280 bytes, 45 records of 32 are needed)\n"},
      {"no season", [&] { std::filesystem::remove(dir.PathOf("FOOTBALL.DAT")); }, {},
       "zantrel: " + dir.path() + " holds no season (there is no FOOTBALL.DAT); make one with: zantrel new-season " +
           dir.path() + "\n"},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The case before may have cut or removed the file, so each one starts from the whole file
    // again.
    dir.Write("FOOTBALL.DAT", before);
    c.prepare();
    // The import is held to the state that `prepare` left, not to `before`: it may neither mend a
    // cut file nor create a missing one. An absent file counts as empty bytes here and in the
    // comparison at the end.
    const auto prepared = dir.Exists("FOOTBALL.DAT") ? dir.Read("FOOTBALL.DAT") : scenario::Bytes{};
    const auto run = Import(csv, {}, c.faults);
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind(c.message, 0), 0u) << run.err;
    // The other two messages are given to the end of their line, but the failed write only by its
    // start, so its ending is looked for here.
    if (c.faults.Any()) {
      EXPECT_NE(run.err.find("; nothing was written"), std::string::npos) << run.err;
    }
    EXPECT_EQ(dir.Exists("FOOTBALL.DAT") ? dir.Read("FOOTBALL.DAT") : scenario::Bytes{}, prepared);
  }
}

// A write that fails names FOOTBALL.DAT once: the directory's own reason
// names it already; a reason that does not is said after the name.
TEST_F(ImportStats, AFailedWriteNamesTheFileOnce) {
  // Written directly, because Import takes a Faults and these cases need hooks of their own.
  dir.WriteText("stats.csv", kHeader + "JETS,1,2,3,4,5,6\n");
  const auto before = dir.Read("FOOTBALL.DAT");
  // Makes hooks under which the named call fails for FOOTBALL.DAT alone; 0 lets any other call or
  // file through. The error number decides the reason printed: ENOSPC gives "No space left on
  // device".
  const auto failing = [](const char* failed_call, int error) {
    commands::ToolHooks hooks;
    hooks.directory.fault_hook = [failed_call, error](const char* call, const std::string& name) {
      // `call` is a C string, so it becomes a std::string to compare its text and not its address.
      return std::string(call) == failed_call && name == "FOOTBALL.DAT" ? error : 0;
    };
    return hooks;
  };
  const struct {
    const char* what;
    commands::ToolHooks hooks;
    std::string message;
  } cases[] = {
      // A rename into a read-only directory (root is not kept out by chmod).
      {"a read-only directory", failing("rename", EROFS),
       "zantrel: cannot write FOOTBALL.DAT: Read-only file system; nothing was written\n"},
      {"a full disk", failing("write", ENOSPC),
       "zantrel: cannot write FOOTBALL.DAT: No space left on device; nothing was written\n"},
      {"a write-protected drive",
       [] {
         commands::ToolHooks hooks;
         hooks.directory = scenario::DirectoryHooksOf({.write_protected = true});
         return hooks;
       }(),
       "zantrel: FOOTBALL.DAT: the disk is write-protected; nothing was written\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto run = RunCommand(commands::ImportStats, {dir.PathOf("stats.csv"), "--dir", dir.path()}, c.hooks);
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.out, "");
    // The whole text is compared, since a second naming of the file could come anywhere in it.
    EXPECT_EQ(run.err, c.message);
    EXPECT_EQ(dir.Read("FOOTBALL.DAT"), before);
  }
}

TEST_F(ImportStats, LockedSeasonIsRefusedButExportStillReads) {
  // A running program holds the directory's lock for its whole run.
  pc::PosixDirectory running(dir.path());
  // `running` stays in scope to the end of the test, so both the import and the export meet the
  // held lock. Without the lock the checks below would mean nothing, hence ASSERT.
  ASSERT_TRUE(running.Lock());
  const auto before = dir.Read("FOOTBALL.DAT");
  const auto run = Import(kHeader + "JETS,1,2,3,4,5,6\n");
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.err, "zantrel: another copy of the program is running in " + dir.path() +
                         "; end it and try again (nothing was written)\n");
  EXPECT_EQ(dir.Read("FOOTBALL.DAT"), before);
  EXPECT_EQ(RunCommand(commands::Export, {"--dir", dir.path()}).exit_code, 0);
}

// A lock call that fails is said as it is: never "another copy is running".
TEST_F(ImportStats, AFailedLockCallIsSaidAsItIs) {
  dir.WriteText("stats.csv", kHeader + "JETS,1,2,3,4,5,6\n");
  const auto before = dir.Read("FOOTBALL.DAT");
  commands::ToolHooks hooks;
  // Each lock call fails, whatever name it is given, with ENOLCK. That is not the case of a lock
  // held by someone else, so the message must give this error's own text.
  hooks.directory.fault_hook = [](const char* call, const std::string&) {
    return std::string(call) == "lock" ? ENOLCK : 0;
  };
  const auto run = RunCommand(commands::ImportStats, {dir.PathOf("stats.csv"), "--dir", dir.path()}, hooks);
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.err, "zantrel: cannot lock " + dir.path() +
                         ": No locks available; the season directory cannot be kept to one program (nothing was "
                         "written)\n");
  EXPECT_EQ(dir.Read("FOOTBALL.DAT"), before);
}

TEST_F(ImportStats, BundledWeekHoldsTheRealTotalsBeforeIt) {
  const auto totals = commands::testing::DataRows("totals-1990.csv");
  // Both weeks go into one season, so week 18 is written over the totals of week 7, and all 28
  // teams must differ between the two for the count below to hold.
  for (int week : {7, 18}) {
    SCOPED_TRACE("week " + std::to_string(week));
    const auto run = Bundled(week);
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_NE(run.out.find("\n28 teams changed in "), std::string::npos) << run.out;
    int rows = 0;
    for (const auto& row : totals) {
      if (std::stoi(row[0]) != week) continue;
      ++rows;
      const int t = rows;  // the table lists each week's teams in team order
      // Checks the assumed order before any figures are compared: row t - 1 of stats-1989.csv must
      // name the same team as the t-th row of the week.
      ASSERT_EQ(row[1], commands::testing::DataRows("stats-1989.csv")[static_cast<std::size_t>(t - 1)][0]);
      // Cells 0 and 1 are the week and the team, and cell 2 is passed over; 3 to 8 are the six
      // totals in the order ExpectStats reads them.
      ExpectStats(Stats(t),
                  {std::stof(row[3]), std::stof(row[4]), std::stof(row[5]), std::stof(row[6]), std::stof(row[7]),
                   std::stof(row[8])},
                  row[1]);
    }
    // Without this count, a table with no rows of the week would pass the loop with nothing
    // compared.
    EXPECT_EQ(rows, season::kTeams);
  }
  // The regular season's totals, as a play-off week enters them.
  ExpectStats(Stats(1), {1718, 4177, 1258, 3015, 353, 239}, "49ERS after week 18");
}

TEST_F(ImportStats, BundledWeekWithTotalsTheFormRefusesIsRefused) {
  const auto before = dir.Read("FOOTBALL.DAT");
  struct Case {
    int week;
    std::string message;
  };
  // clang-format off
  const std::vector<Case> cases = {
      // Before week 1 no game is played: every total is 0.
      {1, "zantrel: totals-1990.csv (bundled): every total of week 1 is 0, as before a team's first game, and the "
          "statistics form refuses a yardage or points against of 0, so there is nothing to import; leave the "
          "statistics as they are and answer Yes to the previous season's statistics when the week is set up\n"},
      // Two teams allowed no points in week 1. The user cannot mend the
      // program's own table, so the message says what to do instead.
      {2, "zantrel: totals-1990.csv (bundled) line 31, column 9: BEARS points_against is 0, and the statistics form refuses 0 "
          "points against\n"
          "zantrel: totals-1990.csv (bundled) line 52, column 9: REDSKINS points_against is 0, and the statistics form refuses "
          "0 points against\n"
          "zantrel: totals-1990.csv (bundled) was not imported; nothing was written; its totals of week 2 hold a 0 "
          "the statistics form refuses: leave the statistics as the reviews left them and answer Yes to the "
          "previous season's statistics when the week is set up\n"},
      {0, "zantrel: import-stats: --bundled: the real totals are of weeks 1-21, not 0\n"},
      {22, "zantrel: import-stats: --bundled: the real totals are of weeks 1-21, not 22\n"},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE("week " + std::to_string(c.week));
    const auto run = Bundled(c.week);
    EXPECT_EQ(run.exit_code, 2);
    // Compared whole, so that week 2 must list both teams and then give the advice once.
    EXPECT_EQ(run.err, c.message);
    EXPECT_EQ(dir.Read("FOOTBALL.DAT"), before);
  }
}

TEST_F(ImportStats, FileThatCannotBeReadIsRefusedWithTheReason) {
  const auto before = dir.Read("FOOTBALL.DAT");
  // The second path treats FOOTBALL.DAT as a directory, which the system answers with a different
  // error from that of an absent file.
  struct Case {
    std::string path;
    std::string message;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {dir.PathOf("absent.csv"), "cannot read " + dir.PathOf("absent.csv") + ": No such file or directory"},
      {dir.PathOf("FOOTBALL.DAT") + "/stats.csv", "cannot read " + dir.PathOf("FOOTBALL.DAT") + "/stats.csv: Not a directory"},
      {dir.path(), dir.path() + " is a directory"},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // The path goes straight to the command; Import would write a readable stats.csv and pass
    // that.
    const auto run = RunCommand(commands::ImportStats, {c.path, "--dir", dir.path()});
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "zantrel: import-stats: " + c.message + "\n");
    EXPECT_EQ(dir.Read("FOOTBALL.DAT"), before);
  }
}

TEST_F(ImportStats, DamagedCarriedTotalsAreTheInstallationsFaultNotTheUsers) {
  // The program's own table damaged (an installed copy edited or cut): exit
  // 1 and "reinstall", not the bad-input-file exit 2, since the user gave no
  // file. A refusal of the real totals' zeros stays exit 2 (week 2 above).
  const std::string real(*season::BuiltInFacts("totals-1990.csv"));
  struct Case {
    const char* what;
    // A function and not a plain string, so that a case can also throw, as the unreadable table
    // does.
    std::function<std::optional<std::string>()> table;
    std::string first_line;  // of standard error
  };
  const std::vector<Case> cases = {
      {"garbage", [] { return std::string("garbage\n"); },
       "zantrel: totals-1990.csv (bundled) line 1: the header has no team column"},
      {"empty", [] { return std::string(); }, "zantrel: totals-1990.csv (bundled) is empty"},
      {"a bad row", [&] { return real + "7,METEORS,6,1,2,3,4,5,6\n"; },
       "zantrel: totals-1990.csv (bundled) line 590, column 2: unknown team \"METEORS\""},
      {"unreadable", []() -> std::optional<std::string> { throw std::runtime_error("Is a directory"); },
       "zantrel: cannot read the program's own copy of totals-1990.csv (Is a directory): reinstall the program"},
  };
  const auto before = dir.Read("FOOTBALL.DAT");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto run = RunCommand(commands::ImportStats, {"--bundled", "7", "--dir", dir.path()}, {},
                                [&](std::string_view) { return c.table(); });
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind(c.first_line, 0), 0u) << run.err;
    // The advice may stand on a later line than the fault itself, so it is looked for anywhere,
    // but it must close its line.
    EXPECT_NE(run.err.find("reinstall the program\n"), std::string::npos) << run.err;
    EXPECT_EQ(dir.Read("FOOTBALL.DAT"), before);
  }
}

TEST_F(ImportStats, BadOptionsAreRefused) {
  // In turn: no words at all, a season but no file, a file as well as --bundled, --week as well as
  // --bundled, a week that is no number, and an unknown option.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"--dir", dir.path()},
      {"a.csv", "--bundled", "7"},
      {"--bundled", "7", "--week", "7"},
      {"--bundled", "seven"},
      {"--colour"},
  };
  const auto before = dir.Read("FOOTBALL.DAT");
  for (const auto& args : cases) {
    SCOPED_TRACE(::testing::PrintToString(args));
    const auto run = RunCommand(commands::ImportStats, args);
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_EQ(run.err.rfind("zantrel: ", 0), 0u) << run.err;
    EXPECT_EQ(dir.Read("FOOTBALL.DAT"), before);
  }
}

TEST_F(ImportStats, ExportedTeamsImportAsTheyAre) {
  ASSERT_EQ(Bundled(7).exit_code, 0);
  const auto before = dir.Read("FOOTBALL.DAT");
  const auto exported = RunCommand(commands::Export, {"--dir", dir.path(), "--format", "csv"});
  ASSERT_EQ(exported.exit_code, 0) << exported.err;
  // Export's text goes in untouched, so its header must hold the columns the import needs. A
  // number that did not read back as the stored value would be reported as a change.
  const auto run = Import(exported.out);
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out, "every team already held these values; nothing was written\n");
  EXPECT_EQ(dir.Read("FOOTBALL.DAT"), before);
}

}  // namespace
