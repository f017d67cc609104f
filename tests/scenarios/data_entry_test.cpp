// The data entry section: the intro card, the picker passes and the
// statistics form, driven through key scripts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "season/datafiles.h"
#include "services/screen.h"
#include "tests/support/forwarding_files.h"
#include "tests/testing/scenario.h"

namespace {

using scenario::RunScript;
using scenario::ScreenText;
using services::AttributeOf;

season::TeamStats Stats(float ryf, float pyf, float rya, float pya, float ptf, float pta) {
  season::TeamStats s;
  s.RYF = ryf;
  s.PYF = pyf;
  s.RYA = rya;
  s.PYA = pya;
  s.PTF = ptf;
  s.PTA = pta;
  return s;
}

void ExpectStats(const season::TeamStats& got, const season::TeamStats& want) {
  EXPECT_EQ(got.RYF, want.RYF);
  EXPECT_EQ(got.PYF, want.PYF);
  EXPECT_EQ(got.RYA, want.RYA);
  EXPECT_EQ(got.PYA, want.PYA);
  EXPECT_EQ(got.PTF, want.PTF);
  EXPECT_EQ(got.PTA, want.PTA);
}

// The records of FOOTBALL.DAT written during a run, in order, leaving out
// the week set-up's date record.
std::vector<std::string> TeamWrites(const scenario::RunResult& run) {
  std::vector<std::string> writes;
  for (const auto& event : run.Events("write")) {
    if (event.args != "FOOTBALL.DAT 29") writes.push_back(event.args);
  }
  return writes;
}

class DataEntryTest : public ::testing::Test {
 protected:
  void SetUp() override { scenario::MakeSeason(dir.path()); }

  // Gives team t the statistics and returns the file's bytes afterwards.
  scenario::Bytes SetStats(int t, const season::TeamStats& stats) {
    scenario::SeasonFile file(dir.path());
    auto team = file.Team(t);
    team.stats = stats;
    file.SetTeam(t, team);
    file.Save();
    return file.bytes();
  }

  // From the main menu through the intro card to the picker.
  static std::string ToPicker() { return scenario::PassWeekSetup() + "keys F1\nkeys Enter\n"; }

  scenario::TempDir dir;
};

TEST_F(DataEntryTest, IntroCardEscReturnsToTheMenu) {
  auto run =
      RunScript(dir.path(), scenario::PassWeekSetup() + "keys F1\nscreen # card\nkeys x Esc\nscreen # menu again\n");
  ASSERT_EQ(run.screens.size(), 3u);
  const auto& card = run.Screen("card");
  EXPECT_EQ(card.Span(7, 23, 32), "       Data Entry Section       ");
  EXPECT_EQ(card.Span(11, 17, 44), "   In This Section, Enter The YEAR TO       ");
  EXPECT_EQ(card.Span(13, 17, 44), "   DATE Data For Each Team In All Of        ");
  EXPECT_EQ(card.Span(15, 17, 44), "   The Required Areas.                      ");
  EXPECT_EQ(run.Count("beep"), 1);
  EXPECT_EQ(run.Screen("menu again").Span(4, 31, 25), "   Data Entry Section    ");
}

TEST_F(DataEntryTest, StoredZeroIsRefusedAndStoredValueKept) {
  // Given 49ERS with RYF 0 and PYF 1234: an empty RYF is refused with the
  // blinking marker and the yardage message; an empty PYF keeps 1234.
  SetStats(1, Stats(0, 1234, 10, 20, 30, 40));
  auto run = RunScript(dir.path(), ToPicker() +
                                       "keys a\n"
                                       "screen # first line\n"
                                       "keys Enter\n"
                                       "screen # refused\nattrs # refused\n"
                                       "keys \"250\" Enter\n"
                                       "screen # next line\n");
  ASSERT_EQ(run.screens.size(), 4u);
  const auto& first = run.Screen("first line");
  EXPECT_EQ(first.Region(1, 1, 11, 80),
            ScreenText("", "                                   49ERS", "", "", "",
                       "         Yards Rushing Offense [ 0 ]?        ◄", "", "", "", "", ""));
  EXPECT_EQ(first.cursor_row, 6);
  EXPECT_EQ(first.cursor_col, 39);  // " 0 " from column 33, then "]? "

  const auto& refused = run.Screen("refused");
  EXPECT_EQ(refused.Row(6), "         Yards Rushing Offense [ 0 ]?        ◄-  Yardage Can Not = 0            ");
  EXPECT_EQ(refused.cursor_col, 39);
  const auto& attrs = run.Attrs("refused");
  EXPECT_EQ(attrs.Attr(6, 46), AttributeOf(31, 0));
  EXPECT_EQ(attrs.Attr(6, 47), AttributeOf(31, 0));
  EXPECT_EQ(attrs.Attr(6, 48), AttributeOf(15, 0));
  EXPECT_EQ(attrs.Attr(6, 68), AttributeOf(15, 0));
  EXPECT_EQ(attrs.Attr(2, 36), AttributeOf(0, 7));  // the name, black on white

  const auto& next = run.Screen("next line");
  // The marker and the message erased; the next line asked after a 1234.
  // clang-format off
  EXPECT_EQ(next.Region(6, 1, 7, 80), ScreenText("         Yards Rushing Offense [ 0 ]? 250",
                                                 "         Yards Passing Offense [ 1234 ]?     ◄"));
  // clang-format on
  EXPECT_EQ(next.cursor_row, 7);
  EXPECT_EQ(next.cursor_col, 42);  // " 1234 " from column 33, then "]? "
}

TEST_F(DataEntryTest, ConfirmedFormWritesTheSixValuesAsOneRecord) {
  const auto before = SetStats(5, Stats(0, 1234, 10, 20, 0, 0));
  auto run = RunScript(dir.path(), ToPicker() +
                                       "keys e\n"
                                       "keys \"250\" Enter\n"  // RYF 0 + 250
                                       "keys Enter\n"          // PYF kept
                                       "keys \"11\" Enter\n"   // RYA replaced
                                       "keys Enter\n"          // PYA kept
                                       "keys Enter\n"          // PTF 0 accepted
                                       "keys Enter\n"          // PTA 0 refused
                                       "screen # PTA refused\n"
                                       "keys \"0\" Enter\n"  // an entered 0 too
                                       "keys \"17\" Enter\n"
                                       "screen # confirmation\n"
                                       "keys Enter\n"  // YES
                                       "screen # next team\n");
  ASSERT_GE(run.screens.size(), 3u);
  EXPECT_EQ(run.Screen("PTA refused").Span(10, 46, 1), " ");  // PTF's marker erased
  EXPECT_EQ(run.Screen("PTA refused").Row(11),
            "         Points Scored Against [ 0 ]?        ◄-  Points Can Not = 0             ");
  // clang-format off
  EXPECT_EQ(run.Screen("confirmation").Region(6, 1, 15, 80),
            ScreenText("         Yards Rushing Offense [ 0 ]? 250",
                       "         Yards Passing Offense [ 1234 ]?",
                       "         Yards Rushing Defense [ 10 ]? 11",
                       "         Yards Passing Defense [ 20 ]?",
                       "         Points Scored For     [ 0 ]?",
                       "         Points Scored Against [ 0 ]? 17", "", "", "",
                       "              Is All Of The Above Data Correct ?"));
  // clang-format on

  // Then the picker asks for the next team, EAGLES' name invisible.
  EXPECT_EQ(run.Screen("next team").Span(2, 19, 39), " * * * *  D A T A   E N T R Y  * * * * ");

  EXPECT_EQ(TeamWrites(run), std::vector<std::string>{"FOOTBALL.DAT 5"});
  scenario::SeasonFile after(dir.path());
  EXPECT_EQ(after.Team(5).TeamRecordName, "EAGLES  ");
  ExpectStats(after.Team(5).stats, Stats(250, 1234, 11, 20, 0, 17));
  // Every other byte as it was, but the date (bytes 0-7 of record 29) the
  // week set-up confirms.
  ASSERT_EQ(after.bytes().size(), before.size());
  for (std::size_t i = 0; i < before.size(); ++i) {
    const bool date_byte = i >= 28 * 32 && i < 28 * 32 + 8;
    if (i / 32 != 4 && !date_byte) {
      EXPECT_EQ(after.bytes()[i], before[i]) << "byte " << i;
    }
  }
  for (std::size_t i = 4 * 32; i < 4 * 32 + 8; ++i) EXPECT_EQ(after.bytes()[i], before[i]) << "name byte " << i;
}

// A drive on which every write that changes team 3's record fails.
scenario::RefuseWrite TeamThreeWriteFails(const std::string& dir) {
  return [dir](const scenario::FileWrite& write) -> std::optional<std::string> {
    if (write.in_place || write.name != season::kSeasonFile) return std::nullopt;
    const auto old = scenario::ReadFileBytes(dir + "/" + write.name);
    const auto team = [](const std::vector<std::uint8_t>& b) {
      return std::vector<std::uint8_t>(b.begin() + 64, b.begin() + 96);
    };
    if (old.size() >= 96 && write.bytes.size() >= 96 && team(old) != team(write.bytes)) return "the disk is full";
    return std::nullopt;
  };
}

TEST_F(DataEntryTest, AFailedWriteChangesNothingAndEndsWithItsMessage) {
  const auto before = SetStats(3, Stats(100, 200, 300, 400, 50, 60));
  scenario::ScenarioOptions opts;
  opts.refuse_write = TeamThreeWriteFails(dir.path());
  auto run = RunScript(dir.path(), ToPicker() + "keys c \"7\" Enter Enter Enter Enter Enter Enter\nkeys Enter\n", opts);
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_NE(run.err.find("FOOTBALL.DAT"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("the disk is full"), std::string::npos) << run.err;
  EXPECT_EQ(run.Final().Span(20, 1, 6), "ERROR:");
  EXPECT_TRUE(TeamWrites(run).empty());
  const auto after = dir.Read(season::kSeasonFile);
  ASSERT_EQ(after.size(), before.size());
  EXPECT_TRUE(std::equal(before.begin() + 64, before.begin() + 96, after.begin() + 64));
}

TEST_F(DataEntryTest, NoAtTheConfirmationAsksAgainFromTheStoredValues) {
  SetStats(2, Stats(100, 200, 300, 400, 50, 60));
  const std::string six_entries = "keys \"1\" Enter \"2\" Enter \"3\" Enter \"4\" Enter \"5\" Enter \"6\" Enter\n";
  auto run = RunScript(dir.path(), ToPicker() + "keys b\n" + six_entries +
                                       "keys Esc Enter\n"  // NO
                                       "screen # asked again\n" +
                                       six_entries.substr(0, six_entries.find(" \"2\"")) + "\n" +
                                       "keys Enter Enter Enter Enter \"9\" Enter\n"
                                       "keys Enter\n"  // YES
                                       "screen\n");
  ASSERT_GE(run.screens.size(), 2u);
  const auto& again = run.Screen("asked again");
  // clang-format off
  EXPECT_EQ(again.Region(1, 1, 25, 80),
            ScreenText("", "                                   BEARS", "", "", "",
                       "         Yards Rushing Offense [ 100 ]?      ◄", "", "", "", "", "", "", "", "", "", "", "",
                       "", "", "", "", "                                                                 ┌─────────────┐",
                       "                                                                 │" +
                           again.Span(23, 67, 13) + "│",
                       "                                                                 └─────────────┘", ""));
  // clang-format on
  // One write, after the YES, of the second answers only: the values
  // answered with NO never reach the file.
  ASSERT_EQ(TeamWrites(run).size(), 1u);
  scenario::SeasonFile after(dir.path());
  ExpectStats(after.Team(2).stats, Stats(1, 200, 300, 400, 50, 9));
}

TEST_F(DataEntryTest, EveryTeamIsAvailableAgainWhenTheSectionBeginsAgain) {
  // Given a full pass of 28 teams, when the section is entered a second
  // time in the same run, every team can be chosen again.
  {
    scenario::SeasonFile file(dir.path());
    for (int t = 1; t <= 28; ++t) {
      auto team = file.Team(t);
      team.stats = Stats(1, 1, 1, 1, 1, 1);
      file.SetTeam(t, team);
    }
    file.Save();
  }
  std::string script = ToPicker();
  const std::string keys = "ABCDEFGHIJKLMNOPQRSTUVWXYZ12";
  for (char k : keys) script += std::string("keys ") + k + " Enter Enter Enter Enter Enter Enter Enter\n";
  // The game selection's card follows; Esc there leads back to the menu.
  script += "keys Esc\nkeys F1\nkeys Enter\nscreen # picker again\nattrs # picker again\nkeys q\nscreen # cowboys\n";
  auto run = RunScript(dir.path(), script);
  ASSERT_GE(run.screens.size(), 2u);
  EXPECT_EQ(TeamWrites(run).size(), 28u);
  const auto& attrs = run.Attrs("picker again");
  for (int t = 1; t <= 28; ++t) {
    const int row = 6 + 2 * ((t - 1) / 4), col = 6 + 18 * ((t - 1) % 4);
    EXPECT_EQ(attrs.Attr(row, col + 4), AttributeOf(3, 0)) << "team " << t;
  }
  EXPECT_EQ(run.Screen("cowboys").Span(2, 35, 9), " COWBOYS ");
}

}  // namespace

namespace {

TEST_F(DataEntryTest, PlayoffWeekAsksEightTeamsAndTheSelectionOffersOnlyThem) {
  // Week 18: eight teams, then the game selection's picker shows only them
  // and the keys of the other twenty beep.
  {
    scenario::SeasonFile file(dir.path());
    for (int t = 1; t <= 28; ++t) {
      auto team = file.Team(t);
      team.stats = Stats(1000, 2000, 1100, 2100, 300, 310);
      file.SetTeam(t, team);
    }
    file.Save();
  }
  scenario::ScenarioOptions opts;
  opts.date = {1991, 1, 3};
  std::string script = scenario::PassWeekSetup(18) + "keys F1\nkeys Enter\n";
  const std::string entered = "BGQRW1XM";
  for (char k : entered) script += std::string("keys ") + k + " Enter Enter Enter Enter Enter Enter Enter\n";
  script += "keys Enter\nscreen # selection\nattrs # selection\nkeys a c 2 g\nscreen # visitor chosen\n";
  auto run = RunScript(dir.path(), script, opts);
  ASSERT_EQ(run.screens.size(), 3u);
  EXPECT_EQ(TeamWrites(run).size(), 8u);
  EXPECT_EQ(run.Screen("selection").Span(2, 19, 22), " * * * *       GAME # ");
  const auto& attrs = run.Attrs("selection");
  for (int t = 1; t <= 28; ++t) {
    const char key = t <= 26 ? static_cast<char>('A' + t - 1) : static_cast<char>('1' + t - 27);
    const bool offered = entered.find(key) != std::string::npos;
    const int row = 4 + 2 * ((t - 1) / 4), col = 6 + 18 * ((t - 1) % 4);
    EXPECT_EQ(attrs.Attr(row, col + 4), AttributeOf(offered ? 3 : 0, 0)) << "team " << t;
  }
  // "a", "c" and "2" beep (the only beeps of the run); "g" (GIANTS) is
  // taken as the visitor.
  EXPECT_EQ(run.Count("beep"), 3);
  EXPECT_EQ(run.Screen("visitor chosen").Span(22, 21, 8), "GIANTS  ");
}

}  // namespace
