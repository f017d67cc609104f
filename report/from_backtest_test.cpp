/*
 * Replays bundled seasons and checks that the page figures agree with the results they were made
 * from. The expected values are read from the same SeasonResult that goes into the conversion, so
 * these tests show that figures are carried over and added up faithfully, not that the replay
 * itself is right. Single seasons go through BacktestFigures, several through SeasonsFigures
 * together with their backtest::Total.
 */
#include "report/from_backtest.h"

#include <gtest/gtest.h>

#include <cmath>

namespace report {
namespace {

// The local static is replayed on first use and then shared by the tests that ask for it. It has
// to stay const, or a change made by one test would reach the next.
const backtest::SeasonResult& Season1990() {
  static const backtest::SeasonResult result = backtest::Replay(backtest::ScreensSeason(), backtest::Settings{});
  return result;
}

void ExpectSame(const Record& page, const backtest::Record& result) {
  EXPECT_EQ(page.won, result.won);
  EXPECT_EQ(page.lost, result.lost);
  EXPECT_EQ(page.tied, result.tied);
}

TEST(BacktestFigures, CarryTheReplaysFiguresUnchanged) {
  const backtest::SeasonResult& r = Season1990();
  const BacktestPage page = BacktestFigures(r);
  EXPECT_EQ(page.title, "Backtest of 1990");
  // An ASSERT, because the indexing below would read past the end of a shorter list. The order is
  // checked too: plays, inverse, home, favourite.
  ASSERT_EQ(page.records.size(), 4u);
  ExpectSame(page.records[0].record, r.plays);
  ExpectSame(page.records[1].record, r.inverse);
  ExpectSame(page.records[2].record, r.home);
  ExpectSame(page.records[3].record, r.favourite);
  EXPECT_EQ(page.bets, r.bets.count);
  EXPECT_EQ(page.pl, r.bets.pl);
  // The season was replayed with default settings, and the page carries the vig as a fraction, not
  // as a percentage.
  EXPECT_DOUBLE_EQ(page.vig, 0.1);
  ASSERT_EQ(page.weeks.size(), r.weeks.size());
  EXPECT_EQ(page.games.size(), r.games.size());
  ASSERT_EQ(page.methods.size(), 2u);
  EXPECT_EQ(page.methods[0].games.size(), static_cast<std::size_t>(r.predicted));
  // The error is worked out anew from the page's margins and must match the replay's own, so a
  // list of margins under the wrong method would show up here.
  EXPECT_NEAR(*MeanAbsoluteError(page.methods[0]), r.py_error, 1e-9);
  EXPECT_NEAR(*MeanAbsoluteError(page.methods[1]), r.sa_error, 1e-9);
}

TEST(BacktestFigures, TeamsAddUpToTheGamesPlayed) {
  const backtest::SeasonResult& r = Season1990();
  const BacktestPage page = BacktestFigures(r);
  int games = 0, covered = 0, failed = 0, pushes = 0;
  Record plays;
  double pl = 0;
  for (const TeamFigures& t : page.teams) {
    games += t.games;
    covered += t.ats.won;
    failed += t.ats.lost;
    pushes += t.ats.tied;
    plays.won += t.plays.won;
    plays.lost += t.plays.lost;
    plays.tied += t.plays.tied;
    pl += t.pl;
  }
  EXPECT_EQ(page.teams.size(), 28u);
  EXPECT_EQ(games, 2 * r.predicted);  // two teams a game
  EXPECT_EQ(covered, failed);         // one covers where the other fails
  // A push ties both teams of a game, so each pushed game adds 2 to the sum.
  EXPECT_EQ(pushes % 2, 0);
  ExpectSame(plays, r.plays);
  // The amounts are added team by team here, so rounding may differ a little from the replay's
  // sum; a cent is allowed.
  EXPECT_NEAR(pl, r.bets.pl, 0.01);
}

TEST(BacktestFigures, WeeksWithoutLinesAreNotedAndPredictedGamesKeepTheirMargins) {
  // 1987: weeks 3-5, the strike's replacement games, have no line.
  backtest::Settings s;
  s.season = 1987;
  const backtest::SeasonResult r = backtest::Replay(backtest::BundledSeason(1987), s);
  const BacktestPage page = BacktestFigures(r);
  ASSERT_GE(page.weeks.size(), 6u);
  // The index is the week less one: 0, 1 and 5 are weeks 1, 2 and 6.
  for (std::size_t w : {0u, 1u, 5u}) EXPECT_EQ(page.weeks[w].note, "") << w + 1;
  for (std::size_t w : {2u, 3u, 4u}) EXPECT_EQ(page.weeks[w].note, "no line") << w + 1;
  ASSERT_EQ(page.games.size(), r.games.size());
  for (std::size_t g = 0; g < r.games.size(); ++g) {
    const bool predicted = r.games[g].skip == backtest::Skip::kNone;
    // A game left out must have no margin at all; a 0 would read as a predicted tie.
    EXPECT_EQ(page.games[g].points_yard_margin, predicted ? std::optional<double>(r.games[g].py_margin) : std::nullopt);
    EXPECT_EQ(page.games[g].sum_averages_margin,
              predicted ? std::optional<double>(r.games[g].sa_margin) : std::nullopt);
  }
}

TEST(SeasonsFigures, EachSeasonsGamesOnlyWhenAskedFor) {
  std::vector<backtest::SeasonResult> seasons;
  for (int year : {1988, 1989}) {
    backtest::Settings s;
    s.season = year;
    seasons.push_back(backtest::Replay(backtest::BundledSeason(year), s));
  }
  EXPECT_TRUE(SeasonsFigures(seasons, backtest::Total(seasons)).season_games.empty());
  const SeasonsPage page = SeasonsFigures(seasons, backtest::Total(seasons), true);
  ASSERT_EQ(page.season_games.size(), 2u);
  EXPECT_EQ(page.season_games[1].label, "1989");
  EXPECT_EQ(page.season_games[1].games.size(), seasons[1].games.size());
  EXPECT_EQ(page.season_games[1].games.back().visitor, BacktestFigures(seasons[1]).games.back().visitor);
}

TEST(SeasonsFigures, OneRowPerSeasonWithItsSkipsAndMissingPreviousSeason) {
  std::vector<backtest::SeasonResult> seasons;
  for (int year : {1985, 1986, 1987}) {
    backtest::Settings s;
    s.season = year;
    seasons.push_back(backtest::Replay(backtest::BundledSeason(year), s));
  }
  const SeasonsPage page = SeasonsFigures(seasons, backtest::Total(seasons));
  EXPECT_EQ(page.title, "Backtest of 1985-1987");
  ASSERT_EQ(page.seasons.size(), 3u);
  EXPECT_EQ(page.seasons[0].label, "1985");
  EXPECT_NE(page.seasons[0].note.find("no previous season"), std::string::npos);
  EXPECT_EQ(page.seasons[1].note.find("no previous season"), std::string::npos);
  // Makes sure the next check has a real count to look for in the note.
  ASSERT_GT(seasons[2].skipped_no_line, 0);
  EXPECT_NE(page.seasons[2].note.find(std::to_string(seasons[2].skipped_no_line) + " no line"), std::string::npos);
  int won = 0;
  for (const SeasonRow& s : page.seasons) won += s.plays.won;
  EXPECT_EQ(page.total.plays.won, won);
  EXPECT_EQ(page.total.label, "All");
}

}  // namespace
}  // namespace report
