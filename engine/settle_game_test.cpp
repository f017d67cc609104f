#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/season.h"
#include "engine/season_records.h"
#include "season/datafiles.h"
#include "season/season_model.h"

namespace engine {
namespace {

using Writes = std::vector<std::pair<int, season::Record>>;

season::Record YearBytes() {
  season::Record year;
  year.SetText(0, 8, "KEEPTHIS");
  year.SetText(28, 4, "ABCD");
  season::YearRecord{9, 1, 0, 6, 10}.Into(year);
  return year;
}

// FOOTBALL.DAT's records as the unit reads them: every team with 100 points
// for and 80 against, stored week 2 with every game settled but game 3
// (5 at home to 9, the home team played and bet at -3 for $100) and, when
// `game4_open`, game 4; record 30 with the earlier games' figures and
// record 45 with bytes the unit must keep.
struct Held {
  std::vector<season::Record> records = std::vector<season::Record>(46);
  explicit Held(bool game4_open, float week_pl = 100) {
    for (int t = 1; t <= season::kTeams; ++t) {
      season::TeamRecord team;
      team.TeamRecordName = "TEAM    ";
      team.stats = {1, 2, 3, 4, 100, 80};
      team.Into(records[static_cast<std::size_t>(t)]);
    }
    for (int g = 1; g <= 14; ++g) {
      season::GameRecord game;
      game.GameHome = static_cast<float>(g);
      game.GameVisitor = static_cast<float>(g + 14);
      game.GamePlayCode = 1;
      game.GameReviewed = g == 4 && game4_open ? "N" : "Y";
      game.Into(records[static_cast<std::size_t>(30 + g)]);
    }
    season::GameRecord game;
    game.GameHome = 5;
    game.GameVisitor = 9;
    game.GameSpread = -3;
    game.GameStake = 100;
    game.GamePlayCode = 5;
    game.Into(records[33]);
    season::WeekRecord week;
    week.WeekCounts = " 1 1 1 1";
    week.WeekSettings = "1 20";
    week.WeekPL = week_pl;
    week.YearPL = 250;
    week.YearBetsWon = 5;
    week.Into(records[30]);
    records[45] = YearBytes();
  }
  RecordReader Reader() const {
    return [this](int r) { return records.at(static_cast<std::size_t>(r)); };
  }
};

// Game 3 settled with this score in the run of `week`, as the review does
// it: the season read from the records, the game settled in it, the
// records of the change.
struct Settled {
  Season season;
  Settlement result;
  Writes writes;
};
Settled Settle3(const Held& held, int home_score, int visitor_score, int week) {
  Settled out{SeasonOfRecords(held.Reader()), {}, {}};
  const Change change = SettleGame(out.season, 3, home_score, visitor_score, week, out.result);
  out.writes = RecordsOfChange(change, out.season, held.Reader());
  return out;
}

std::vector<int> Numbers(const Writes& writes) {
  std::vector<int> out;
  for (const auto& w : writes) out.push_back(w.first);
  return out;
}

// Given game 3 settled 27-20 for the home team, when its change is
// written, then it writes both teams' points, the game's "Y", record 30
// with the counters and money, and record 45 as it was read.
TEST(SettleGame, WritesTheTeamsTheGameAndTheWeekInOrder) {
  const Held held(true);
  const Settled s = Settle3(held, 27, 20, 3);
  const Writes& writes = s.writes;

  ASSERT_EQ(Numbers(writes), (std::vector<int>{9, 5, 33, 30, 45}));
  const auto visitor = season::TeamRecord::From(writes[0].second).stats;
  const auto home = season::TeamRecord::From(writes[1].second).stats;
  EXPECT_EQ(visitor.PTF, 120);
  EXPECT_EQ(visitor.PTA, 107);
  EXPECT_EQ(home.PTF, 127);
  EXPECT_EQ(home.PTA, 100);
  EXPECT_EQ(season::GameRecord::From(writes[2].second).GameReviewed, "Y   ");
  EXPECT_EQ(season::GameRecord::From(writes[2].second).GamePlayCode, 5);
  const auto week = season::WeekRecord::From(writes[3].second);
  EXPECT_EQ(week.WeekCounts, " 2 2 2 2");
  EXPECT_EQ(week.WeekSettings, "1 20");  // the stored week's vig and week
  EXPECT_EQ(week.WeekPL, 200);
  EXPECT_EQ(week.YearPL, 250);
  EXPECT_EQ(week.YearBetsWon, 5);
  EXPECT_EQ(writes[4].second.bytes, YearBytes().bytes);
  EXPECT_EQ(s.season.year.YearPL, 250);  // an open week stays out of the year
  EXPECT_FALSE(s.season.week.closed);
  EXPECT_EQ(s.result.result_text, " We Won !");
}

TEST(SettleGame, APlayoffWeekAddsNoPoints) {
  const Held held(true);
  EXPECT_EQ(Numbers(Settle3(held, 27, 20, kFirstPlayoffWeek).writes), (std::vector<int>{33, 30, 45}));
  EXPECT_EQ(Numbers(Settle3(held, 27, 20, kFirstPlayoffWeek - 1).writes), (std::vector<int>{9, 5, 33, 30, 45}));
}

TEST(SettleGame, OneTeamOnBothSidesGetsBothScores) {
  Held held(true);
  held.records[33].SetNumber(season::game_field::kVisitor, 5);
  const Writes writes = Settle3(held, 27, 20, 3).writes;
  ASSERT_EQ(Numbers(writes), (std::vector<int>{5, 5, 33, 30, 45}));
  const auto team = season::TeamRecord::From(writes[1].second).stats;
  EXPECT_EQ(team.PTF, 147);
  EXPECT_EQ(team.PTA, 127);
}

// Given the last open game of the week, when it is settled as a tie, then
// the week folds into the year figures, record 30's counters and ties start
// again and its WeekPL keeps the week's money.
TEST(SettleGame, TheLastOpenGameClosesTheWeek) {
  const Held held(false);
  const Settled s = Settle3(held, 23, 20, 3);  // 23 - 3 - 20: a tie for the bet and the play

  const auto week = season::WeekRecord::From(s.writes[3].second);
  EXPECT_EQ(week.WeekCounts, "00000000");
  EXPECT_EQ(week.WeekBetTies, 0);
  EXPECT_EQ(week.WeekPickTies, 0);
  EXPECT_EQ(week.WeekPL, 100);
  EXPECT_EQ(week.YearPL, 350);
  EXPECT_EQ(week.YearBetsWon, 6);
  const auto closed = season::YearRecord::From(s.writes[4].second);
  EXPECT_EQ(closed.YearBets, 10);
  EXPECT_EQ(closed.YearBetTies, 2);
  EXPECT_EQ(closed.YearPickTies, 1);
  EXPECT_EQ(closed.YearPicksWon, 7);
  EXPECT_EQ(closed.YearPicks, 11);
  EXPECT_EQ(s.writes[4].second.Text(0, 8), "KEEPTHIS");
  EXPECT_EQ(s.season.year.YearPL, 350);
  EXPECT_TRUE(s.season.week.closed);
  // The counters as they stood stay for the screens.
  EXPECT_EQ(s.season.week.closed_tally.WeekBetTies, 1);
  EXPECT_EQ(s.season.week.closed_tally.BetsWon, 1);
}

TEST(SettleGame, AFigureThatCannotBeStoredIsAWriteError) {
  Held held(true, 1.5e38f);
  held.records[33].SetNumber(season::game_field::kStake, 1e38f);  // the win takes WeekPL beyond a stored number
  const RecordReader read = held.Reader();
  Season season = SeasonOfRecords(read);
  Settlement result;
  const Change change = SettleGame(season, 3, 27, 20, 3, result);
  EXPECT_THROW(RecordsOfChange(change, season, read), season::WriteError);
}

}  // namespace
}  // namespace engine
