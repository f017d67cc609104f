/*
 * Draws the review's statistics panel as text at fixed rows and columns and runs the two prompts
 * below it. DrawStatsPanel puts down labels, boxes and values; RefreshStatsPanel later overwrites
 * the values alone, so the columns in the two must agree. Both recompute the caller's Rates first,
 * while the prompts only read them, so a Tab redraws the left half from the rates last worked out.
 * The left half shows rates or money according to stats_mode.
 */
#include "review/stats_panel.h"

#include <string>

#include "review/formats.h"
#include "services/number_text.h"
#include "services/screen.h"
#include "ui/widgets.h"

namespace review {

namespace colour = services::colour;

namespace {

using services::NumberField;
using services::NumberText;
using services::PrintAt;

constexpr int kLabel = colour::kGrey;   // labels, on blue
constexpr int kValue = colour::kWhite;  // values, on blue
constexpr int kBlue = colour::kBlue;

// A printed number whose last digit stands in column `last_digit_col`.
void NumberEndingAt(pc::VirtualPc& pc, int row, int last_digit_col, float value) {
  // The start column moves left as the number gets longer: with last_digit_col 28, a text of one
  // character starts at column 28 and one of two at column 27. That keeps the right edge fixed
  // inside the box.
  const int length = static_cast<int>(NumberText(value).size());
  PrintAt(pc, row, last_digit_col + 1 - length, NumberField(value), kValue, kBlue);
}

void Counters(pc::VirtualPc& pc, const WeekFigures& figures) {
  NumberEndingAt(pc, 17, 28, static_cast<float>(figures.BetsWon));
  NumberEndingAt(pc, 17, 38, static_cast<float>(figures.BetsDecided));
  NumberEndingAt(pc, 17, 66, static_cast<float>(figures.PicksWon));
  NumberEndingAt(pc, 17, 76, static_cast<float>(figures.PicksDecided));
}

// The left half of rows 19 and 21: the user's rates (mode 1) or money.
// The money texts end in blanks that wipe the longer rate texts.
void LeftHalf(pc::VirtualPc& pc, const PanelWeek& week, const WeekFigures& figures, const Rates& rates) {
  const bool this_week = week.this_week;
  // The labels for this week and last week are equally long, so one value column serves both: 21
  // characters from column 6 put the rate at 27, and 15 put the money at 21. RefreshStatsPanel
  // writes to the same columns.
  if (week.stats_mode == 1) {
    PrintAt(pc, 19, 6, std::string("Player ") + (this_week ? "This Week % : " : "Last Week % : "), kLabel, kBlue);
    PrintAt(pc, 19, 27, FormatRate(ShownWeekRate(rates.BetRateWeek)) + " %", kValue, kBlue);
    PrintAt(pc, 21, 6, "Player Year To Date % : ", kLabel, kBlue);
    PrintAt(pc, 21, 30, FormatRate(rates.BetRateYear) + " %", kValue, kBlue);
  } else {
    PrintAt(pc, 19, 6, std::string("P/L ") + (this_week ? "This Week: " : "Last Week: "), kLabel, kBlue);
    PrintAt(pc, 19, 21, FormatMoney(week.money) + "  ", kValue, kBlue);
    PrintAt(pc, 21, 6, "P/L YTD: ", kLabel, kBlue);
    PrintAt(pc, 21, 15, FormatMoney(YearMoney(figures, week.money)) + std::string(11, ' '), kValue, kBlue);
  }
  services::Color(pc, kLabel, kBlue);
}

void SwitchStatistics(pc::VirtualPc& pc, PanelWeek& week, const WeekFigures& figures, const Rates& rates) {
  auto& mode = week.stats_mode;
  // Any mode but 1 counts as money, so a Tab from such a value gives 1 and the next one gives 0.
  mode = mode == 1 ? 0 : 1;
  // The key line names the other kind, the one Tab would show next.
  PrintAt(pc, 25, 38, mode == 1 ? "$" : "%", kLabel, kBlue);
  LeftHalf(pc, week, figures, rates);
}

// The key line and the blinking default of both prompts.
void DrawPrompt(pc::VirtualPc& pc, int stats_mode, int choice_col, const char* key, const char* meaning) {
  services::ShowCursor(pc, false);
  ui::DrawKeyLine(
      pc, 25,
      {{32, " Tab ", stats_mode == 1 ? " $ Statistics " : " % Statistics "}, {52, key, meaning}, {67, "F10", " Quit "}},
      kLabel, kBlue);
  // The text is 25 characters long, so the key's leading blank falls on choice_col + 25 and its
  // letter on choice_col + 26. With 26 that is column 52, where NextGamePrompt echoes the N.
  PrintAt(pc, 23, choice_col, "Please enter your choice ", kValue, kBlue);
  services::Color(pc, colour::kBlink + colour::kBlack, colour::kGrey);
  services::Print(pc, key);
  // The print position goes back onto the letter.
  services::Locate(pc, 23, choice_col + 26);
}

}  // namespace

void RecomputeRates(const WeekFigures& figures, Rates& rates) {
  if (figures.PicksDecided > 0) {
    // The casts make this a float division, so 3 of 4 gives 0.75. It stays a fraction until
    // ShownWeekRate is applied for display.
    rates.PickRateWeek = static_cast<float>(figures.PicksWon) / static_cast<float>(figures.PicksDecided);
  }
  if (figures.BetsDecided > 0) {
    rates.BetRateWeek = static_cast<float>(figures.BetsWon) / static_cast<float>(figures.BetsDecided);
  }
  // The week's counters are added to the year's, so the year figures passed in must not hold this
  // week yet. With 22 of 40 bets won before and 3 of 5 this week, YearRate gets 25 of 45; a year
  // that already included the week would count it twice.
  const float bets = figures.year.YearBets + static_cast<float>(figures.BetsDecided);
  if (bets > 0) rates.BetRateYear = YearRate(figures.YearBetsWon + static_cast<float>(figures.BetsWon), bets);
  const float picks = figures.year.YearPicks + static_cast<float>(figures.PicksDecided);
  if (picks > 0) rates.PickRateYear = YearRate(figures.year.YearPicksWon + static_cast<float>(figures.PicksWon), picks);
}

void DrawStatsPanel(pc::VirtualPc& pc, const PanelWeek& week, const WeekFigures& figures, Rates& rates) {
  RecomputeRates(figures, rates);

  PrintAt(pc, 15, 6, "Games Bet: ", kLabel, kBlue);
  NumberEndingAt(pc, 15, 20, static_cast<float>(week.bets));
  PrintAt(pc, 15, 22, "   Stake: ", kLabel, kBlue);
  // Print goes on where the label ended, so nothing may be printed between the two.
  services::Color(pc, kValue, kBlue);
  services::Print(pc, "$" + NumberField(week.stake));
  PrintAt(pc, 15, 44, "Picks: ", kLabel, kBlue);
  NumberEndingAt(pc, 15, 54, static_cast<float>(week.picks));
  PrintAt(pc, 15, 56, "   Games Reviewed: ", kLabel, kBlue);
  services::Color(pc, kValue, kBlue);
  services::Print(pc, NumberField(static_cast<float>(week.reviewed)));

  // The eight blanks before "of" span columns 24 to 31 and leave room for the box at 25 to 30. The
  // right-hand text does the same 38 columns further on.
  PrintAt(pc, 17, 6, "# Of Correct Bets:        of ", kLabel, kBlue);
  PrintAt(pc, 17, 44, "ZTL Correct Picks:        of", kLabel, kBlue);
  Counters(pc, figures);

  // The boxes come after the texts beside them: their sides stand on the
  // blanks at the texts' edges.
  services::DrawBox(pc, {14, 17, 16, 22}, services::BoxStyle::kSingle, services::attr::kGreyOnBlue);
  services::DrawBox(pc, {14, 51, 16, 56}, services::BoxStyle::kSingle, services::attr::kGreyOnBlue);
  services::DrawBox(pc, {16, 25, 18, 30}, services::BoxStyle::kSingle, services::attr::kGreyOnBlue);
  services::DrawBox(pc, {16, 35, 18, 40}, services::BoxStyle::kSingle, services::attr::kGreyOnBlue);
  services::DrawBox(pc, {16, 63, 18, 68}, services::BoxStyle::kSingle, services::attr::kGreyOnBlue);
  services::DrawBox(pc, {16, 73, 18, 78}, services::BoxStyle::kSingle, services::attr::kGreyOnBlue);

  PrintAt(pc, 19, 44, std::string("ZTL ") + (week.this_week ? "This Week % : " : "Last Week % : "), kLabel, kBlue);
  PrintAt(pc, 19, 62, FormatRate(ShownWeekRate(rates.PickRateWeek)) + " %", kValue, kBlue);
  PrintAt(pc, 21, 44, "ZTL Year To Date % :  ", kLabel, kBlue);
  PrintAt(pc, 21, 66, FormatRate(rates.PickRateYear) + " %", kValue, kBlue);
  LeftHalf(pc, week, figures, rates);
}

// Needs the labels and boxes of DrawStatsPanel on the screen already. The bet and pick counts and
// the stake stay as first drawn.
void RefreshStatsPanel(pc::VirtualPc& pc, const PanelWeek& week, const WeekFigures& figures, Rates& rates) {
  RecomputeRates(figures, rates);

  // One column left of the first display: the number's leading blank
  // lands on the label's last blank.
  PrintAt(pc, 15, 74, NumberField(static_cast<float>(week.reviewed)), kValue, kBlue);
  Counters(pc, figures);
  // The two blanks after the sign wipe what a longer rate printed earlier would leave behind.
  PrintAt(pc, 19, 62, FormatRate(ShownWeekRate(rates.PickRateWeek)) + " %  ", kValue, kBlue);
  PrintAt(pc, 21, 66, FormatRate(rates.PickRateYear) + " %  ", kValue, kBlue);
  if (week.stats_mode == 1) {
    PrintAt(pc, 19, 27, FormatRate(ShownWeekRate(rates.BetRateWeek)) + " %", kValue, kBlue);
    PrintAt(pc, 21, 30, FormatRate(rates.BetRateYear) + " %", kValue, kBlue);
  } else {
    PrintAt(pc, 19, 21, FormatMoney(week.money), kValue, kBlue);
    PrintAt(pc, 21, 15, FormatMoney(YearMoney(figures, week.money)), kValue, kBlue);
  }
  services::Color(pc, kLabel, kBlue);

  // The tie marks are added here but not wiped when the count is 0. The notes start at columns 6
  // to 8, left of column 26 where ReviewWeek's clearing between games begins, so they stay up for
  // the next game.
  if (figures.WeekBetTies != 0) {
    PrintAt(pc, 16, 41, "*", colour::kBlink + kValue, kBlue);
    PrintAt(pc, 24, 7, "*", kValue, kBlue);
    PrintAt(pc, 24, 8, " Plus" + NumberField(static_cast<float>(figures.WeekBetTies)) + "Tie (s)", kLabel, kBlue);
  }
  if (figures.WeekPickTies != 0) {
    PrintAt(pc, 16, 79, "**", colour::kBlink + kValue, kBlue);
    PrintAt(pc, 25, 6, "**", kValue, kBlue);
    PrintAt(pc, 25, 8, " Plus" + NumberField(static_cast<float>(figures.WeekPickTies)) + "Tie (s)", kLabel, kBlue);
  }
}

// The week is taken by value, so Tab changes a copy and the new mode reaches the caller only
// through the return value. A caller that drops it shows the old kind again at the next refresh.
int NextGamePrompt(pc::VirtualPc& pc, PanelWeek week, const WeekFigures& figures, const Rates& rates) {
  DrawPrompt(pc, week.stats_mode, 26, " N ", " Next Game ");
  for (;;) {
    const pc::Key key = pc.WaitKey();
    if (key.IsLetter('N')) {
      // Only N is echoed, in the case it was typed; P and Enter return without touching the
      // prompt.
      PrintAt(pc, 23, 52, std::string(1, static_cast<char>(key.ch)), colour::kBlink + colour::kBlack, colour::kGrey);
      return week.stats_mode;
    }
    if (key.IsLetter('P') || key.Is(pc::keys::kEnter)) return week.stats_mode;
    if (key.Is(pc::keys::kTab)) {
      SwitchStatistics(pc, week, figures, rates);
      continue;
    }
    pc.Beep();
  }
}

int MainMenuPrompt(pc::VirtualPc& pc, PanelWeek week, const WeekFigures& figures, const Rates& rates) {
  DrawPrompt(pc, week.stats_mode, 16, " M ", " Main Menu ");
  for (;;) {
    const pc::Key key = pc.WaitKey();
    if (key.IsLetter('M') || key.Is(pc::keys::kEnter)) return week.stats_mode;
    if (key.Is(pc::keys::kTab)) {
      SwitchStatistics(pc, week, figures, rates);
      continue;
    }
    pc.Beep();
  }
}

}  // namespace review
