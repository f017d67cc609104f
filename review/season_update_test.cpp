/*
 * Checks that the four week counters become one eight-character text, each right-aligned in two
 * columns without separators.
 */
#include "review/season_update.h"

#include <gtest/gtest.h>

namespace review {
namespace {

TEST(WeekCountsText, TwoCharactersForEachCounterInTheirStoredOrder) {
  struct Case {
    int picks_won, bets_won, bets_decided, picks_decided;
    const char* text;
  };
  // In the first row 3, 12, 14 and 5 become " 3", "12", "14" and " 5".
  for (const Case& c : {Case{3, 12, 14, 5, " 31214 5"}, Case{0, 0, 0, 0, " 0 0 0 0"}, Case{2, 1, 3, 2, " 2 1 3 2"},
                        Case{14, 10, 14, 13, "14101413"}}) {
    WeekFigures figures;
    figures.PicksWon = c.picks_won;
    figures.BetsWon = c.bets_won;
    figures.BetsDecided = c.bets_decided;
    figures.PicksDecided = c.picks_decided;
    EXPECT_EQ(WeekCountsText(figures), c.text);
  }
}

}  // namespace
}  // namespace review
