// Test support only: pages filled with small, known figures, for the unit
// tests and the browser tests of the pages. The figures are chosen so each
// total is easy to check by hand.
#pragma once

#include <string>

#include "report/figures.h"

namespace report::sample {

/// A name that would open markup if it were not escaped.
inline const std::string kHostileName = "<b>Bad & \"Co\"</b>";

/// Three weeks: +$200, -$330, +$100 (total -$30), bets 3-4-1, plays 5-3-0.
inline SeasonPage Season() {
  SeasonPage p;
  p.title = "Season 1990";
  p.source = "From HISTORY.DB in /tmp/season";
  p.vig = 0.1;
  p.weeks = {
      {1, {2, 1, 0}, {2, 0, 0}, 200, ""}, {2, {1, 2, 0}, {0, 3, 0}, -330, ""}, {3, {2, 0, 0}, {1, 1, 1}, 100, ""}};
  p.teams = {{"BEARS", 3, {2, 1, 0}, {1, 0, 0}, {1, 0, 0}, 100},
             {kHostileName, 2, {0, 2, 0}, {0, 1, 0}, {0, 1, 0}, -110}};
  GameRow g;
  g.week = 1;
  g.visitor = "BEARS";
  g.home = kHostileName;
  g.home_line = -3.5;
  g.play = engine::Side::kVisitor;
  g.play_result = engine::Outcome::kWon;
  g.bet = engine::Side::kVisitor;
  g.stake = 100;
  g.bet_result = engine::Outcome::kWon;
  g.money = 100;
  g.visitor_score = 24;
  g.home_score = 17;
  p.games = {g};
  p.methods = {{"Points/Yard", {{3, 7}, {-4, -10}}}, {"Sum/Averages", {{1, 7}, {-2, -10}}}};
  return p;
}

/// Two weeks and a third without a line; the plays 9-7-1, the opposite 7-9-1; two methods' margins.
inline BacktestPage Backtest() {
  BacktestPage p;
  p.title = "Backtest of 1990";
  p.settings = {{"home-field advantage", "3"}, {"vig", "10 %"}, {"stake", "$100"}};
  p.vig = 0.1;
  p.records = {{"The plays", {9, 7, 1}},
               {"Their opposite", {7, 9, 1}},
               {"Always home", {8, 9, 0}},
               {"Always the favourite", {10, 7, 0}}};
  p.bets = 17;
  p.pl = -70;
  p.roi = -70.0 / 1700;
  p.weeks = {{1, {5, 3, 0}, {5, 3, 0}, 170, ""}, {2, {4, 4, 1}, {4, 4, 1}, -240, ""}, {3, {}, {}, 0, "no line"}};
  p.teams = {{"GIANTS", 2, {2, 0, 0}, {1, 0, 0}, {}, 100}};
  p.methods = {{"Points/Yard", {{7, 3}, {-3, -10}, {14, 17}}}, {"Sum/Averages", {{4, 3}, {-6, -10}, {8, 17}}}};
  p.skipped = {{"skipped, no data", "2"}};
  GameRow g;
  g.week = 1;
  g.visitor = "GIANTS";
  g.home = "EAGLES";
  g.home_line = 2.5;
  g.points_yard_margin = -7;
  g.sum_averages_margin = -3.5;
  g.play = g.bet = engine::Side::kVisitor;
  g.play_result = g.bet_result = engine::Outcome::kWon;
  g.stake = 100;
  g.money = 100;
  g.visitor_score = 27;
  g.home_score = 13;
  p.games = {g};
  return p;
}

/// Three seasons of 100 decided plays each and their total.
inline SeasonsPage Seasons() {
  SeasonsPage p;
  p.title = "Backtest of 1985-1987";
  p.settings = {{"seasons", "1985-1987"}};
  p.vig = 0.1;
  p.seasons = {{"1985",
                {45, 55, 2},
                {55, 45, 2},
                {50, 52, 0},
                {48, 54, 0},
                102,
                -1050,
                -0.103,
                "no previous season in the facts"},
               {"1986", {60, 40, 1}, {40, 60, 1}, {51, 50, 0}, {49, 52, 0}, 101, 1600, 0.158, ""},
               {"1987", {52, 48, 0}, {48, 52, 0}, {50, 50, 0}, {50, 50, 0}, 100, -280, -0.028, "42 no line"}};
  p.total = {"All", {157, 143, 3}, {143, 157, 3}, {151, 152, 0}, {147, 156, 0}, 303, 270, 0.0089, ""};
  return p;
}

}  // namespace report::sample
