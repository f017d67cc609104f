// The game selection, the game run, the bet dialog and the plays summary,
// driven through key scripts on a season directory of their own.
#include "picks/game_run.h"

#include <gtest/gtest.h>

#include "engine/prediction.h"
#include "entry/sections.h"
#include "picks/sections.h"
#include "services/number_text.h"
#include "tests/scenarios/picks_run.h"

namespace {

using picks_test::RunSection;
using picks_test::Week;
using scenario::ScreenText;

// Each test gets a season directory of its own, removed from the influence of the other tests.
// SetUp leaves it with equal, non-zero team totals, so a test that wants one team to stand out
// changes that team's record itself before the run.
class GameRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scenario::MakeSeason(dir.path());
    // This must follow MakeSeason, since it fills in the teams of the season just made. Without
    // totals a game cannot be predicted: ZeroStatisticsEndTheProgramWithTheErrorScreen shows the
    // run ending at the result step instead.
    picks_test::SameTotalsForEveryTeam(dir.path(), picks_test::TableTotals());
  }
  scenario::TempDir dir;
};

// One game typed straight through: the game's letter, Yes, the spread,
// the home-field advantage, then `after` at the result screen.
std::string Game(const std::string& letter, const std::string& spread, const std::string& hfa,
                 const std::string& after = "n") {
  // Each typed value takes two Enters: the first ends the input, the second answers the Yes/No
  // that follows it. Game("g", "0", "3") gives keys g Enter "0" Enter Enter "3" Enter Enter n. An
  // empty `after` stops at the result screen, so that a test can dump it before it types n itself.
  return "keys " + letter + " Enter \"" + spread + "\" Enter Enter \"" + hfa + "\" Enter Enter " + after + "\n";
}

// Covers a week whose games are not listed: the two teams are picked by letter, visitor first.
// Letter a is team 1 (49ERS) and b is team 2 (BEARS), which is why the saved record must hold
// visitor 1 and home 2.
TEST_F(GameRunTest, PlayoffGameIsChosenWithThePickerAndSavedAlone) {
  // Week 21 has one game: the summary follows it, and only record 31 and
  // the week record are written.
  const std::string before = dir.ReadText("FOOTBALL.DAT");
  auto run = RunSection(dir.path(), Week{21, 0, 0, "01/27/91"},
                        "keys Enter a\nscreen # visitor chosen\nkeys b Enter\nscreen # spread asked\n"
                        "keys \"-3\" Enter Enter \"3\" Enter Enter B 1 \"50\" Enter\nscreen # result\nkeys n\n"
                        "screen # summary\nkeys C\n",
                        entry::GameSelectionSection);
  // CONTINUE on the summary ends the section through the same quit flag that F10 sets in
  // FTenWhileGamesRunWritesNothing. A script that simply runs out of keys ends with exit code 3
  // instead.
  ASSERT_TRUE(run.quit);
  // Four screens are named in the script; the fifth is the final screen, which the run adds by
  // itself. The other screen counts in these tests include it too.
  ASSERT_EQ(run.screens.size(), 5u);
  // clang-format off
  EXPECT_EQ(run.Screen("visitor chosen").Region(18, 1, 23, 80),
            ScreenText("     F10 Exit ZTL", "", "",
                       "                 ┌────────────┐                ┌────────────┐",
                       "                 │  49ERS     │                │            │",
                       "                 └────────────┘     - AT -     └────────────┘"));
  // clang-format on
  // The visitor's name turns to title case when the game is brought up.
  EXPECT_EQ(run.Screen("spread asked").Span(22, 21, 8), "49ers   ");
  EXPECT_EQ(run.Screen("spread asked").Span(22, 51, 8), "BEARS   ");
  EXPECT_EQ(run.Screen("spread asked").Row(8).substr(14, 40), "What Is The Spread For The BEARS   ?    ");

  // The teams have equal totals, so the Points/Yard scores of 7 and 10 differ by just the 3 points
  // of home-field advantage typed. In the table TYF is RYF + PYF (12345 + 123 = 12468) and TYA is
  // RYA + PYA (1234 + 7 = 1241).
  const auto& result = run.Screen("result");
  // clang-format off
  EXPECT_EQ(result.Region(1, 1, 25, 80),
            ScreenText("Zantrel                      ■  Week Of Sunday 01/27/91  ■         Game #  1",
                       "",
                       "                         49ers       AT    BEARS     -3",
                       "",
                       "TEAM       RYF    RYA    PYF    PYA    PTF    PTA    TYF    TYA    #WP    HFA",
                       "----       ---    ---    ---    ---    ---    ---    ---    ---    ---    ---",
                       "49ers     12345  1234    123      7    250     99   12468  1241     21",
                       "BEARS     12345  1234    123      7    250     99   12468  1241     21      3",
                       "",
                       "                                                        Under / Over:   17",
                       "",
                       " Points/Yard:   49ers      7     BEARS     10    Differential   3",
                       "",
                       " Sum/Averages:  49ers      83    BEARS     83    Differential   0",
                       "",
                       "                                                      ╔═════════════════════╗",
                       " Bet:  $ 50     Team: BEARS                           ║       NO PLAY       ║",
                       "                                                      ╚═════════════════════╝",
                       " $ Bet This Week:   $ 0   ( 50 )",
                       "",
                       "",
                       "     Please Enter Your Choice...  B",
                       "",
                       "",
                       "             B  Bet    N  Next Game    P  Print    R  Run Again   F10 Quit"));
  // clang-format on

  const auto& summary = run.Screen("summary");
  // clang-format off
  EXPECT_EQ(summary.Region(1, 1, 25, 80),
            ScreenText("",
                       "         ************************************************************",
                       "                        That's The Last Game ...",
                       "",
                       "                 There Are  0  Plays For Week # 21 .  They Are:",
                       "", "",
                       "                                                       GOOD LUCK!!",
                       "         ************************************************************",
                       "", "", "", "", "", "", "", "", "", "", "", "", "",
                       "         Please enter your choice  C",
                       "",
                       "                            P  PRINT THIS SCREEN    C  CONTINUE   F10 QUIT"));
  // clang-format on
  EXPECT_EQ(summary.cursor_row, 23);
  // The cursor rests on the choice letter itself: nine blanks, the 24 characters of the prompt and
  // two more blanks put the C in column 36.
  EXPECT_EQ(summary.cursor_col, 36);

  // Order matters here as well as content: the game record goes out before the week record. Game g
  // lives in record 30 + g, so game 1 is record 31.
  EXPECT_EQ(picks_test::Writes(run), (std::vector<std::string>{"FOOTBALL.DAT 31", "FOOTBALL.DAT 30"}));
  scenario::SeasonFile file(dir.path());
  const auto game = file.Game(1);
  EXPECT_EQ(game.GameHome, 2);
  EXPECT_EQ(game.GameVisitor, 1);
  EXPECT_EQ(game.GameSpread, -3);  // the home line: no play, a bet on the home team
  EXPECT_EQ(game.GameHfa, 3);
  EXPECT_EQ(game.GameStake, 50);
  // The code joins the program's play and the user's bet: 1, 4 or 7 for no play, the home team or
  // the visitor, plus 0, 1 or 2 for no bet, a bet on the home team or one on the visitor. No play
  // with a home bet is 1 + 1 = 2.
  EXPECT_EQ(game.GamePlayCode, 2);
  EXPECT_EQ(game.GameReviewed, "N   ");
  // Characters two and three hold the week number, right-aligned: week 21 gives "0210" here, and
  // week 4 gives "1 40" in the twelve-game test.
  EXPECT_EQ(file.Week().WeekSettings, "0210");
  // Records 32-44 and 45 are as they were.
  const std::string after = dir.ReadText("FOOTBALL.DAT");
  // Records are 32 bytes long and counted from 1, so record n starts at byte (n - 1) * 32 and byte
  // 31 * 32 is the start of record 32.
  EXPECT_EQ(after.substr(31 * 32), before.substr(31 * 32));
}

TEST_F(GameRunTest, PlayoffTeamsLeftByTheDataEntryGoWhenItsSelectionIsLeft) {
  // Given the data entry of week 21 left only BEARS and CHIEFS available,
  // and the user leaves the selection's card with Esc, then opens the
  // section again from the menu
  auto run = RunSection(dir.path(), Week{21, 0, 0, "01/27/91"}, "keys Esc\nkeys Enter\nattrs # picker\n",
                        [](ui::RunState& state) {
                          // Colour 3 is the cyan in which a team can be seen in the picker, and 0
                          // is black on black. The state is set up by hand to stand for what the
                          // data entry leaves behind, with teams 2 and 28 still visible.
                          for (int t = 1; t <= season::kTeams; ++t)
                            state.model.PickerColour[t] = (t == 2 || t == 28) ? 3 : 0;
                          // Tells the selection that the picker colours are already prepared. If
                          // this still held after Esc, the second call would take over the colours
                          // set above and 26 of the 28 teams would stay dark.
                          state.selection.playoff_teams_ready = true;
                          entry::GameSelectionSection(state);
                          entry::GameSelectionSection(state);
                        });
  // Exit code 3 means that the script ran out while the section was still waiting for a key. That
  // is intended here, because the picker is dumped while it is open and nothing is chosen.
  EXPECT_EQ(run.exit_code, 3);
  ASSERT_EQ(run.attrs.size(), 1u);
  // Then the picker offers every team.
  for (int t = 1; t <= season::kTeams; ++t) {
    // The picker has four teams to a row, rows two lines apart and columns 18 apart. Team 28 has
    // (27 / 4) = 6 and 27 % 4 = 3, so it starts at row 16, column 60. The check looks four columns
    // in, at a cell of the name.
    const int row = 4 + 2 * ((t - 1) / 4), col = 6 + 18 * ((t - 1) % 4);
    EXPECT_EQ(run.Attrs("picker").Attr(row, col + 4), 0x03) << t;
  }
}

// F10 drops the whole run, including games already finished with n, because the records are
// written together at the end and not game by game. Both cases therefore leave at a late point,
// where a save made too early would show up.
TEST_F(GameRunTest, FTenWhileGamesRunWritesNothing) {
  // Given stored week 18 with its four games open
  {
    scenario::SeasonFile file(dir.path());
    auto week = file.Week();
    week.WeekSettings = "0180";
    file.SetWeek(week);
    // The home teams are 1 to 4 and the visitors 11 to 14. The re-run takes these games; the live
    // case picks other pairs by letter, so a wrong write by either case would change the file.
    for (int g = 1; g <= 4; ++g) {
      season::GameRecord game;
      game.GameHome = static_cast<float>(g);
      game.GameVisitor = static_cast<float>(g + 10);
      game.GameSpread = -3;
      game.GameHfa = 2;
      game.GameStake = 10;
      game.GamePlayCode = 2;
      game.GameReviewed = "N";
      file.SetGame(g, game);
    }
    // The run works on the files in the directory, so the records set above reach it only through
    // Save. `before` is read after this block for the same reason: it has to include them.
    file.Save();
  }
  const std::string before = dir.ReadText("FOOTBALL.DAT");
  // One way of leaving by F10: the section to start, the keys that lead to the exit, and the text
  // that proves the run really was at the intended place. Without that text a script that went
  // astray early would also pass, having written nothing.
  struct Case {
    const char* what;
    std::function<void(ui::RunState&)> section;
    std::string script;
    int row, col;
    std::string where;  ///< on the screen when F10 came
  };
  // The two keys after the spread's Enters leave the home-field advantage untyped and confirm it.
  // The trailing blank lets the next key be appended directly.
  const std::string game = "\"-3\" Enter Enter Enter Enter ";
  // clang-format off
  const Case cases[] = {
      {"live, at the last game's choice", entry::GameSelectionSection,
       "keys Enter a b Enter " + game + "n c d Enter " + game + "n e f Enter " + game + "n g h Enter " + game + "F10\n", 1, 68, "Game #  4"},
      {"re-run, in the bet dialog", picks::RunStoredGamesSection, "keys Enter " + game + "n " + game + "B 1 \"5\" F10\n", 19, 9, "Amount Bet:  $ 5"},
  };
  // clang-format on
  for (const Case& c : cases) {
    // The cases share one directory on purpose: the second starts from what the first left, and
    // the comparison with `before` in each pass keeps a change from being carried over unnoticed.
    auto run = RunSection(dir.path(), Week{18, 0, 0, "01/06/91"}, c.script, c.section);
    EXPECT_TRUE(run.quit) << c.what << run.err;
    EXPECT_EQ(run.Final().Span(c.row, c.col, static_cast<int>(c.where.size())), c.where) << c.what;
    EXPECT_EQ(run.Count("write"), 0) << c.what;
    EXPECT_EQ(dir.ReadText("FOOTBALL.DAT"), before) << c.what;
  }
}

TEST_F(GameRunTest, PrintingSendsTheFramedScreenAndEscLeavesTheNotReadyWait) {
  auto run = RunSection(dir.path(), Week{21, 0, 0, "01/27/91"},
                        "keys Enter a b Enter \"-3\" Enter Enter \"3\" Enter Enter P\nscreen # printed\n"
                        "printer off\nkeys p\nscreen # not ready\nattrs # not ready\nkeys Esc\n"
                        "screen # wait left\nattrs # wait left\nkeys n C\n",
                        entry::GameSelectionSection);
  ASSERT_EQ(run.screens.size(), 4u);
  // The page holds the screen as it was while printing, notice included.
  const std::string notice_row = "     Please Enter Your Choice...  P             Printing The Screen...          \n";
  // The position is kept, not just tested, because the last check of this test searches from
  // behind this row for a second print-out.
  const auto at = run.printer.find(notice_row);
  ASSERT_NE(at, std::string::npos) << run.printer;
  EXPECT_NE(run.printer.find("Zantrel                      ■  Week Of Sunday 01/27/91  ■         Game #  1    \n"),
            std::string::npos);
  EXPECT_NE(run.printer.find("╔═════════════════════╗"), std::string::npos);
  const std::string stars(60, '*');
  // A result of 0 means that the print-out begins with this frame: blank lines, two rows of 60
  // stars, more blank lines, and then the title row of the screen. Finding it further on would
  // mean that something was printed ahead of it.
  EXPECT_EQ(run.printer.find("\n\n\n\n\n\n\n\n" + stars + "\n\n" + stars + "\n\n\n\n\n\n\n\nZantrel"), 0u)
      << run.printer.substr(0, 200);
  // The closing frame repeats the two rows of stars and ends with a form feed, which ejects the
  // page.
  EXPECT_NE(run.printer.find("\n\n\n\n\n\n\n" + stars + "\n\n" + stars + "\n\f\n"), std::string::npos);
  // Afterwards the notice is gone and the prompt is back.
  EXPECT_EQ(run.Screen("printed").Row(22), "     Please Enter Your Choice...  N" + std::string(45, ' '));

  EXPECT_EQ(run.Screen("not ready").Span(22, 47, 24), "  Printer Not Ready...  ");
  // The notice fills columns 47 to 70 and starts with two blanks, so column 49 is its first
  // letter.
  EXPECT_EQ(run.Attrs("not ready").Attr(22, 49), services::AttributeOf(31, 0));
  // The prompt is back with its default N, not with the p that was typed, and the 45 blanks fill
  // the row to column 80. That shows the notice erased as well.
  EXPECT_EQ(run.Screen("wait left").Row(22), "     Please Enter Your Choice...  N" + std::string(45, ' '));
  EXPECT_EQ(run.Attrs("wait left").Attr(22, 34), 240);
  // Nothing more was printed.
  EXPECT_EQ(run.printer.find("Printing", at + notice_row.size()), std::string::npos);
}

// One long run through the live path: refused keys, a game declined, a game run twice, bets on
// either side, the summary, and the save that closes the stored week. The games are run out of
// list order, so the stored order can be told from the list's.
TEST_F(GameRunTest, TwelveGameWeekRunLiveToTheSummary) {
  // Given two strong home teams (LIONS, GIANTS score more) and an open
  // stored week 3 with part of its bets settled
  scenario::SeasonFile file(dir.path());
  // Teams 12 and 7 are the LIONS and the GIANTS, the home teams of games B and G. Only their
  // points scored are raised, to 400; the other totals stay equal to those of the other teams.
  for (int t : {12, 7}) {
    auto team = file.Team(t);
    team.stats.PTF = 400;
    file.SetTeam(t, team);
  }
  auto open_week = file.Week();
  // Four counts of two characters each: 1, 1, 2 and 2. They are folded into the year record at the
  // save, and the checks at the end of the test follow each one there.
  open_week.WeekCounts = " 1 1 2 2";
  open_week.WeekPL = 45;
  open_week.YearPL = 10;
  open_week.WeekBetTies = 1;
  open_week.WeekPickTies = 0;
  open_week.WeekSettings = "0 30";
  open_week.YearBetsWon = 3;
  file.SetWeek(open_week);
  auto unsettled = file.Game(1);
  unsettled.GameHome = 5;
  unsettled.GameVisitor = 6;
  unsettled.GameReviewed = "N";
  file.SetGame(1, unsettled);
  season::YearRecord year;
  year.YearBets = 5;
  year.YearBetTies = 1;
  year.YearPickTies = 2;
  year.YearPicksWon = 3;
  year.YearPicks = 6;
  file.SetYear(year);
  file.Save();

  // D runs first, then A, B, G, E, C, F and H to L, which makes D game 1 and A game 2. Four inputs
  // are refused with a beep on the way: the letters M and m, the spread 3.25 and the home-field
  // advantage 11.
  const std::string script =
      "keys Enter M m\nscreen # list\nkeys c\nscreen # C chosen\nattrs # C chosen\nkeys Esc Enter\n"
      "attrs # C declined\nkeys d\nscreen # D chosen\nattrs # D chosen\nkeys Enter \"3.25\" Enter\n"
      "screen # spread refused\nattrs # spread refused\nkeys \"3.5\" Enter\nscreen # spread to verify\n"
      "keys Enter \"11\" Enter\nscreen # home field refused\nkeys \"3\" Enter Enter\nscreen # result\n"
      "attrs # result\nkeys B\nscreen # bet dialog\nkeys Esc\nscreen # bet dialog left\n"
      "keys b 1 \"50\" Enter\nscreen # bet made\nkeys R\nscreen # run again\nattrs # run again\n"
      "keys \"3.5\" Enter Enter \"3\" Enter Enter\nscreen # result again\nkeys B 1 \"50\" Enter n\n" +
      Game("a", "-1.5", "3", "B 2 \"20\" Enter") + "screen # game A bet on the visitor\nkeys n\n" +
      Game("b", "-3.5", "3", "") + "screen # game B\nkeys n\n" + Game("g", "0", "3") + Game("e", "-7", "3") +
      Game("c", "0", "00") + Game("f", "0", "00") + Game("h", "0", "00") + Game("i", "0", "00") + Game("j", "0", "00") +
      Game("k", "0", "00") + Game("l", "0", "00") + "screen # summary\nkeys C\n";
  auto run = RunSection(dir.path(), Week{4, 0.1f, 0, "09/30/90"}, script, entry::GameSelectionSection);
  ASSERT_TRUE(run.quit) << run.err;
  ASSERT_EQ(run.screens.size(), 16u);

  // The list: twelve games, "M" and "m" beep.
  const auto& list = run.Screen("list");
  // clang-format off
  EXPECT_EQ(list.Region(4, 1, 16, 80),
            ScreenText("      A  Broncos   AT   BILLS             B  Packers   AT   LIONS",
                       "",
                       "      C  Browns    AT   CHIEFS            D  Bears     AT   RAIDERS",
                       "",
                       "      E  Bucs      AT   VIKINGS           F  Jets      AT   PATRIOTS",
                       "",
                       "      G  Cowboys   AT   GIANTS            H  Colts     AT   EAGLES",
                       "",
                       "      I  Redskins  AT   CARDS             J  Dolphins  AT   STEELERS",
                       "",
                       "      K  Oilers    AT   CHARGERS          L  Bengals   AT   SEAHAWKS",
                       "",
                       "     F10 Exit ZTL"));
  // clang-format on
  ASSERT_GE(run.trace.size(), 5u);
  // Letters reach the twelfth game, L, so M has no game in either case. The trace holds each key
  // followed by its beep, which ties the beeps to these keys; the entry at index 0 comes before
  // the first M.
  EXPECT_EQ(run.trace[1].args, "M");
  EXPECT_EQ(run.trace[2].name, "beep");
  EXPECT_EQ(run.trace[3].args, "m");
  EXPECT_EQ(run.trace[4].name, "beep");

  // C blanks its text (columns 10-32) and waits for the Yes/No; "No" makes
  // it cyan again. D blanks columns 46-68.
  EXPECT_EQ(run.Screen("C chosen").Row(6).substr(0, 40), "      C                                 ");
  EXPECT_EQ(run.Screen("C chosen").Span(22, 21, 8), "Browns  ");
  EXPECT_EQ(run.Attrs("C chosen").Attr(6, 9), 3);
  // Checks the first, a middle and the last column of the blanked text. An even letter such as D
  // sits 36 columns further right, so its range 10 to 32 becomes 46 to 68.
  for (int col : {10, 20, 32}) EXPECT_EQ(run.Attrs("C chosen").Attr(6, col), 0) << col;
  EXPECT_EQ(run.Attrs("C declined").Attr(6, 11), 3);
  // Column 7 holds the letter C. It stays in reverse video (0x70, black on grey) while the text
  // beside it goes dark and comes back.
  EXPECT_EQ(run.Attrs("C declined").Attr(6, 7), 0x70);
  EXPECT_EQ(run.Screen("D chosen").Region(6, 1, 6, 80), ScreenText("      C  Browns    AT   CHIEFS            D"));
  for (int col : {46, 68}) EXPECT_EQ(run.Attrs("D chosen").Attr(6, col), 0) << col;
  EXPECT_EQ(run.Attrs("D chosen").Attr(6, 45), 3);

  // 3.25 beeps and the typed line is blanked; 3.5 is taken. The question
  // is in cyan, the colour the game was brought up in.
  EXPECT_EQ(run.Screen("spread refused").Row(8).substr(14, 50), "What Is The Spread For The RAIDERS ?              ");
  EXPECT_EQ(run.Attrs("spread refused").Attr(8, 15), 3);
  EXPECT_EQ(run.Screen("spread to verify").Region(14, 28, 16, 60),
            ScreenText("Verify The Spread, Is It", "", "      RAIDERS  + 3.5"));
  // The value 11 is refused although "00" is accepted later in the same script, so it is the
  // number that is turned down and not its two digits.
  EXPECT_EQ(run.Screen("home field refused").Region(6, 1, 6, 80),
            ScreenText("         How Many Points As A Home Field Advantage ? [◄─┘ = 0]"));
  EXPECT_EQ(run.Screen("home field refused").Span(22, 65, 8), " + 3.5  ");

  // The spread is typed as the home team's line, +3.5 for the RAIDERS, and the title shows it
  // beside the favourite with its sign turned: Bears -3.5. The box on the right uses the same
  // visitor's line.
  const auto& result = run.Screen("result");
  // clang-format off
  EXPECT_EQ(result.Region(1, 1, 19, 80),
            ScreenText("Zantrel                      ■  Week Of Sunday 09/30/90  ■         Game #  1",
                       "",
                       "                         Bears     -3.5   AT    RAIDERS",
                       "",
                       "TEAM       RYF    RYA    PYF    PYA    PTF    PTA    TYF    TYA    #WP    HFA",
                       "----       ---    ---    ---    ---    ---    ---    ---    ---    ---    ---",
                       "Bears     12345  1234    123      7    250     99   12468  1241      4",
                       "RAIDERS   12345  1234    123      7    250     99   12468  1241      4      3",
                       "",
                       "                                                        Under / Over:   88",
                       "",
                       " Points/Yard:   Bears      34    RAIDERS   37    Differential   3",
                       "",
                       " Sum/Averages:  Bears      437   RAIDERS   437    Differential   0",
                       "",
                       "                                                      ╔═════════════════════╗",
                       " Bet:  $ 0      Team:                                 ║ BET Bears    -3.5   ║",
                       "                                                      ╚═════════════════════╝",
                       " $ Bet This Week:   $ 0 ( 0 )"));
  // clang-format on
  const auto& colours = run.Attrs("result");
  EXPECT_EQ(colours.Attr(1, 1), 3);
  EXPECT_EQ(colours.Attr(1, 10), 3);  // the padding of the title line
  EXPECT_EQ(colours.Attr(3, 26), 7);
  EXPECT_EQ(colours.Attr(16, 55), 7);
  // Each key of the menu is drawn in reverse video starting one column left of its letter: B is in
  // column 14, the first cell in 13. Four columns further on, at 17, its label begins in cyan; the
  // next loop checks those.
  for (int col : {13, 23, 39, 51, 67}) EXPECT_EQ(colours.Attr(25, col), 0x70) << col;
  for (int col : {17, 27, 43, 55, 71}) EXPECT_EQ(colours.Attr(25, col), 3) << col;
  EXPECT_EQ(colours.Attr(22, 6), 3);
  EXPECT_EQ(colours.Attr(22, 35), 240);
  EXPECT_EQ(result.cursor_row, 22);
  EXPECT_EQ(result.cursor_col, 35);

  // The bet dialog over the lower left, then Esc: nothing changes.
  // clang-format off
  EXPECT_EQ(run.Screen("bet dialog").Region(16, 6, 20, 35),
            ScreenText("╔════════════════════════════╗",
                       "║  Bet On:   1) RAIDERS      ║",
                       "║            2) Bears        ║",
                       "║                            ║",
                       "╚════════════════════════════╝"));
  // clang-format on
  EXPECT_EQ(run.Screen("bet dialog left").Region(16, 1, 20, 40),
            ScreenText("", " Bet:  $ 0      Team:", "", " $ Bet This Week:   $ 0   ( 0 )", ""));
  // The first figure is the money on earlier games and the one in brackets adds this game's bet.
  // Game 1 has no games before it, hence $ 0 and ( 50 ).
  EXPECT_EQ(run.Screen("bet made").Region(17, 1, 19, 40),
            ScreenText(" Bet:  $ 50     Team: RAIDERS", "", " $ Bet This Week:   $ 0   ( 50 )"));
  // Run Again: the game frame and the spread question again; the bet is
  // gone with the new prediction.
  EXPECT_EQ(run.Screen("run again").Row(8).substr(14, 38), "What Is The Spread For The RAIDERS ?  ");
  EXPECT_EQ(run.Screen("run again").Span(22, 21, 8), "Bears   ");
  EXPECT_EQ(run.Attrs("run again").Attr(8, 15), 7);  // asked again in white
  EXPECT_EQ(run.Attrs("run again").Attr(22, 21), 0x70);
  // The brackets fall back to 0 along with the bet. The script then bets the $50 again, so that
  // game 1 is saved with a stake, and the next screen can show whether the dropped bet was counted
  // too.
  EXPECT_EQ(run.Screen("result again").Region(17, 1, 19, 40),
            ScreenText(" Bet:  $ 0      Team:", "", " $ Bet This Week:   $ 0 ( 0 )"));
  // Game 2, a bet on the visitor of a game with no play.
  EXPECT_EQ(run.Screen("game A bet on the visitor").Region(17, 1, 19, 80),
            ScreenText(" Bet:  $ 20     Team: Broncos                         ║       NO PLAY       ║",
                       "                                                      ╚═════════════════════╝",
                       " $ Bet This Week:   $ 50   ( 70 )"));
  // The LIONS are favoured this time, so the -3.5 stands beside the home team.
  EXPECT_EQ(run.Screen("game B").Region(3, 1, 3, 80),
            ScreenText("                         Packers     AT    LIONS     -3.5"));
  // The $ 70 is the $50 of game 1 plus the $20 of game 2. As long as no bet is made on this game
  // the brackets show 0 and not the running sum.
  EXPECT_EQ(run.Screen("game B").Region(17, 1, 19, 80),
            ScreenText(" Bet:  $ 0      Team:                                 ║ BET Packers  + 3.5  ║",
                       "                                                      ╚═════════════════════╝",
                       " $ Bet This Week:   $ 70 ( 0 )"));

  // clang-format off
  EXPECT_EQ(run.Screen("summary").Region(1, 1, 25, 80),
            ScreenText("",
                       "         ************************************************************",
                       "                        That's The Last Game ...",
                       "",
                       "                 There Are  4  Plays For Week # 4 .  They Are:",
                       "",
                       "                    Bears     -3.5      vs. RAIDERS",
                       "                    Packers   + 3.5     vs. LIONS",
                       "                    Cowboys   Pick 'em  vs. GIANTS",
                       "                    VIKINGS   -7        vs. Bucs",
                       "                                                       GOOD LUCK!!",
                       "         ************************************************************",
                       "", "", "", "", "", "", "", "", "", "",
                       "         Please enter your choice  C",
                       "",
                       "                            P  PRINT THIS SCREEN    C  CONTINUE   F10 QUIT"));
  // clang-format on
  EXPECT_EQ(run.Count("beep"), 4);

  // The save: one unit, the games in the order run, then the week record
  // and the year record into which the open week was folded.
  std::vector<std::string> expected_writes;
  // All fourteen game records are written although the week has twelve games. The two spare ones
  // go out as zeros, so no game of the previous week can be left behind in them.
  for (int r = 31; r <= 44; ++r) expected_writes.push_back("FOOTBALL.DAT " + std::to_string(r));
  expected_writes.push_back("FOOTBALL.DAT 30");
  // The year record is written because a stored week was open. The first test and the week 1 test,
  // which set up no such week, expect no write of record 45.
  expected_writes.push_back("FOOTBALL.DAT 45");
  EXPECT_EQ(picks_test::Writes(run), expected_writes);
  // A new object is needed to see what the run wrote; `file` was filled before the run.
  scenario::SeasonFile saved(dir.path());
  // The expected record of one game. The spread belongs to the side played: with codes from 7 up
  // it is the visitor's line, otherwise the home line. Game 3 was typed as -3.5 for the LIONS and
  // is stored as +3.5, since the program plays the Packers.
  struct Stored {
    int g;
    float home, visitor, spread, hfa, stake, code;
  };
  // clang-format off
  const Stored stored[] = {
      {1, 18, 2, -3.5f, 3, 50, 8},  // visitor played, bet on the home team: the visitor's line
      {2, 24, 4, -1.5f, 3, 20, 3},  // no play, bet on the visitor: the home line
      {3, 12, 16, 3.5f, 3, 0, 7},   {4, 7, 17, 0, 3, 0, 7},  {5, 22, 20, -7, 3, 0, 4},
      {6, 28, 21, 0, 0, 0, 1},      {12, 19, 9, 0, 0, 0, 1}, {13, 0, 0, 0, 0, 0, 0}, {14, 0, 0, 0, 0, 0, 0},
  };
  // clang-format on
  for (const Stored& s : stored) {
    const auto game = saved.Game(s.g);
    EXPECT_EQ(game.GameHome, s.home) << s.g;
    EXPECT_EQ(game.GameVisitor, s.visitor) << s.g;
    EXPECT_EQ(game.GameSpread, s.spread) << s.g;
    EXPECT_EQ(game.GameHfa, s.hfa) << s.g;
    EXPECT_EQ(game.GameStake, s.stake) << s.g;
    EXPECT_EQ(game.GamePlayCode, s.code) << s.g;
    EXPECT_EQ(game.GameReviewed, "N   ") << s.g;
  }
  const auto week = saved.Week();
  EXPECT_EQ(week.WeekCounts, "00000000");
  EXPECT_EQ(week.WeekPL, 0);
  // The week's result of 45 is added to the 10 already in the year, and WeekPL starts again at 0.
  EXPECT_EQ(week.YearPL, 55);
  EXPECT_EQ(week.WeekBetTies, 0);
  EXPECT_EQ(week.WeekPickTies, 0);
  EXPECT_EQ(week.WeekSettings, "1 40");
  // Three bets won before, plus the one won in the closed week.
  EXPECT_EQ(week.YearBetsWon, 4);
  const auto folded = saved.Year();
  // Ties count among the bets made: 5 + 2 counted + 1 tied = 8. The picks had no tie in that week,
  // so YearPicks grows from 6 to 8 by the count of 2 alone.
  EXPECT_EQ(folded.YearBets, 8);
  EXPECT_EQ(folded.YearBetTies, 2);
  EXPECT_EQ(folded.YearPickTies, 2);
  EXPECT_EQ(folded.YearPicksWon, 4);
  EXPECT_EQ(folded.YearPicks, 8);
}

// Guards against adding last season's totals to sums that already hold them when a game is run a
// second time. The expected figures are worked out with the engine from the two sets of totals,
// and the two result screens are also compared with each other.
TEST_F(GameRunTest, PreviousSeasonIsAddedOnceAGameAndRunAgainKeepsIt) {
  // Week 1 with last season's totals: each row shows this season's and
  // last season's sums, and N grows by 30.
  scenario::SeasonFile previous(dir.path(), season::kPreviousFile);
  // Teams 15 and 6 are the visitor and the home team of game A, Oilers at FALCONS.
  const auto oilers = previous.Team(15).stats;
  const auto falcons = previous.Team(6).stats;
  // The third value of Week is 1 here and 0 in the runs without last season; it is what brings the
  // previous file's totals into the prediction.
  auto run =
      RunSection(dir.path(), Week{1, 0, 1, "09/09/90"},
                 "keys Enter\nscreen # list\nkeys a Enter \"-3\" Enter Enter \"2\" Enter Enter\nscreen # result\n"
                 "keys R \"-3\" Enter Enter \"2\" Enter Enter\nscreen # result run again\n",
                 entry::GameSelectionSection);
  ASSERT_EQ(run.exit_code, 3);  // the script ends at the second result
  ASSERT_EQ(run.screens.size(), 4u);
  // Week 1's fourteen games from the calendar's first game record on.
  const auto& list = run.Screen("list");
  EXPECT_EQ(list.Region(4, 1, 4, 80), ScreenText("      A  Oilers    AT   FALCONS           B  Colts     AT   BILLS"));
  EXPECT_EQ(list.Region(16, 1, 18, 80),
            ScreenText("      M  Cards     AT   REDSKINS          N  49ers     AT   SAINTS", "", "     F10 Exit ZTL"));
  const auto t = picks_test::TableTotals();
  engine::PredictionInput in;
  // The order is rushing and passing gained, then both allowed, then points, which differs from
  // the column order on the screen (RYF, RYA, PYF, PYA). A swapped pair would still compile and
  // give other scores.
  in.visitor = {t.RYF + oilers.RYF, t.PYF + oilers.PYF, t.RYA + oilers.RYA,
                t.PYA + oilers.PYA, t.PTF + oilers.PTF, t.PTA + oilers.PTA};
  in.home = {t.RYF + falcons.RYF, t.PYF + falcons.PYF, t.RYA + falcons.RYA,
             t.PYA + falcons.PYA, t.PTF + falcons.PTF, t.PTA + falcons.PTA};
  in.WpVisitor = in.WpHome = 1;
  // N becomes 1 + 1 + 30 = 32, while the #WP column goes on showing 1 for each team.
  in.PreviousGames = 30;
  in.HomeLine = -3;
  in.Hfa = 2;
  const auto expected = engine::Predict(in);
  for (const auto* screen : {&run.Screen("result"), &run.Screen("result run again")}) {
    EXPECT_EQ(screen->Span(10, 8, 39), "[ Previous Season Statistics Included ]");
    EXPECT_EQ(screen->Span(7, 1, 8), "Oilers  ");
    EXPECT_EQ(screen->Span(7, 10, 7), services::NumberField(in.visitor.RYF));
    EXPECT_EQ(screen->Span(8, 68, 4), "  1 ");
    EXPECT_EQ(screen->Span(10, 54, 22), "   Under / Over:  " + services::NumberField(expected.UnderOver));
    const std::string score = services::NumberField(expected.PyScoreV);
    EXPECT_EQ(screen->Span(12, 27, static_cast<int>(score.size())), score);
  }
  // Compares the complete screens, so a sum added twice shows up even in a column that the loop
  // above does not read.
  EXPECT_EQ(run.Screen("result").Region(1, 1, 25, 80), run.Screen("result run again").Region(1, 1, 25, 80));
}

// Cells col..last of a row all hold `attr`.
::testing::AssertionResult CellsHold(const scenario::AttrsDump& attrs, int row, int col, int last, int attr) {
  // Both ends are included, and the first cell that differs ends the check. A range with last
  // below col holds no cell and counts as a success.
  for (int c = col; c <= last; ++c) {
    // int{} makes the message show the attribute as a number and not as a character.
    if (attrs.Attr(row, c) != attr)
      return ::testing::AssertionFailure() << "row " << row << " column " << c << " holds " << int{attrs.Attr(row, c)};
  }
  return ::testing::AssertionSuccess();
}

// A row of 80 blanks with texts put in at their columns.
std::string RowWith(std::initializer_list<std::pair<int, std::string>> texts) {
  std::string row(80, ' ');
  // Columns count from 1 as on the screen, hence the - 1. Texts are put in from left to right, a
  // later one overwriting an earlier one where they meet. Lengths are in bytes, so the texts must
  // be plain ASCII, and one that passes column 80 would make the row longer than a screen row.
  for (const auto& [col, text] : texts) row.replace(static_cast<std::size_t>(col - 1), text.size(), text);
  return row;
}

// Runs all fourteen games and checks each one three ways: the screen against the engine, the
// summary against the screen, and the stored record against both. It uses no fixture, because
// equal totals would hide a mix-up of teams.
TEST(GameRunWeek, WholeWeekOneWithLastSeasonIsSavedAsTheScreensShowedIt) {
  // Given a season whose teams hold last season's totals, run with last
  // season included: every sum is twice a team's total, N is 1 + 1 + 30
  scenario::TempDir dir;
  scenario::MakeSeason(dir.path());
  scenario::SeasonFile previous(dir.path(), season::kPreviousFile);
  {
    scenario::SeasonFile file(dir.path());
    // The teams of this season are given last season's records, so a sum is simply the same totals
    // added twice. The expected values below can then be built from `previous` alone.
    for (int t = 1; t <= season::kTeams; ++t) file.SetTeam(t, previous.Team(t));
    file.Save();
  }
  const std::string before = dir.ReadText("FOOTBALL.DAT");
  scenario::SeasonFile schedule(dir.path(), season::kScheduleFile, season::kScheduleRecordLength);

  // The week's games in the order chosen: letter, spread, home-field
  // advantage typed, and the bet: side (1 home, 2 visitor) and dollars.
  struct Play {
    char letter;
    // Kept as text because the typed form is part of the test: "+7" with its sign, "2.5" with its
    // fraction. An empty hfa means that nothing is typed before Enter, which counts as 0.
    std::string spread, hfa;
    int side, stake;
  };
  // The games are taken in the order a, c, d, b and so on. Position in this array gives the game
  // number and record, and the letter gives the schedule entry, so the two numberings differ from
  // the second game on.
  const Play plays[] = {{'a', "-3", "3", 2, 50},  {'c', "+7", "", 1, 30},  {'d', "0", "0", 0, 0},
                        {'b', "-6.5", "2", 0, 0}, {'e', "2.5", "2", 0, 0}, {'f', "-1", "2", 0, 0},
                        {'g', "10", "2", 0, 0},   {'h', "-10", "2", 0, 0}, {'i', "3.5", "2", 0, 0},
                        {'j', "-3.5", "2", 0, 0}, {'k', "1.5", "2", 0, 0}, {'l', "-2", "2", 0, 0},
                        {'m', "4", "2", 0, 0},    {'n', "-14", "2", 0, 0}};
  // Game A is chosen first and refused, then taken.
  // The attributes are dumped at each list and once each game is chosen.
  std::string script =
      "keys Enter\nscreen # list\nattrs # list\nkeys a\nscreen # a asked\nattrs # a asked\nkeys Esc Enter\n"
      "screen # list after no\nattrs # list after no\n";
  // Starts at 3 for the fixed dumps in the opening script. The loop adds one for each of the
  // fourteen games chosen and one for each of the thirteen later lists, 30 in all.
  std::size_t attrs_dumps = 3;
  for (std::size_t i = 0; i < std::size(plays); ++i) {
    const Play& play = plays[i];
    const std::string letter(1, play.letter);
    // The list before the first game is already dumped by the opening script, and an extra dump
    // would throw off the screen count below.
    if (i > 0) {
      script += "screen # list before " + letter + "\nattrs # list before " + letter + "\n";
      ++attrs_dumps;
    }
    script += "keys " + letter + "\nattrs # " + letter + " chosen\n";
    ++attrs_dumps;
    // With an empty advantage just the two Enters remain, the first taking the default and the
    // second confirming it.
    script += "keys Enter \"" + play.spread + "\" Enter Enter " + (play.hfa.empty() ? "" : "\"" + play.hfa + "\" ") +
              "Enter Enter";
    if (play.side != 0) script += " B " + std::to_string(play.side) + " \"" + std::to_string(play.stake) + "\" Enter";
    script += "\nscreen # " + letter + " result\nkeys n\n";
  }
  script += "screen # summary\nkeys C\n";
  auto run = RunSection(dir.path(), Week{1, 0.1f, 1, "09/09/90"}, script, entry::GameSelectionSection);
  ASSERT_TRUE(run.quit) << run.err;
  // Three opening screens, thirteen later lists, fourteen results, the summary and the final
  // screen make 32, or 4 + 2 * 14.
  ASSERT_EQ(run.screens.size(), 4 + 2 * std::size(plays));  // the final screen last

  // A's text (columns 10-32 of row 4) goes dark while it is asked, comes
  // back in cyan after No, and stays dark once taken; its letter stays.
  EXPECT_TRUE(CellsHold(run.Attrs("list"), 4, 9, 32, 3));
  ASSERT_EQ(run.attrs.size(), attrs_dumps);
  EXPECT_EQ(run.Screen("a asked").Span(22, 21, 8), "Oilers  ");
  EXPECT_EQ(run.Screen("a asked").Span(22, 51, 8), "FALCONS ");
  const auto& a_asked = run.Attrs("a asked");
  EXPECT_TRUE(CellsHold(a_asked, 4, 10, 32, 0));
  EXPECT_EQ(a_asked.Attr(4, 9), 3);
  EXPECT_TRUE(CellsHold(a_asked, 4, 6, 8, 0x70));
  EXPECT_TRUE(CellsHold(a_asked, 4, 46, 68, 3));
  EXPECT_TRUE(CellsHold(run.Attrs("list after no"), 4, 10, 32, 3));
  // Once the game is taken, column 9 is dark as well. While the game was being asked, that blank
  // between the letter and the text was still cyan.
  EXPECT_TRUE(CellsHold(run.Attrs("list before c"), 4, 9, 32, 0));
  // C (odd) goes dark in columns 10-32 and D (even) in 46-68 of row 6.
  const auto& c_chosen = run.Attrs("c chosen");
  EXPECT_TRUE(CellsHold(c_chosen, 6, 10, 32, 0));
  EXPECT_EQ(c_chosen.Attr(6, 9), 3);
  EXPECT_TRUE(CellsHold(c_chosen, 6, 46, 68, 3));
  const auto& d_chosen = run.Attrs("d chosen");
  EXPECT_TRUE(CellsHold(d_chosen, 6, 46, 68, 0));
  EXPECT_EQ(d_chosen.Attr(6, 45), 3);
  EXPECT_TRUE(CellsHold(d_chosen, 6, 42, 44, 0x70));
  // In every later list the three are dark, B is still there.
  const auto& fourth_list = run.Attrs("list before b");
  EXPECT_TRUE(CellsHold(fourth_list, 4, 9, 32, 0));
  EXPECT_TRUE(CellsHold(fourth_list, 6, 9, 32, 0));
  EXPECT_TRUE(CellsHold(fourth_list, 6, 45, 68, 0));
  EXPECT_TRUE(CellsHold(fourth_list, 4, 45, 68, 3));

  scenario::SeasonFile saved(dir.path());
  std::vector<std::string> summary_rows;
  for (std::size_t i = 0; i < std::size(plays); ++i) {
    const Play& play = plays[i];
    const int g = static_cast<int>(i) + 1;
    const auto& result = run.Screen(std::string(1, play.letter) + " result");
    // Record 21 + n of the schedule is the n-th game of week 1, so letter a reads record 22 and n
    // reads record 35.
    const auto calendar = season::ScheduleGameRecord::From(schedule.Get(21 + (play.letter - 'a' + 1)));
    std::string visitor = previous.Team(calendar.SchedVisitor).TeamRecordName;
    // The visitor's name is shown in title case and the home team's in capitals. Only the local
    // copy is changed; the names must match the screen to the letter in the row checks below.
    season::CapitaliseName(visitor);
    const std::string home = previous.Team(calendar.SchedHome).TeamRecordName;

    engine::PredictionInput in;
    // The same totals go in twice, once for this season and once for the last, as the teams were
    // given equal records above.
    in.visitor =
        engine::AddTotals(previous.Team(calendar.SchedVisitor).stats, previous.Team(calendar.SchedVisitor).stats);
    in.home = engine::AddTotals(previous.Team(calendar.SchedHome).stats, previous.Team(calendar.SchedHome).stats);
    in.WpVisitor = calendar.SchedVisitorGames + 1;
    in.WpHome = calendar.SchedHomeGames + 1;
    in.PreviousGames = 30;
    // std::stof takes a leading plus sign, so "+7" gives 7. Every spread here is the home team's
    // line.
    in.HomeLine = std::stof(play.spread);
    in.Hfa = play.hfa.empty() ? 0 : std::stoi(play.hfa);
    const auto expected = engine::Predict(in);
    using services::NumberField;
    EXPECT_EQ(result.Row(12),
              RowWith({{1, " Points/Yard:   " + visitor},
                       {27, NumberField(expected.PyScoreV)},
                       {34, home},
                       {43, NumberField(expected.PyScoreH) + "   Differential  " + NumberField(expected.PyDiff)}}))
        << g;
    EXPECT_EQ(result.Row(14),
              RowWith({{1, " Sum/Averages:  " + visitor},
                       {27, NumberField(expected.SaScoreV)},
                       {34, home},
                       {43, NumberField(expected.SaScoreH) + "   Differential  " + NumberField(expected.SaDiff)}}))
        << g;

    // What the screen decided, and what the summary and the record follow.
    const std::string decision = result.Span(17, 57, 20);
    // The play is read off the screen first and compared with the engine's own code further down.
    // A wrong box and a wrong prediction are thus caught separately.
    int play_code = 1;
    // Zero is set apart because its negation is -0, which compares equal to 0 but may be formatted
    // with a sign.
    const float visitor_line = in.HomeLine == 0 ? 0 : -in.HomeLine;
    // Position 0 means that the box text starts with this name; the team bet against does not
    // appear in it.
    if (decision.find("BET " + visitor) == 0) {
      play_code = 7;
      EXPECT_EQ(decision, ("BET " + visitor + " " + services::SignedField(visitor_line) + "      ").substr(0, 20)) << g;
      // Rows are gathered in the order run, which is also the summary's order. A number above zero
      // is formatted with a blank in front, so a line of 7 reads "+ 7", while a negative one
      // brings its own minus sign.
      summary_rows.push_back(
          RowWith({{21, visitor},
                   {31, visitor_line == 0 ? "Pick 'em" : (visitor_line > 0 ? "+" : "") + NumberField(visitor_line)},
                   {41, "vs. " + home}}));
    } else if (decision.find("BET " + home) == 0) {
      play_code = 4;
      summary_rows.push_back(
          RowWith({{21, home},
                   {31, in.HomeLine == 0 ? "Pick 'em" : (in.HomeLine > 0 ? "+" : "") + NumberField(in.HomeLine)},
                   {41, "vs. " + visitor}}));
    } else {
      EXPECT_EQ(decision, "      NO PLAY       ") << g;
    }
    EXPECT_EQ(play_code, expected.play_code) << g;
    if (play.side != 0) {
      // Limited to 30 columns, because the same screen row holds the frame of the play box further
      // right.
      EXPECT_EQ(result.Span(17, 1, 30), RowWith({{1, " Bet:  $" + NumberField(static_cast<float>(play.stake))},
                                                 {17, "Team: " + (play.side == 1 ? home : visitor)}})
                                            .substr(0, 30))
          << g;
    }

    const auto game = saved.Game(g);
    // A home bet adds 1 and a visitor bet 2: a visitor play with a home bet is 7 + 1 = 8. The
    // sides in `plays` are numbered so that they can be added directly.
    const int code = play_code + play.side;
    EXPECT_EQ(game.GameHome, calendar.SchedHome) << g;
    EXPECT_EQ(game.GameVisitor, calendar.SchedVisitor) << g;
    // Codes 7 to 9 are the plays on the visitor, whatever the bet. If the program plays the
    // visitor in game 2, typed as +7, the record holds -7.
    EXPECT_EQ(game.GameSpread, code >= 7 ? visitor_line : in.HomeLine) << g;
    EXPECT_EQ(game.GameHfa, in.Hfa) << g;
    EXPECT_EQ(game.GameStake, play.stake) << g;
    EXPECT_EQ(game.GamePlayCode, code) << g;
    // The raw bytes are read because these two fields are checked at their full width of four
    // characters, trailing blanks included, at offsets 4 and 28 of the 32-byte record.
    const auto bytes = saved.Get(30 + g).bytes;
    EXPECT_EQ(std::string(bytes.begin() + 4, bytes.begin() + 8), "    ") << g;
    EXPECT_EQ(std::string(bytes.begin() + 28, bytes.end()), "N   ") << g;
  }
  // The bet on the home team of game 2 adds its $30 to game 1's $50.
  EXPECT_EQ(run.Screen("c result").Span(19, 1, 33), " $ Bet This Week:   $ 50   ( 80 )");

  const auto& summary = run.Screen("summary");
  const int count = static_cast<int>(summary_rows.size());
  // The row sums below hold only with at least one play. With none, the first test shows GOOD
  // LUCK!! in row 8 and not in row 7.
  ASSERT_GT(count, 0);
  EXPECT_EQ(summary.Row(5), RowWith({{18, "There Are " + services::NumberField(static_cast<float>(count)) +
                                              " Plays For Week # 1 .  They Are:"}}));
  for (int k = 0; k < count; ++k) EXPECT_EQ(summary.Row(7 + k), summary_rows[static_cast<std::size_t>(k)]) << k;
  // The plays start at row 7, so the first row after them is 7 + count: with four plays, row 11.
  EXPECT_EQ(summary.Span(7 + count, 56, 11), "GOOD LUCK!!");
  EXPECT_EQ(summary.Span(8 + count, 10, 60), std::string(60, '*'));

  // One unit: the fourteen game records, then the week record, whose week
  // figures start afresh and whose year figures stay as they were.
  std::vector<std::string> expected_writes;
  for (int r = 31; r <= 44; ++r) expected_writes.push_back("FOOTBALL.DAT " + std::to_string(r));
  expected_writes.push_back("FOOTBALL.DAT 30");
  EXPECT_EQ(picks_test::Writes(run), expected_writes);
  const std::string after = dir.ReadText("FOOTBALL.DAT");
  std::string week_before = before.substr(29 * 32, 32);
  // The first twelve bytes are the eight count characters and a four-byte result of zero. The zero
  // bytes need std::string(4, '\0'), since a literal would end at the first of them.
  week_before.replace(0, 12, "00000000" + std::string(4, '\0'));
  // The settings sit at offset 20 of the record; week 1 is written right-aligned as " 1".
  week_before.replace(20, 4, "1 10");
  // Comparing the whole record against the edited old one proves that the bytes not named here are
  // unchanged.
  EXPECT_EQ(after.substr(29 * 32, 32), week_before);
  EXPECT_EQ(after.substr(0, 29 * 32), before.substr(0, 29 * 32));
  // Byte 44 * 32 is the start of record 45, the year record, which a run with no stored week to
  // close must leave alone.
  EXPECT_EQ(after.substr(44 * 32), before.substr(44 * 32));
}

// The zero totals are noticed when the game is to be predicted, after the spread and the
// home-field advantage have been entered. The program then ends by itself, with exit code 0, no
// quit flag and nothing written.
TEST_F(GameRunTest, ZeroStatisticsEndTheProgramWithTheErrorScreen) {
  // The fixture's own directory already has totals filled in, so a second one is made without that
  // step.
  scenario::TempDir fresh;
  scenario::MakeSeason(fresh.path());
  auto run = RunSection(fresh.path(), Week{21, 0, 0, "01/27/91"},
                        "keys Enter a b Enter \"-3\" Enter Enter \"3\" Enter Enter\n", entry::GameSelectionSection);
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_FALSE(run.quit);
  // clang-format off
  EXPECT_EQ(run.Final().Region(1, 1, 10, 80),
            ScreenText("", "", "", "", "", "", "",
                       "       ERROR:  You Must Enter Team Data To Use Zantrel!",
                       "",
                       "                   Team Yardage / Points Can Not Equal Zero."));
  // clang-format on
  EXPECT_EQ(run.Final().cursor_row, 24);
  EXPECT_EQ(run.Final().cursor_col, 1);
  EXPECT_EQ(run.Count("write"), 0);
}

}  // namespace

namespace {

// The whole program: the week set-up, F2, one play-off game, the summary,
// then CONTINUE reaches the closing screen through the frame's quit path.
TEST(GameRunProgram, TheSummaryEndsTheRunThroughTheClosingScreen) {
  scenario::TempDir dir;
  scenario::MakeSeason(dir.path());
  picks_test::SameTotalsForEveryTeam(dir.path(), picks_test::TableTotals());
  scenario::ScenarioOptions options;
  options.date = {1991, 1, 22};
  options.silent = true;
  auto run = scenario::RunScript(
      dir.path(),
      scenario::PassWeekSetup(21) +
          "keys F2 Enter a b Enter \"-3\" Enter Enter \"3\" Enter Enter n\nscreen # summary\nkeys c\n"
          "screen # closing\nkeys Enter\n",
      options);
  EXPECT_EQ(run.exit_code, 0) << run.err;
  ASSERT_EQ(run.screens.size(), 3u);
  EXPECT_EQ(run.Screen("summary").Span(5, 18, 46), "There Are  0  Plays For Week # 21 .  They Are:");
  EXPECT_EQ(run.Screen("closing").Span(15, 57, 10), "Thank You.");
  // Record 29 is written before the game and is absent from the runs that start at the section
  // itself, so it belongs to the steps ahead of it. The section then adds its game record and the
  // week record, in that order.
  EXPECT_EQ(picks_test::Writes(run),
            (std::vector<std::string>{"FOOTBALL.DAT 29", "FOOTBALL.DAT 31", "FOOTBALL.DAT 30"}));
  EXPECT_EQ(scenario::SeasonFile(dir.path()).Week().WeekSettings, "0210");
}

// F3 with the stored week open: the stored game runs again and is saved.
TEST(GameRunProgram, RunThisWeeksGamesFromTheMainMenu) {
  scenario::TempDir dir;
  scenario::MakeSeason(dir.path());
  picks_test::SameTotalsForEveryTeam(dir.path(), picks_test::TableTotals());
  {
    scenario::SeasonFile file(dir.path());
    auto week = file.Week();
    // Marks week 21 as the stored week, the one that the set-up in the script also chooses, so
    // that F3 finds its games.
    week.WeekSettings = "0210";
    file.SetWeek(week);
    season::GameRecord game;
    game.GameHome = 28;
    game.GameVisitor = 27;
    game.GameSpread = 2.5f;
    game.GameHfa = 1;
    game.GameStake = 30;
    // Code 6 is 4 + 2: the program played the home team and the user bet on the visitor. Being
    // below 7, it goes with the home line of 2.5.
    game.GamePlayCode = 6;
    game.GameReviewed = "N";
    file.SetGame(1, game);
    file.Save();
  }
  scenario::ScenarioOptions options;
  options.date = {1991, 1, 22};
  options.silent = true;
  auto run = scenario::RunScript(dir.path(),
                                 scenario::PassWeekSetup(21) +
                                     "keys F3 Enter\nscreen # re-run\nkeys \"2.5\" Enter Enter Enter Enter\n"
                                     "screen # result\nkeys n C Enter\n",
                                 options);
  EXPECT_EQ(run.exit_code, 0) << run.err;
  ASSERT_EQ(run.screens.size(), 3u);
  // The stored spread is offered beside the question, and the script types the same value again.
  EXPECT_EQ(run.Screen("re-run").Span(8, 62, 6), "{ 2.5 ");
  EXPECT_EQ(run.Screen("re-run").Span(22, 21, 8), "Saints  ");
  // The stored bet is shown without a visit to the bet dialog, unlike a live game run again, which
  // loses its bet.
  EXPECT_EQ(run.Screen("result").Region(17, 1, 19, 40),
            ScreenText(" Bet:  $ 30     Team: Saints", "", " $ Bet This Week:   $ 30 ( 30 )"));
  const auto game = scenario::SeasonFile(dir.path()).Game(1);
  EXPECT_EQ(game.GamePlayCode, 6);
  EXPECT_EQ(game.GameStake, 30);
  EXPECT_EQ(game.GameSpread, 2.5f);
  // The script pressed Enter without typing an advantage. In a re-run that keeps the stored 1,
  // where a live game would take 0.
  EXPECT_EQ(game.GameHfa, 1);
}

}  // namespace

// A bet of $0 is no bet: the game is saved with the program's play alone,
// and the review counts no bet for it.
TEST(GameRunProgram, ABetOfNothingIsNoBetWhenSavedAndReviewed) {
  scenario::TempDir dir;
  scenario::MakeSeason(dir.path());
  picks_test::SameTotalsForEveryTeam(dir.path(), picks_test::TableTotals());
  scenario::ScenarioOptions options;
  options.silent = true;
  // Given the one game of week 21 with a bet of $50 on the home team, then
  // the bet made again on the visitor with no amount typed
  options.date = {1991, 1, 22};
  // The second visit to the dialog picks side 2 and leaves the amount empty. The earlier $50 must
  // not survive it, nor may the new side be kept without money.
  auto run = scenario::RunScript(dir.path(),
                                 scenario::PassWeekSetup(21) +
                                     "keys F2 Enter a b Enter \"-3\" Enter Enter \"3\" Enter Enter B 1 \"50\" Enter\n"
                                     "screen # fifty\nkeys B 2 Enter\nscreen # nothing\nkeys n c Enter\n",
                                 options);
  ASSERT_EQ(run.exit_code, 0) << run.err << run.Final().Text();
  EXPECT_EQ(run.Screen("fifty").Region(17, 1, 19, 40),
            ScreenText(" Bet:  $ 50     Team: BEARS", "", " $ Bet This Week:   $ 0   ( 50 )"));
  // Then the side goes from the screen and the week's money at stake with it
  EXPECT_EQ(run.Screen("nothing").Region(17, 1, 19, 40),
            ScreenText(" Bet:  $ 0      Team:", "", " $ Bet This Week:   $ 0   ( 0 )"));
  // and the game is saved with the program's play alone
  const auto saved = scenario::SeasonFile(dir.path()).Game(1);
  EXPECT_EQ(run.Screen("nothing").Span(17, 63, 7), "NO PLAY");
  // Had the side been kept, the code would be 1 + 2 = 3, and the review would count a bet with no
  // stake.
  EXPECT_EQ(saved.GamePlayCode, 1);  // not 3, a bet on the visitor
  EXPECT_EQ(saved.GameStake, 0);

  // When the week is reviewed the next day
  options.date = {1991, 1, 28};
  // The same directory is used again, so the review works on the record saved by the run above.
  // The scores typed are 30 for the home team and 10 for the visitor.
  run = scenario::RunScript(dir.path(),
                            scenario::PassWeekSetup(21) +
                                "keys F4 Enter \"30\" Enter \"10\" Enter y\nscreen # review\nkeys Enter F10 Enter\n",
                            options);
  ASSERT_EQ(run.exit_code, 0) << run.err << run.Final().Text();
  // Then no bet is counted: none made, none decided (the visitor lost by
  // 20), none in the year
  EXPECT_EQ(run.Screen("review").Region(15, 1, 17, 40),
            ScreenText("     Games Bet: │  0 │  Stake: $ 0", "                └────┘  ┌────┐    ┌────┐",
                       "     # Of Correct Bets: │  0 │ of │  0 │"));
  // Read after the second run, so these are the year figures as the review left them.
  const auto file = scenario::SeasonFile(dir.path());
  EXPECT_EQ(file.Year().YearBets, 0);
  EXPECT_EQ(file.Week().YearBetsWon, 0);
}
