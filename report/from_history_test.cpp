/*
 * Builds a small season by hand and checks the page figures made from it. Game gives an open row,
 * Settled fills in a result, and TwoWeeks joins them into four rows: settled with predictions,
 * settled without, settled with an unknown result, and open. The expected records follow from
 * those rows, so a change in TwoWeeks touches the first two tests.
 */
#include "report/from_history.h"

#include <gtest/gtest.h>

#include "report/text.h"

namespace report {
namespace {

using history::Outcome;
using history::Side;

history::GameRow Game(int week, int game, const char* visitor, const char* home, double line) {
  history::GameRow row;
  row.week = week;
  row.game = game;
  row.visitor_name = visitor;
  row.home_name = home;
  row.home_line = line;
  row.vig_percent = 10;
  return row;
}

// Takes the row by value and returns the changed copy, so it can wrap a call of Game. The outcomes
// are stored as given and not checked against the scores; the caller must keep them consistent.
history::GameRow Settled(history::GameRow row, int visitor_score, int home_score, Side play, Outcome play_result,
                         Side bet, Outcome bet_result, double money) {
  row.settled = true;
  row.visitor_score = visitor_score;
  row.home_score = home_score;
  row.play = play;
  row.play_result = play_result;
  row.bet = bet;
  row.stake = bet == Side::kNone ? 0 : 100;
  row.bet_result = bet_result;
  row.money = money;
  return row;
}

std::vector<history::GameRow> TwoWeeks() {
  history::GameRow rebuilt = Game(1, 3, "JETS", "BILLS", 7);
  rebuilt.settled = true;  // settled, but only FOOTBALL.DAT's totals know how
  history::GameRow open = Game(2, 1, "BEARS", "LIONS", 2);
  // The other rows have 10, so a page vig of 0 can only come from this last row.
  open.vig_percent = 0;
  // BEARS 17 at GIANTS 24, GIANTS -3: the home team covers by 4.
  history::GameRow predicted =
      Settled(Game(1, 1, "BEARS", "GIANTS", -3), 17, 24, Side::kHome, Outcome::kWon, Side::kHome, Outcome::kWon, 100);
  // The visitor's score comes first in each pair, so the home margins are 27 - 20 = 7 and 23 - 21
  // = 2.
  predicted.predicted = history::PredictedScores{20, 27, 21, 23};
  return {
      predicted,
      // RAMS 20 at SAINTS 10, SAINTS +7: the visitor covers by 3.
      Settled(Game(1, 2, "RAMS", "SAINTS", 7), 20, 10, Side::kHome, Outcome::kLost, Side::kNone, Outcome::kNone, 0),
      rebuilt,
      open,
  };
}

TEST(SeasonFigures, OnlyGamesSettledWithKnownResultsCount) {
  const SeasonPage page = SeasonFigures(TwoWeeks(), "/tmp/season");
  // Week 2 has only an open game, so it gets no figures, though the source text still counts it
  // among the saved weeks.
  ASSERT_EQ(page.weeks.size(), 1u);
  EXPECT_EQ(page.weeks[0].week, 1);
  EXPECT_EQ(RecordText(page.weeks[0].plays), "1-1-0");
  // The second game had no bet, and its kNone result must not add to the record.
  EXPECT_EQ(RecordText(page.weeks[0].bets), "1-0-0");
  EXPECT_EQ(page.weeks[0].pl, 100);
  EXPECT_EQ(page.games.size(), 4u);
  EXPECT_EQ(page.games[3].play_result, engine::Outcome::kNone);
  EXPECT_FALSE(page.games[3].home_score.has_value());
  EXPECT_EQ(page.source,
            "From HISTORY.DB in /tmp/season: 4 games saved in 2 weeks, 3 settled. 1 settled game is left out of "
            "the figures: only FOOTBALL.DAT's year totals hold its result.");
  EXPECT_EQ(page.vig, 0);  // the last week saved
  // Only the game whose predictions the history kept has margins.
  ASSERT_EQ(page.methods.size(), 2u);
  ASSERT_EQ(page.methods[0].games.size(), 1u);
  EXPECT_EQ(page.methods[0].games[0].predicted, 7);
  EXPECT_EQ(page.methods[0].games[0].real, 7);
  EXPECT_EQ(page.methods[1].games[0].predicted, 2);
}

// BEARS also have an open game in week 2; it must not count, so each team stands at one game.
TEST(SeasonFigures, EachTeamHasItsCoverPlaysAndBets) {
  const SeasonPage page = SeasonFigures(TwoWeeks(), "/tmp/season");
  const struct {
    const char* name;
    const char* ats;
    const char* plays;
    const char* bets;
    double pl;
  } want[] = {{"BEARS", "0-1-0", "0-0-0", "0-0-0", 0},
              {"GIANTS", "1-0-0", "1-0-0", "1-0-0", 100},
              {"RAMS", "1-0-0", "0-0-0", "0-0-0", 0},
              {"SAINTS", "0-1-0", "0-1-0", "0-0-0", 0}};
  // The teams come in name order. JETS, BILLS and LIONS are missing because none of their games
  // has a known result.
  ASSERT_EQ(page.teams.size(), std::size(want));
  for (std::size_t i = 0; i < std::size(want); ++i) {
    const TeamFigures& t = page.teams[i];
    EXPECT_EQ(t.name, want[i].name);
    EXPECT_EQ(t.games, 1) << t.name;
    EXPECT_EQ(RecordText(t.ats), want[i].ats) << t.name;
    EXPECT_EQ(RecordText(t.plays), want[i].plays) << t.name;
    EXPECT_EQ(RecordText(t.bets), want[i].bets) << t.name;
    EXPECT_EQ(t.pl, want[i].pl) << t.name;
  }
}

TEST(SeasonFigures, AnEmptyHistoryIsAnEmptySeason) {
  const SeasonPage page = SeasonFigures({}, "play");
  EXPECT_TRUE(page.weeks.empty());
  EXPECT_TRUE(page.teams.empty());
  EXPECT_TRUE(page.methods.empty());
  EXPECT_EQ(page.source, "From HISTORY.DB in play: 0 games saved in 0 weeks, 0 settled.");
  // With no row to take the vig from, the page falls back to a tenth.
  EXPECT_DOUBLE_EQ(page.vig, 0.1);
}

}  // namespace
}  // namespace report
