// The week set-up between the title and the main menu, driven through key
// scripts: the date check, finding the week, the date and week fields, the
// confirmation and the date record, the vig, the previous season and the
// state of the stored week as the main menu shows it.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "season/datafiles.h"
#include "services/screen.h"
#include "services/services.h"
#include "tests/testing/scenario.h"

namespace {

using scenario::RunScript;
using scenario::ScreenText;
using services::AttributeOf;

// Enter at the date field, at the week field and at the confirmation.
constexpr char kConfirmDefaults[] = "keys Enter\nkeys Enter\nkeys Enter\n";
// F10 followed by Enter leaves the program from the date screen, the later set-up questions and
// the menu alike, so scripts append it wherever they stop.
constexpr char kQuit[] = "keys F10\nkeys Enter\n";
// The colour of a menu entry that is closed. An open entry shows AttributeOf(7, 1) at the same
// cell, so one cell tells the two apart.
constexpr std::uint8_t kGrey = 24;

// Sets only the date the run takes as today. The other scenario options keep their defaults.
scenario::ScenarioOptions On(int year, int month, int day) {
  scenario::ScenarioOptions options;
  options.date = {year, month, day};
  return options;
}

// One game as StoreWeek writes it: the play code, the reviewed flag "Y" or "N", and the stake. The
// stake defaults to 0, so a case that doesn't care about it can write {1, "Y"}.
struct StoredGame {
  int code;
  const char* reviewed;
  float stake = 0;
};

// Gives each test its own temporary directory holding a freshly made season, because GoogleTest
// builds a new fixture object per test. Runs inside one test share that directory, so what one run
// writes is there for the next unless the test stores it again.
class WeekSetupTest : public ::testing::Test {
 protected:
  void SetUp() override { scenario::MakeSeason(dir.path()); }

  /// Record 29 holding `text` as the last confirmed Sunday.
  void StoreDate(const std::string& text) {
    // `text` must hold at least eight characters, because the copy loop reads exactly eight. The
    // record is read first and only those bytes are replaced, so whatever else record 29 holds
    // survives.
    scenario::SeasonFile file(dir.path());
    season::Record record = file.Get(season::kDateRecord);
    // ScrambleText changes its argument in place, so it works on a copy of the const parameter.
    std::string scrambled = text;
    services::ScrambleText(scrambled, season::kDefaultDateKey);
    for (std::size_t i = 0; i < 8; ++i) record.bytes[i] = static_cast<std::uint8_t>(scrambled[i]);
    file.Put(season::kDateRecord, record);
    file.Save();
  }

  /// The date text record 29 holds.
  std::string StoredDate() {
    // Opens the file afresh on each call, so it sees what the last run left on disk. Reading
    // applies the same ScrambleText call with the same key as StoreDate does, which works only
    // while scrambling twice gives back the text.
    scenario::SeasonFile file(dir.path());
    const season::Record record = file.Get(season::kDateRecord);
    std::string text(record.bytes.begin(), record.bytes.begin() + 8);
    services::ScrambleText(text, season::kDefaultDateKey);
    return text;
  }

  /// A stored week: WeekSettings and its first games (the others marked
  /// reviewed, as a new season leaves them).
  void StoreWeek(const std::string& settings, const std::vector<StoredGame>& games) {
    // Writes all fourteen games, not just those passed in, so an earlier StoreWeek in the same
    // test leaves nothing behind. With two games given, games 1 and 2 take their values from the
    // list and games 3 to 14 become play code 1, reviewed "Y", stake 0.
    scenario::SeasonFile file(dir.path());
    auto week = file.Week();
    week.WeekSettings = settings;
    file.SetWeek(week);
    for (int g = 1; g <= 14; ++g) {
      season::GameRecord game;
      game.GameHome = 1;
      game.GameVisitor = 2;
      game.GamePlayCode = 1;
      game.GameReviewed = "Y";
      // Games count from 1 and the vector from 0, hence the g - 1. The cast keeps the comparison
      // between signed numbers.
      if (g <= static_cast<int>(games.size())) {
        game.GamePlayCode = static_cast<float>(games[g - 1].code);
        game.GameReviewed = games[g - 1].reviewed;
        game.GameStake = games[g - 1].stake;
      }
      file.SetGame(g, game);
    }
    // The changes reach the season file that the program under test opens only through this save.
    file.Save();
  }

  scenario::TempDir dir;
};

// --- the date check ----------------------------------------------------------

TEST_F(WeekSetupTest, ADateBeforeAugust1990IsRefused) {
  // The whole file is kept for a byte-by-byte comparison, which would catch a change even if it
  // were not logged as a write.
  const auto before = dir.Read(season::kSeasonFile);
  // July 31 is the last day that must still be refused, being the day before the limit.
  auto run = RunScript(dir.path(), "keys Enter\n", On(1990, 7, 31));

  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.Final().Span(20, 38, 37), "ERROR: Please Correct DOS System Date");
  // Shown over the title screen, which stays.
  EXPECT_NE(run.Final().Row(3).find("Zantrel"), std::string::npos);
  EXPECT_EQ(run.Final().cursor_row, 24);
  EXPECT_EQ(run.Final().cursor_col, 1);
  // The script does offer an Enter, yet none is recorded: the run ends on the bad date before it
  // reads a key.
  EXPECT_TRUE(run.Keys().empty());
  EXPECT_EQ(run.Count("write"), 0);
  EXPECT_EQ(dir.Read(season::kSeasonFile), before);
}

TEST_F(WeekSetupTest, TodaysDateFromThe2000sIsAcceptedAsPastTheSeason) {
  auto run = RunScript(
      dir.path(),
      std::string("keys Enter\nscreen # week\n") + "keys Enter\nkeys Enter\nkeys Enter\nattrs # menu\n" + kQuit,
      On(2026, 12, 22));

  // One screen was asked for, but the list also holds the final one, so the size is the number of
  // screen commands plus one. The attrs list gets no such extra entry. The same sum explains the
  // counts in the other tests.
  ASSERT_EQ(run.screens.size(), 2u);
  EXPECT_EQ(run.Screen("week").Region(6, 24, 16, 79),
            ScreenText("Please Enter This Sunday's Date        ╔════╤══════════╗",
                       "                                       ║ WK#│   Date   ║",
                       "        ┌──────────────┐               ╟────┼──────────╢",
                       "        │   MM/DD/YY   │               ║ 18 │ 01/06/91 ║",
                       "        └──────────────┘               ╟────┼──────────╢",
                       "                ┌──────┐               ║ 19 │ 01/13/91 ║",
                       "        Week #  │  22  │               ╟────┼──────────╢",
                       "                └──────┘               ║ 20 │ 01/20/91 ║",
                       "                                       ╟────┼──────────╢",
                       "                                       ║ 21 │ 01/27/91 ║",
                       "                                       ╚════╧══════════╝"));
  // Past the season there is no Sunday to offer, so the field shows the placeholder. Accepting it
  // with Enter writes the placeholder itself into record 29.
  EXPECT_EQ(StoredDate(), "MM/DD/YY");
  // Week 22: only the review is offered.
  ASSERT_EQ(run.attrs.size(), 1u);
  EXPECT_EQ(run.Attrs("menu").Attr(4, 34), kGrey);
  EXPECT_EQ(run.Attrs("menu").Attr(9, 32), kGrey);
  EXPECT_EQ(run.Attrs("menu").Attr(14, 34), kGrey);
}

// --- finding the week --------------------------------------------------------

TEST_F(WeekSetupTest, FindsTheWeekFromTheCalendarAndTheStoredSunday) {
  // Each case pairs today's date with the Sunday in record 29 and gives the date and the week
  // number the screen should offer for them.
  struct Case {
    pc::Date today;
    const char* stored;
    const char* offered;
    const char* week;
    // clang-format off
  } const cases[] = {
      {{1990, 9, 16}, "09/09/90", "09/16/90", " 2 "}, // a calendar Sunday
      {{1990, 9, 17}, "09/16/90", "09/16/90", " 2 "}, // the Monday after the stored Sunday
      {{1990, 10, 1}, "09/30/90", "10/07/90", " 5 "}, // a month's first Monday: the coming Sunday
      {{1990, 9, 3}, "09/02/90", "09/09/90", " 1 "},  // the day after, with no week before week 1
      {{1991, 1, 27}, "01/20/91", "01/27/91", " 21"},
  };
  // clang-format on
  for (const auto& c : cases) {
    // Each case sets the stored Sunday itself, since all of them run against the same season file.
    StoreDate(c.stored);
    // Enter accepts the offered date and moves on to the week field, so one screen shows both
    // values. F10 then leaves before the confirmation, the step that would write the date.
    auto run = RunScript(dir.path(), std::string("keys Enter\nscreen # week\n") + kQuit,
                         On(c.today.year, c.today.month, c.today.day));
    ASSERT_EQ(run.screens.size(), 2u) << c.stored;
    EXPECT_EQ(run.Screen("week").Span(9, 36, 8), c.offered) << c.stored;
    EXPECT_EQ(run.Screen("week").Span(12, 42, 3), c.week) << c.stored;
    EXPECT_EQ(StoredDate(), c.stored) << "F10 writes nothing";
  }
}

TEST_F(WeekSetupTest, TheWeekListShowsFourWeeksAroundTheFoundWeek) {
  // No key comes before the first screen command: the date screen appears without one. September 4
  // leads to week 1, and since no week lies before it the list runs from 1 to 4. At the other end,
  // in the run for January 21, the list stops at week 21 and so starts at 18.
  auto first = RunScript(dir.path(), std::string("screen # date\n") + kQuit, On(1990, 9, 4));
  // clang-format off
  EXPECT_EQ(first.Screen("date").Region(6, 63, 16, 79),
            ScreenText("╔════╤══════════╗",
                       "║ WK#│   Date   ║",
                       "╟────┼──────────╢",
                       "║  1 │ 09/09/90 ║",
                       "╟────┼──────────╢",
                       "║  2 │ 09/16/90 ║",
                       "╟────┼──────────╢",
                       "║  3 │ 09/23/90 ║",
                       "╟────┼──────────╢",
                       "║  4 │ 09/30/90 ║",
                       "╚════╧══════════╝"));
  // clang-format on
  auto last = RunScript(dir.path(), std::string("screen # date\nattrs # date\n") + kQuit, On(1991, 1, 21));
  // clang-format off
  EXPECT_EQ(last.Screen("date").Region(9, 63, 15, 79),
            ScreenText("║ 18 │ 01/06/91 ║",
                       "╟────┼──────────╢",
                       "║ 19 │ 01/13/91 ║",
                       "╟────┼──────────╢",
                       "║ 20 │ 01/20/91 ║",
                       "╟────┼──────────╢",
                       "║ 21 │ 01/27/91 ║"));
  // clang-format on
  const auto& attrs = last.Attrs("date");
  // The list's frame and its entries share one colour, while the date field is drawn in another.
  EXPECT_EQ(attrs.Attr(6, 63), AttributeOf(7, 4));
  EXPECT_EQ(attrs.Attr(15, 72), AttributeOf(7, 4));
  EXPECT_EQ(attrs.Attr(9, 36), AttributeOf(7, 0));
}

// --- the date and week fields ------------------------------------------------

TEST_F(WeekSetupTest, TheDateFieldSkipsSlashesUndoesWithBackspaceAndBeepsAtBothEnds) {
  // The field starts as 09/09/90 with the cursor on column 36. From there five Rights visit
  // columns 37, 39, 40, 42 and 43, so the sixth and seventh have nowhere to go. After the 5 the
  // cursor stays on 43, and Backspace brings the 0 back before the 1 is typed, giving 19/09/91.
  auto run = RunScript(dir.path(),
                       "keys 1 2\nscreen # past the slash\n"               // 12/09/90
                       "keys Backspace\nscreen # undone\n"                 // the 2 undone
                       "keys Left Left\n"                                  // the second one beeps
                       "keys Right Right Right Right Right Right Right\n"  // the last two beep
                       "keys 5 6\nscreen # at the end\n"                   // the 6 beeps
                       "keys Backspace 1 a Esc Up\n"                       // the last three beep
                       "keys Enter\nkeys Enter\nscreen # confirmation\nkeys Enter\n" +
                           std::string(kQuit),
                       On(1990, 9, 4));

  ASSERT_EQ(run.screens.size(), 5u);
  const auto& past_the_slash = run.Screen("past the slash");
  EXPECT_EQ(past_the_slash.Span(9, 36, 8), "12/09/90");
  // The 2 went into column 37. Column 38 is the slash, so the cursor lands on 39.
  EXPECT_EQ(past_the_slash.cursor_col, 39);
  EXPECT_TRUE(past_the_slash.cursor_on);
  // Backspace returns across the slash and restores the digit that stood there before, the 9 of
  // the offered date, instead of leaving a blank.
  EXPECT_EQ(run.Screen("undone").Span(9, 36, 8), "19/09/90");
  EXPECT_EQ(run.Screen("undone").cursor_col, 37);
  const auto& at_the_end = run.Screen("at the end");
  EXPECT_EQ(at_the_end.Span(9, 36, 8), "19/09/95");
  EXPECT_EQ(at_the_end.cursor_row, 9);
  EXPECT_EQ(at_the_end.cursor_col, 43);
  // clang-format off
  EXPECT_EQ(run.Screen("confirmation").Region(15, 19, 16, 60),
            ScreenText("The Correct Date & Week Are VERY Important",
                       "    Are 19/09/91 & Week # 1  Correct ?"));
  // clang-format on
  EXPECT_FALSE(run.Screen("confirmation").cursor_on);
  // One for the second Left, two for the last Rights, one for the 6, and three for a, Esc and Up.
  EXPECT_EQ(run.Count("beep"), 7);
  // The typed text is stored as it stands. The week stayed at 1 in the confirmation, so editing
  // the date doesn't search for the week again.
  EXPECT_EQ(StoredDate(), "19/09/91");
}

TEST_F(WeekSetupTest, TheWeekFieldTakesTwoDigitsUpTo22) {
  // September 4 gives week 1 as the found week, which is what the field falls back to after a
  // refused number. The last two Enters answer the confirmation and the vig. Week 22 asks nothing
  // about the previous season, so the menu comes next.
  auto run = RunScript(dir.path(),
                       "keys Enter\n"
                       "keys 1 2 3\nscreen # third digit\n"  // a third digit beeps and clears the field
                       "keys 2 3 Enter\nscreen # week 23\n"  // 23 beeps and asks again
                       "keys 2 2 Enter\nscreen # week 22\n"
                       "keys Enter\nkeys Enter\nattrs # menu\n" +
                           std::string(kQuit),
                       On(1990, 9, 4));

  ASSERT_EQ(run.screens.size(), 4u);
  EXPECT_EQ(run.Screen("third digit").Span(12, 41, 5), "     ");
  // The refused 23 is gone, the found week stands in the field again and the cursor is back at its
  // place for new typing.
  EXPECT_EQ(run.Screen("week 23").Span(12, 32, 16), "Week #  │  1   │");
  EXPECT_EQ(run.Screen("week 23").cursor_col, 43);
  // Typing a week leaves the date alone: 09/09/90 is still the Sunday of week 1, shown here beside
  // week 22.
  EXPECT_EQ(run.Screen("week 22").Span(16, 23, 35), "Are 09/09/90 & Week # 22  Correct ?");
  EXPECT_EQ(run.Count("beep"), 2);
  // Week 22 is taken: the menu offers only the review.
  EXPECT_EQ(run.Attrs("menu").Attr(4, 34), kGrey);
}

TEST_F(WeekSetupTest, AnEmptyWeekOrZeroKeepsTheFoundWeek) {
  for (const char* keys : {"keys Enter\n", "keys 0 Enter\n"}) {
    // Week 7: the previous-season question opens on NO only when the week
    // kept is really 7.
    auto run = RunScript(dir.path(),
                         std::string("keys Enter\n") + keys +
                             "screen # confirmation\nkeys Enter\nkeys Enter\nattrs # previous season\n" + kQuit,
                         On(1990, 10, 21));
    ASSERT_EQ(run.screens.size(), 2u) << keys;
    EXPECT_EQ(run.Screen("confirmation").Span(16, 23, 34), "Are 10/21/90 & Week # 7  Correct ?") << keys;
    // Row 21 is the NO entry, and AttributeOf(0, 7) marks the chosen one. Had the 0 or the empty
    // field become the week, the question would have opened on YES at row 19, as it does up to
    // week 5.
    EXPECT_EQ(run.Attrs("previous season").Attr(21, 37), AttributeOf(0, 7)) << keys;
  }
}

TEST_F(WeekSetupTest, AnsweringNoStartsTheDateAgainFromTheOfferedDate) {
  // The first pass types 19/09/90 and week 5, then Esc moves the confirmation to NO and Enter
  // takes it. The second pass accepts what is offered, so anything left over from the first would
  // show up in its screens or in the record.
  auto run = RunScript(dir.path(),
                       "keys 1\nkeys Enter\nkeys 5 Enter\n"
                       "keys Esc Enter\nscreen # date again\n"
                       "keys Enter\nscreen # week again\nkeys Enter\nkeys Enter\n" +
                           std::string(kQuit),
                       On(1990, 9, 4));

  ASSERT_EQ(run.screens.size(), 3u);
  // clang-format off
  EXPECT_EQ(run.Screen("date again").Region(8, 19, 25, 60),
            ScreenText("             ┌──────────────┐",
                       "             │   09/09/90   │",
                       "             └──────────────┘",
                       "", "", "", "", "", "", "", "", "", "", "", "", "", "", ""));
  // clang-format on
  EXPECT_EQ(run.Screen("date again").Span(6, 63, 3), "╔══");  // the week list stays
  // The typed 5 is dropped together with the typed date, and the found week is offered again.
  EXPECT_EQ(run.Screen("week again").Span(12, 42, 3), " 1 ");
  EXPECT_EQ(StoredDate(), "09/09/90");
  // Only the second, confirmed pass writes. The pass answered with NO leaves the file alone.
  EXPECT_EQ(run.Count("write"), 1);
}

// --- the date record ---------------------------------------------------------

TEST_F(WeekSetupTest, ConfirmingRewritesOnlyTheDateBytesOfRecord29) {
  {
    scenario::SeasonFile file(dir.path());
    season::Record record = file.Get(season::kDateRecord);
    // Fills the 24 bytes behind the date with values that all differ and are never zero, from 184
    // at byte 8 to 89 at byte 31 after wrapping at 256. Clearing, shifting or blanking them would
    // then show in the comparison.
    for (std::size_t i = 8; i < 32; ++i) record.bytes[i] = static_cast<std::uint8_t>(0x80 + 7 * i);
    file.Put(season::kDateRecord, record);
    file.Save();
  }
  // A date unlike the offered 09/09/90, so that the rewrite can be seen. This must come before the
  // `before` snapshot, and it keeps the filler bytes set above.
  StoreDate("01/01/80");
  const auto before = dir.Read(season::kSeasonFile);

  auto run = RunScript(dir.path(), std::string(kConfirmDefaults) + kQuit, On(1990, 9, 4));

  const auto after = dir.Read(season::kSeasonFile);
  ASSERT_EQ(after.size(), before.size());
  // Records count from 1 and are 32 bytes long, so record 29 starts at byte 896 and its date takes
  // bytes 896 to 903.
  const std::size_t date_start = 28 * 32;
  for (std::size_t i = 0; i < after.size(); ++i) {
    if (i >= date_start && i < date_start + 8) continue;
    EXPECT_EQ(after[i], before[i]) << "byte " << i;
  }
  EXPECT_EQ(StoredDate(), "09/09/90");
  // Stops the test if there is no write, because the next line takes the first entry of the list.
  ASSERT_EQ(run.Count("write"), 1);
  EXPECT_EQ(run.Events("write")[0].args, "FOOTBALL.DAT 29");
}

TEST_F(WeekSetupTest, F10OnTheDateScreenWritesNothing) {
  const auto before = dir.Read(season::kSeasonFile);
  // Two digits are typed first, so the test also shows that an unfinished edit is dropped and not
  // saved on the way out.
  auto run = RunScript(dir.path(), std::string("keys 1 2\nkeys F10\nkeys Enter\n"), On(1990, 9, 4));
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_NE(run.Final().Row(3).find("Thank You For Using Zantrel"), std::string::npos);
  EXPECT_EQ(run.Count("write"), 0);
  EXPECT_EQ(dir.Read(season::kSeasonFile), before);
}

// --- damaged files -----------------------------------------------------------

TEST_F(WeekSetupTest, ADamagedSeasonFileEndsTheRunWithItsFaultAndWritesNothing) {
  // The message is wrapped at a blank, never inside a word.
  struct Case {
    const char* what;
    // A plain function pointer is enough, because the lambdas below capture nothing.
    void (*damage)(scenario::SeasonFile&);
    // The two screen rows the message is expected on. In the first case row 20 is filled to
    // exactly 80 columns. In the second it stops at 78, as a blank and "of" would need 81. An
    // empty row21 means the message fits on one row.
    const char* row20;
    const char* row21;
    // clang-format off
  } const cases[] = {
      {"truncated", [](scenario::SeasonFile& file) { file.Truncate(40); },
       "ERROR: FOOTBALL.DAT: record 41 is missing (the file holds 1280 bytes, 45 records",
       "of 32 are needed)"},
      {"truncated short", [](scenario::SeasonFile& file) { file.Truncate(4); },
       "ERROR: FOOTBALL.DAT: record 5 is missing (the file holds 128 bytes, 45 records",
       "of 32 are needed)"},
      {"play code 12",
       [](scenario::SeasonFile& file) {
         // The file keeps its full length here and only a value in it is out of range. Game 1 lies
         // in record 31, which is the number the message gives.
         auto week = file.Week();
         week.WeekSettings = season::WeekSettingsText(0, 3, 0);
         file.SetWeek(week);
         auto game = file.Game(1);
         game.GamePlayCode = 12;
         game.GameReviewed = "N";
         file.SetGame(1, game);
       },
       "ERROR: FOOTBALL.DAT: record 31 holds play code 12, not 1-9", ""},
  };
  // clang-format on
  for (const auto& c : cases) {
    // Each case damages a season of its own, since a truncated file could not serve the next case.
    scenario::TempDir fresh;
    scenario::MakeSeason(fresh.path());
    scenario::SeasonFile file(fresh.path());
    c.damage(file);
    file.Save();
    const auto before = fresh.Read(season::kSeasonFile);

    // The script could answer the whole set-up, yet the checks below expect no key to be recorded:
    // the fault ends the run before the first question.
    auto run =
        RunScript(fresh.path(), std::string(kConfirmDefaults) + "keys Enter\nkeys Enter\n" + kQuit, On(1990, 9, 4));

    // A damaged season file ends with code 1, unlike a missing previous-season file, which ends
    // with 0.
    EXPECT_EQ(run.exit_code, 1) << c.what;
    EXPECT_NE(run.err.find("FOOTBALL.DAT"), std::string::npos) << c.what << ": " << run.err;
    // The message rows hold the message and nothing of the title screen
    // under them ("Loading Data..." on row 20).
    EXPECT_EQ(run.Final().Region(20, 1, 22, 80), ScreenText(c.row20, c.row21, "")) << c.what;
    // The error stream carries the same message on one line, without the seven characters of
    // "ERROR: " and with a blank where the screen broke the row. If row21 is empty no blank is
    // added, so the line ends right after "1-9".
    EXPECT_EQ(run.err, "zantrel: " + std::string(c.row20).substr(7) + (*c.row21 ? " " : "") + c.row21 + "\n") << c.what;
    EXPECT_TRUE(run.Keys().empty()) << c.what;
    EXPECT_EQ(run.Count("write"), 0) << c.what;
    EXPECT_EQ(fresh.Read(season::kSeasonFile), before) << c.what;
  }
}

// --- the vig ---------------------------------------------------------------

TEST_F(WeekSetupTest, AStoredVigOf10PercentOpensOn10AndOneEscSwitchesBack) {
  // The vig is stored as a fraction, 0.1 for the 10 shown on the screen.
  StoreWeek(season::WeekSettingsText(0.1f, 3, 0), {});
  auto run =
      RunScript(dir.path(),
                std::string(kConfirmDefaults) +
                    "screen # vig\nattrs # vig\nkeys Esc\nscreen # vig switched\nkeys x Enter\nkeys Enter\n" + kQuit,
                On(1990, 9, 4));

  ASSERT_EQ(run.screens.size(), 3u);
  const auto& vig = run.Screen("vig");
  // clang-format off
  EXPECT_EQ(vig.Region(9, 25, 11, 47),
            ScreenText("               ┌──────┐",
                       " Enter Vig % : │  10  │",
                       "               └──────┘"));
  // clang-format on
  // clang-format off
  EXPECT_EQ(vig.Region(24, 24, 25, 52),
            ScreenText("Use (Esc) To Change  0% / 10%",
                       "      ( ◄─┘ ) To Select"));
  // clang-format on
  EXPECT_FALSE(vig.cursor_on);
  EXPECT_EQ(run.Attrs("vig").Attr(24, 24), AttributeOf(2, 0));
  EXPECT_EQ(run.Screen("vig switched").Span(10, 43, 2), " 0");
  // The beep belongs to the x. Esc switches the value silently, and Enter takes it.
  EXPECT_EQ(run.Count("beep"), 1);
}

// Together with the test above this shows that Esc switches in both directions and that the
// opening value comes from the stored settings.
TEST_F(WeekSetupTest, AStoredVigOfZeroOpensOnZero) {
  StoreWeek(season::WeekSettingsText(0, 3, 0), {});
  auto run =
      RunScript(dir.path(), std::string(kConfirmDefaults) + "screen # vig\nkeys Esc\nscreen # vig switched\n" + kQuit,
                On(1990, 9, 4));
  ASSERT_EQ(run.screens.size(), 3u);
  EXPECT_EQ(run.Screen("vig").Span(10, 43, 2), " 0");
  EXPECT_EQ(run.Screen("vig switched").Span(10, 43, 2), "10");
}

// --- the previous season -----------------------------------------------------

TEST_F(WeekSetupTest, ThePreviousSeasonQuestionOpensOnYesEarlyOnNoLaterAndIsSkippedInThePlayOffs) {
  // The dates sit on both sides of each change: week 5 is the last to open on YES and week 6 the
  // first on NO, while week 17 is the last to be asked and week 18 the first that is not.
  struct Case {
    pc::Date today;
    int week;
    const char* chosen;  // "YES", "NO" or "" (no question)
  } const cases[] = {
      {{1990, 9, 4}, 1, "YES"},   {{1990, 10, 7}, 5, "YES"}, {{1990, 10, 14}, 6, "NO"},
      {{1990, 12, 30}, 17, "NO"}, {{1991, 1, 6}, 18, ""},    {{2026, 12, 22}, 22, ""},
  };
  for (const auto& c : cases) {
    auto run = RunScript(
        dir.path(),
        std::string(kConfirmDefaults) + "keys Enter\nscreen # previous season\nattrs # previous season\n" + kQuit,
        On(c.today.year, c.today.month, c.today.day));
    ASSERT_EQ(run.screens.size(), 2u) << c.week;
    const auto& screen = run.Screen("previous season");
    const auto& attrs = run.Attrs("previous season");
    // With no question asked, the Enter that answered the vig has already led to the main menu.
    if (std::string(c.chosen).empty()) {
      EXPECT_EQ(screen.Span(4, 31, 25), "   Data Entry Section    ") << c.week;
      continue;
    }
    // clang-format off
    EXPECT_EQ(screen.Region(8, 25, 22, 50),
              ScreenText("           Include",
                         "",
                         "",
                         "       Previous Year's",
                         "",
                         "",
                         "            Data ?",
                         "",
                         "",
                         "",
                         "           ╔══════╗",
                         "           ║  YES ║",
                         "           ╠══════╣",
                         "           ║  NO  ║",
                         "           ╚══════╝"))
        << c.week;
    // clang-format on
    const int chosen_row = std::string(c.chosen) == "YES" ? 19 : 21;
    // YES is on row 19 and NO on row 21. They add up to 40, so 40 - chosen_row is the other entry,
    // which must carry the ordinary colours.
    EXPECT_EQ(attrs.Attr(chosen_row, 37), AttributeOf(0, 7)) << c.week;
    EXPECT_EQ(attrs.Attr(40 - chosen_row, 37), AttributeOf(7, 0)) << c.week;
  }
}

TEST_F(WeekSetupTest, YesWithoutThePreviousSeasonFileIsFatal) {
  // The season made in SetUp includes this file, so it has to be removed before the run. The last
  // Enter then takes YES, the opening choice in week 1.
  std::remove(dir.PathOf(season::kPreviousFile).c_str());
  auto run = RunScript(dir.path(), std::string(kConfirmDefaults) + "keys Enter\nkeys Enter\n" + kQuit, On(1990, 9, 4));

  EXPECT_EQ(run.exit_code, 0);
  // The expected screen is blank apart from row 16, index 15 here. Comparing all 25 rows proves
  // that nothing of the question or the screens before it remains.
  std::vector<std::string> rows(25, "");
  rows[15] = "                   ERROR: File \"1989FOOT.DAT\" Is Not Found";
  const auto& final_screen = run.Final();
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(final_screen.Region(row, 1, row, 80), rows[static_cast<std::size_t>(row - 1)]) << "row " << row;
  }
  EXPECT_EQ(final_screen.cursor_row, 24);
  // The date was confirmed before the question: that write stays.
  EXPECT_EQ(run.Count("write"), 1);
}

TEST_F(WeekSetupTest, NoWithoutThePreviousSeasonFileGoesOnToTheMenu) {
  // The file is missing here too, but Esc moves the choice from YES to NO, and with NO the run
  // goes on without it.
  std::remove(dir.PathOf(season::kPreviousFile).c_str());
  auto run =
      RunScript(dir.path(), std::string(kConfirmDefaults) + "keys Enter\nkeys Esc Enter\nscreen # menu\n" + kQuit,
                On(1990, 9, 4));
  EXPECT_EQ(run.Screen("menu").Span(4, 31, 25), "   Data Entry Section    ");
  EXPECT_EQ(run.exit_code, 0);
}

// --- the stored week's state and the main menu -------------------------------

TEST_F(WeekSetupTest, PassWeekSetupReachesTheMenuWithoutABeep) {
  struct Case {
    pc::Date today;
    int week;
  } const cases[] = {{{1990, 9, 4}, 1}, {{1990, 12, 30}, 17}, {{1991, 1, 6}, 18}, {{2026, 12, 22}, 22}};
  // PassWeekSetup takes the week because the questions depend on it. The four cases cover a
  // question opening on YES, one opening on NO, and two weeks without it. An Enter too many would
  // reach the menu and beep there, which the beep count would catch.
  for (const auto& c : cases) {
    auto run = RunScript(dir.path(), scenario::PassWeekSetup(c.week) + "screen # menu\n" + kQuit,
                         On(c.today.year, c.today.month, c.today.day));
    ASSERT_EQ(run.screens.size(), 2u) << c.week;
    EXPECT_EQ(run.Screen("menu").Span(4, 31, 25), "   Data Entry Section    ") << c.week;
    EXPECT_EQ(run.Count("beep"), 0) << c.week;
    EXPECT_EQ(run.exit_code, 0) << c.week;
  }
}

TEST_F(WeekSetupTest, TheStoredWeeksStateGreysTheMenu) {
  // The second value in the settings is the stored week. Its unreviewed games open both the run
  // and the review if it is today's week, and only the review if it is earlier. In the last case
  // the stored week 17 lies after today's week 1, so its waiting game is ignored as belonging to a
  // finished season.
  struct Case {
    const char* what;
    std::string settings;
    std::vector<StoredGame> games;
    pc::Date today;
    bool run_grey, review_grey;
    // clang-format off
  } const cases[] = {
      {"nothing waits", season::WeekSettingsText(0, 1, 0), {}, {1990, 9, 4}, true, true},
      {"unreviewed games of this week", season::WeekSettingsText(0, 1, 0), {{5, "N", 20}, {1, "Y"}}, {1990, 9, 4}, false, false},
      {"unreviewed games of an earlier week", season::WeekSettingsText(0, 1, 0), {{5, "N", 20}}, {1990, 9, 16}, true, false},
      {"week 1 of a new season", season::WeekSettingsText(0, 17, 0), {{4, "N"}}, {1990, 9, 4}, true, true},
  };
  // clang-format on
  for (const auto& c : cases) {
    // Rewrites the settings and every game, so no case inherits games from the one before.
    StoreWeek(c.settings, c.games);
    auto run = RunScript(dir.path(), std::string(kConfirmDefaults) + "keys Enter\nkeys Enter\nattrs # menu\n" + kQuit,
                         On(c.today.year, c.today.month, c.today.day));
    ASSERT_EQ(run.attrs.size(), 1u) << c.what;
    const auto& attrs = run.Attrs("menu");
    const std::uint8_t label = AttributeOf(7, 1);
    // The first two entries stay open in every case here. Only the run on row 14 and the review on
    // row 19 depend on the stored week.
    EXPECT_EQ(attrs.Attr(4, 34), label) << c.what;
    EXPECT_EQ(attrs.Attr(9, 32), label) << c.what;
    EXPECT_EQ(attrs.Attr(14, 34), c.run_grey ? kGrey : label) << c.what;
    // A second cell further along the row checks that the greying reaches beyond the start of the
    // label.
    EXPECT_EQ(attrs.Attr(14, 53), c.run_grey ? kGrey : label) << c.what;
    EXPECT_EQ(attrs.Attr(19, 34), c.review_grey ? kGrey : label) << c.what;
    EXPECT_EQ(attrs.Attr(19, 51), c.review_grey ? kGrey : label) << c.what;
  }
}

TEST_F(WeekSetupTest, TheMenuOpensOnlyTheSectionsTheStoredWeeksStateAllows) {
  // `beeping` is pasted into the script as a list of key names separated by blanks, and the same
  // string is later split to count the expected beeps.
  struct Case {
    const char* what;
    std::vector<StoredGame> games;
    pc::Date today;
    const char* beeping;  // keys answered with a beep, the menu staying
    const char* opening;  // the key that leaves the menu
    const char* title;    // the title of the card it opens
    // clang-format off
  } const cases[] = {
      {"nothing waits", {}, {1990, 9, 4}, "F3 F4 F5 F9 x Enter Esc Tab", "F1", "       Data Entry Section       "},
      {"unreviewed games of this week", {{5, "N", 20}}, {1990, 9, 4}, "F5 1", "F3", "      Run This Weeks Games      "},
      {"unreviewed games of an earlier week", {{5, "N", 20}}, {1990, 9, 16}, "F3", "F4", "       The Week In Review       "},
      {"the game selection", {}, {1990, 9, 4}, "Down", "F2", "     Game Selection Section     "},
  };
  // clang-format on
  for (const auto& c : cases) {
    StoreWeek(season::WeekSettingsText(0, 1, 0), c.games);
    auto run = RunScript(dir.path(),
                         std::string(kConfirmDefaults) + "keys Enter\nkeys Enter\nscreen # menu\nkeys " + c.beeping +
                             "\nscreen # after the refused keys\nkeys " + c.opening + "\nscreen # card\n" + kQuit,
                         On(c.today.year, c.today.month, c.today.day));
    ASSERT_EQ(run.screens.size(), 4u) << c.what;
    // One beep is expected for each refused key, so the first case needs eight. Counting the words
    // keeps the expectation right when a case gains or loses a key.
    int keys = 0;
    std::istringstream words(c.beeping);
    for (std::string word; words >> word;) ++keys;
    EXPECT_EQ(run.Count("beep"), keys) << c.what;
    // Compares the characters only. The colours are covered by the test before this one.
    EXPECT_EQ(run.Screen("after the refused keys").Text(), run.Screen("menu").Text())
        << c.what << ": the menu stays as it was";
    EXPECT_EQ(run.Screen("card").Span(7, 23, 32), c.title) << c.what;
  }
}

TEST_F(WeekSetupTest, Week22AnswersOnlyTheReview) {
  // Week 21 still has an unreviewed game when today is already past the season, so there is
  // something left to review.
  StoreWeek(season::WeekSettingsText(0, 21, 0), {{4, "N"}});
  // A single Enter follows the confirmation, for the vig, because week 22 skips the
  // previous-season question. F1, F2 and F3 then reach the menu itself.
  auto run = RunScript(dir.path(),
                       std::string(kConfirmDefaults) +
                           "keys Enter\nkeys F1 F2 F3\nattrs # menu\nscreen # menu\nkeys F4\n"
                           "screen # review\n" +
                           kQuit,
                       On(2026, 12, 22));

  EXPECT_EQ(run.Count("beep"), 3);
  ASSERT_EQ(run.attrs.size(), 1u);
  const auto& attrs = run.Attrs("menu");
  EXPECT_EQ(attrs.Attr(4, 34), kGrey);
  EXPECT_EQ(attrs.Attr(9, 32), kGrey);
  EXPECT_EQ(attrs.Attr(14, 34), kGrey);
  EXPECT_EQ(attrs.Attr(19, 34), AttributeOf(7, 1));  // state 2: the review stays open
  EXPECT_EQ(run.Screen("menu").Span(19, 31, 25), "   The Week In Review    ");
  // F4 leaves the menu for the review, without a beep.
  ASSERT_GE(run.screens.size(), 2u);
  // Checks only that the menu's first entry is gone from its place, not what the review shows.
  EXPECT_NE(run.Screen("review").Span(4, 31, 25), "   Data Entry Section    ");
  // The count covers the whole run, so staying at 3 means that neither F4 nor the keys that quit
  // added a beep.
  EXPECT_EQ(run.Count("beep"), 3);
}

}  // namespace
