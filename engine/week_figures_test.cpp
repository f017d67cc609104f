/*
 * Checks the week's figures along their whole path: stored text to tally and back, settled games
 * into the tally, and the tally into the year. The CountSettlement cases take their results from
 * the real Settle, so a change to its outcome table can fail them too. The CloseWeek cases start
 * from one fixed set of year figures, and their expected values are totals, not increases.
 */
#include "engine/week_figures.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(WeekCountsText, TwoCharactersForEachCounterInTheirStoredOrder) {
  struct Case {
    int picks_won, bets_won, bets_decided, picks_decided;
    const char* text;
  };
  // The last row fills both characters of each counter, leaving no blanks between them, so
  // position alone tells the counters apart.
  for (const Case& c : {Case{3, 12, 14, 5, " 31214 5"}, Case{0, 0, 0, 0, " 0 0 0 0"}, Case{2, 1, 3, 2, " 2 1 3 2"},
                        Case{14, 10, 14, 13, "14101413"}}) {
    // The tie fields stay 0 because WeekCounts has no place for them.
    WeekTally tally;
    tally.PicksWon = c.picks_won;
    tally.BetsWon = c.bets_won;
    tally.BetsDecided = c.bets_decided;
    tally.PicksDecided = c.picks_decided;
    EXPECT_EQ(WeekCountsText(tally), c.text);
    // Read back, the text gives the same counters.
    season::WeekRecord week;
    week.WeekCounts = c.text;
    const WeekTally back = ReadWeekTally(week);
    EXPECT_EQ(back.PicksWon, c.picks_won);
    EXPECT_EQ(back.BetsWon, c.bets_won);
    EXPECT_EQ(back.BetsDecided, c.bets_decided);
    EXPECT_EQ(back.PicksDecided, c.picks_decided);
  }
}

TEST(ReadWeekTally, ReadsEachCountAsValAndTheTiesAsWholeNumbers) {
  season::WeekRecord week;
  week.WeekCounts = "1x 2";  // "1x", " 2", then nothing: blanks
  week.WeekBetTies = 2;
  week.WeekPickTies = 3.5f;
  // Reading "1x" stops at the x and gives 1, the two blank pairs give 0, and the cast to int cuts
  // 3.5 ties to 3.
  const WeekTally tally = ReadWeekTally(week);
  EXPECT_EQ(tally.PicksWon, 1);
  EXPECT_EQ(tally.BetsWon, 2);
  EXPECT_EQ(tally.BetsDecided, 0);
  EXPECT_EQ(tally.PicksDecided, 0);
  EXPECT_EQ(tally.WeekBetTies, 2);
  EXPECT_EQ(tally.WeekPickTies, 3);
}

// The trace text shows these as the numbers 0, 1 and 2.
enum Cover { kHome, kVisitor, kTie };

// A settled game counted by its code, the home team covering, the visitor
// covering or a tie at a home line of 0.
TEST(CountSettlement, EveryCodeCountsItsBetAndItsPlay) {
  struct Case {
    int code;
    Cover cover;
    int bets_won, picks_won, bets_decided, picks_decided, bet_ties, pick_ties;
  };
  // Each row lists increases, not totals. Code 1 stays at zero even for a tie, as it holds neither
  // a bet nor a play to count.
  const Case cases[] = {
      {1, kHome, 0, 0, 0, 0, 0, 0}, {1, kVisitor, 0, 0, 0, 0, 0, 0}, {1, kTie, 0, 0, 0, 0, 0, 0},
      {2, kHome, 1, 0, 1, 0, 0, 0}, {2, kVisitor, 0, 0, 1, 0, 0, 0}, {2, kTie, 0, 0, 0, 0, 1, 0},
      {3, kHome, 0, 0, 1, 0, 0, 0}, {3, kVisitor, 1, 0, 1, 0, 0, 0}, {3, kTie, 0, 0, 0, 0, 1, 0},
      {4, kHome, 0, 1, 0, 1, 0, 0}, {4, kVisitor, 0, 0, 0, 1, 0, 0}, {4, kTie, 0, 0, 0, 0, 0, 1},
      {5, kHome, 1, 1, 1, 1, 0, 0}, {5, kVisitor, 0, 0, 1, 1, 0, 0}, {5, kTie, 0, 0, 0, 0, 1, 1},
      {6, kHome, 0, 1, 1, 1, 0, 0}, {6, kVisitor, 1, 0, 1, 1, 0, 0}, {6, kTie, 0, 0, 0, 0, 1, 1},
      {7, kHome, 0, 0, 0, 1, 0, 0}, {7, kVisitor, 0, 1, 0, 1, 0, 0}, {7, kTie, 0, 0, 0, 0, 0, 1},
      {8, kHome, 1, 0, 1, 1, 0, 0}, {8, kVisitor, 0, 1, 1, 1, 0, 0}, {8, kTie, 0, 0, 0, 0, 1, 1},
      {9, kHome, 0, 0, 1, 1, 0, 0}, {9, kVisitor, 1, 1, 1, 1, 0, 0}, {9, kTie, 0, 0, 0, 0, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("code " + std::to_string(c.code) + " cover " + std::to_string(c.cover));
    // At a line of 0 the margins are 10, -10 and 0.
    const int home = c.cover == kHome ? 20 : (c.cover == kVisitor ? 10 : 14);
    const int visitor = c.cover == kHome ? 10 : (c.cover == kVisitor ? 20 : 14);
    // Counted onto figures already there: only this game's counts move.
    WeekTally tally{1, 2, 3, 4, 5, 6};
    // The code is passed twice because a tied Settlement doesn't tell whether a bet, a play or
    // both were tied; CountSettlement learns that from the PlayCode.
    CountSettlement(tally, PlayCode(c.code), Settle(c.code, home, visitor, 0, 0.1f, 100));
    EXPECT_EQ(tally.PicksWon, 1 + c.picks_won);
    EXPECT_EQ(tally.BetsWon, 2 + c.bets_won);
    EXPECT_EQ(tally.BetsDecided, 3 + c.bets_decided);
    EXPECT_EQ(tally.PicksDecided, 4 + c.picks_decided);
    EXPECT_EQ(tally.WeekBetTies, 5 + c.bet_ties);
    EXPECT_EQ(tally.WeekPickTies, 6 + c.pick_ties);
  }
}

TEST(CloseWeek, FoldsTheWeekIntoTheYearFigures) {
  struct Case {
    WeekTally tally;
    int bets, picks;
    float week_pl;
    // Then the year: YearPL, YearBetsWon, YearBets, YearBetTies, YearPickTies, YearPicksWon, YearPicks.
    float year[7];
  };
  // First row traced: the 5 bets are 4 decided and 1 tie, the 7 picks 5 decided and 2 ties. The
  // year goes from 250 to 190 in money, 7 to 9 bets won, 9 to 14 bets, 6 to 9 picks won and 10 to
  // 17 picks.
  const Case cases[] = {
      // PicksWon 3, BetsWon 2, BetsDecided 4, PicksDecided 5, ties 1 and 2.
      {{3, 2, 4, 5, 1, 2}, 5, 7, -60, {190, 9, 14, 2, 2, 9, 17}},
      // A week of nothing moves nothing.
      {{}, 0, 0, 0, {250, 7, 9, 1, 0, 6, 10}},
      // A week's money in singles: 0.1 + 250 rounds as a single does.
      {{0, 1, 1, 0, 0, 0}, 1, 0, 0.1f, {250.1f, 8, 10, 1, 0, 6, 10}},
  };
  for (const Case& c : cases) {
    // Built anew for each case, since CloseWeek adds to it in place.
    YearFigures year;
    year.YearPL = 250;
    year.YearBetsWon = 7;
    // In field order: YearBets, YearBetTies, YearPickTies, YearPicksWon, YearPicks.
    year.year = {9, 1, 0, 6, 10};
    CloseWeek(c.tally, c.bets, c.picks, c.week_pl, year);
    // EXPECT_EQ compares floats exactly, so the third row passes only if the sum is the very float
    // written as 250.1f.
    EXPECT_EQ(year.YearPL, c.year[0]);
    EXPECT_EQ(year.YearBetsWon, c.year[1]);
    EXPECT_EQ(year.year.YearBets, c.year[2]);
    EXPECT_EQ(year.year.YearBetTies, c.year[3]);
    EXPECT_EQ(year.year.YearPickTies, c.year[4]);
    EXPECT_EQ(year.year.YearPicksWon, c.year[5]);
    EXPECT_EQ(year.year.YearPicks, c.year[6]);
  }
}

}  // namespace
}  // namespace engine
