/*
 * Checks RecomputeRates on figures filled in by hand, without drawing a panel. The week rates are
 * fractions, so they pass through ShownWeekRate and FormatRate and are compared as text; the year
 * rates are already percentages and are compared as numbers.
 */
#include "review/stats_panel.h"

#include <gtest/gtest.h>

#include "review/formats.h"

namespace review {
namespace {

std::string ShownWeek(float fraction) { return FormatRate(ShownWeekRate(fraction)); }

TEST(PanelRates, WeekRatesAreFractionsShownCutToOneDecimal) {
  struct Case {
    int won, decided;
    const char* shown;
  };
  // 2 of 3 is 66.67 percent and must show as 66.6, so rounding instead of cutting fails here. 3 of
  // 3 fills the five characters that the other cases pad with a blank.
  for (const Case& c : {Case{2, 3, " 66.6"}, Case{1, 3, " 33.3"}, Case{3, 3, "100.0"}, Case{7, 10, " 70.0"}}) {
    WeekFigures figures;
    figures.PicksWon = figures.BetsWon = c.won;
    figures.PicksDecided = figures.BetsDecided = c.decided;
    Rates rates;
    RecomputeRates(figures, rates);
    EXPECT_EQ(ShownWeek(rates.PickRateWeek), c.shown) << c.won << " of " << c.decided;
    EXPECT_EQ(ShownWeek(rates.BetRateWeek), c.shown) << c.won << " of " << c.decided;
  }
}

TEST(PanelRates, YearRatesCountTheClosedWeeksAndTheSettledGamesOfThisWeek) {
  // The bet rate is (5 + 1) / (9 + 3), and the pick rate is (6 + 2) / (10 + 3) = 61.54 percent.
  WeekFigures figures;
  figures.YearBetsWon = 5;
  figures.year.YearBets = 9;
  figures.BetsWon = 1;
  figures.BetsDecided = 3;
  figures.year.YearPicksWon = 6;
  figures.year.YearPicks = 10;
  figures.PicksWon = 2;
  figures.PicksDecided = 3;
  Rates rates;
  RecomputeRates(figures, rates);
  EXPECT_FLOAT_EQ(rates.BetRateYear, 50.0f);   // 6 of 12
  EXPECT_FLOAT_EQ(rates.PickRateYear, 61.5f);  // 8 of 13, cut
}

// A week of only ties decides nothing: each rate keeps the value it had,
// here from an earlier refresh, and a first display shows 0.
TEST(PanelRates, ARateWithNothingDecidedKeepsItsValue) {
  WeekFigures figures;
  // Only tie counts are set, so all four denominators must come out as 0.
  figures.WeekBetTies = 2;
  figures.WeekPickTies = 3;
  Rates rates;
  rates.PickRateWeek = 0.5f;
  rates.BetRateWeek = 0.25f;
  rates.BetRateYear = 40;
  rates.PickRateYear = 60;
  RecomputeRates(figures, rates);
  EXPECT_EQ(rates.PickRateWeek, 0.5f);
  EXPECT_EQ(rates.BetRateWeek, 0.25f);
  EXPECT_EQ(rates.BetRateYear, 40.0f);
  EXPECT_EQ(rates.PickRateYear, 60.0f);

  Rates fresh;
  RecomputeRates(figures, fresh);
  EXPECT_EQ(ShownWeek(fresh.PickRateWeek), "  0.0");
  EXPECT_EQ(FormatRate(fresh.PickRateYear), "  0.0");
}

}  // namespace
}  // namespace review
