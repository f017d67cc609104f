#include "engine/settled_game.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "season/season_model.h"

namespace engine {
namespace {

// FOOTBALL.DAT's records as the unit reads them: every team with 100 points
// for and 80 against, game 3 open, record 30 with last game's figures and
// record 45 with bytes the unit must keep.
struct Held {
  std::map<int, season::Record> records;
  Held() {
    for (int t = 1; t <= season::kTeams; ++t) {
      season::TeamRecord team;
      team.TeamRecordName = "TEAM    ";
      team.stats = {1, 2, 3, 4, 100, 80};
      team.Into(records[t]);
    }
    season::GameRecord game;
    game.GameHome = 5;
    game.GameVisitor = 9;
    game.GamePlayCode = 5;
    game.Into(records[33]);
    season::WeekRecord week;
    week.WeekCounts = " 1 1 1 1";
    week.WeekSettings = "1 20";
    week.WeekPL = 100;
    week.YearPL = 250;
    week.YearBetsWon = 5;
    week.Into(records[30]);
  }
  season::Record Read(int r) const { return records.at(r); }
};

season::Record YearBytes() {
  season::Record year;
  year.SetText(0, 8, "KEEPTHIS");
  year.SetText(28, 4, "ABCD");
  season::YearRecord{9, 1, 0, 6, 10}.Into(year);
  return year;
}

SettledGameFacts Game3(int week_number) {
  SettledGameFacts f;
  f.g = 3;
  f.home_team = 5;
  f.visitor_team = 9;
  f.home_score = 27;
  f.visitor_score = 20;
  f.WeekNumber = week_number;
  f.StoredWeek = 2;
  f.StoredVig = 0.1f;
  f.WeekPL = 200;
  f.StoredBets = 2;
  f.StoredPicks = 2;
  return f;
}

std::vector<int> Numbers(const std::vector<std::pair<int, season::Record>>& writes) {
  std::vector<int> out;
  for (const auto& w : writes) out.push_back(w.first);
  return out;
}

// Given game 3 settled 27-20 for the home team with the week's counters
// after it, when the unit is planned, then it writes both teams' points,
// the game's "Y", record 30 with the counters and money, and record 45 as
// it was read.
TEST(PlanSettledGame, WritesTheTeamsTheGameAndTheWeekInOrder) {
  const Held held;
  YearFigures year{250, 5, {9, 1, 0, 6, 10}};
  const WeekTally tally{2, 2, 2, 2, 0, 0};
  const auto writes = PlanSettledGame([&](int r) { return held.Read(r); }, Game3(3), tally, year, YearBytes());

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
  EXPECT_EQ(year.YearPL, 250);  // an open week stays out of the year
}

TEST(PlanSettledGame, APlayoffWeekAddsNoPoints) {
  const Held held;
  YearFigures year{250, 5, {9, 1, 0, 6, 10}};
  const auto writes = PlanSettledGame([&](int r) { return held.Read(r); }, Game3(kFirstPlayoffWeek), WeekTally{},
                                      year, YearBytes());
  EXPECT_EQ(Numbers(writes), (std::vector<int>{33, 30, 45}));
}

TEST(PlanSettledGame, OneTeamOnBothSidesGetsBothScores) {
  const Held held;
  YearFigures year;
  SettledGameFacts facts = Game3(3);
  facts.visitor_team = facts.home_team;
  const auto writes = PlanSettledGame([&](int r) { return held.Read(r); }, facts, WeekTally{}, year, YearBytes());
  ASSERT_EQ(Numbers(writes), (std::vector<int>{5, 5, 33, 30, 45}));
  const auto team = season::TeamRecord::From(writes[1].second).stats;
  EXPECT_EQ(team.PTF, 147);
  EXPECT_EQ(team.PTA, 127);
}

// Given the last open game of the week, when the unit is planned, then the
// week folds into the year figures, record 30's counters and ties start
// again and its WeekPL keeps the week's money.
TEST(PlanSettledGame, TheLastOpenGameClosesTheWeek) {
  const Held held;
  YearFigures year{250, 5, {9, 1, 0, 6, 10}};
  SettledGameFacts facts = Game3(3);
  facts.closes_week = true;
  const WeekTally tally{2, 1, 1, 1, 1, 1};  // one bet and one play tied
  const auto writes = PlanSettledGame([&](int r) { return held.Read(r); }, facts, tally, year, YearBytes());

  const auto week = season::WeekRecord::From(writes[3].second);
  EXPECT_EQ(week.WeekCounts, "00000000");
  EXPECT_EQ(week.WeekBetTies, 0);
  EXPECT_EQ(week.WeekPickTies, 0);
  EXPECT_EQ(week.WeekPL, 200);
  EXPECT_EQ(week.YearPL, 450);
  EXPECT_EQ(week.YearBetsWon, 6);
  const auto closed = season::YearRecord::From(writes[4].second);
  EXPECT_EQ(closed.YearBets, 11);
  EXPECT_EQ(closed.YearBetTies, 2);
  EXPECT_EQ(closed.YearPickTies, 1);
  EXPECT_EQ(closed.YearPicksWon, 8);
  EXPECT_EQ(closed.YearPicks, 12);
  EXPECT_EQ(writes[4].second.Text(0, 8), "KEEPTHIS");
  EXPECT_EQ(year.YearPL, 450);
}

TEST(PlanSettledGame, AFigureThatCannotBeStoredIsAWriteError) {
  const Held held;
  YearFigures year;
  SettledGameFacts facts = Game3(3);
  facts.WeekPL = 3e38f;  // beyond what a stored number can hold
  EXPECT_THROW(PlanSettledGame([&](int r) { return held.Read(r); }, facts, WeekTally{}, year, YearBytes()),
               season::WriteError);
}

}  // namespace
}  // namespace engine
