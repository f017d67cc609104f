// Test support only: a small season's facts tables written out as the
// program's CSV text, for seasons of any shape (byes, a short week, more
// weeks, games without a line, no previous season).
#pragma once

#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "backtest/season_facts.h"

namespace backtest::fixture {

struct Game {
  int week;
  const char* visitor;
  const char* home;
  int visitor_score, home_score;
  std::optional<float> home_line = 0.0f;
  bool neutral = false;
};

/// A season of `regular_weeks` regular weeks and `playoff_weeks` more, with
/// `games` in week order (regular ones first). Each team's totals grow by a
/// fixed amount per game it played (so a team that has not played yet has
/// all zeros), with the real scores as its points; with `previous` every
/// team has a previous season of 16 such games.
struct Season {
  int regular_weeks = 2;
  int playoff_weeks = 1;
  std::vector<Game> games;
  bool previous = true;

  std::string weeks, schedule, results, lines, totals, previous_stats;
  /// Writes the tables out.
  SeasonTables Tables() {
    const int last = regular_weeks + playoff_weeks;
    weeks = "week,sunday\n";
    for (int w = 1; w <= last; ++w) weeks += std::to_string(w) + ",1990-09-" + std::to_string(10 + w) + "\n";
    schedule = "week,visitor,home\n";
    results = "week,date,visitor,home,visitor_score,home_score,neutral_site\n";
    lines = "week,visitor,home,home_line,over_under\n";
    for (const Game& g : games) {
      const std::string teams = std::string(g.visitor) + "," + g.home;
      const std::string week = std::to_string(g.week) + ",";
      if (g.week <= regular_weeks) schedule += week + teams + "\n";
      results += week + "1990-09-01," + teams + "," + std::to_string(g.visitor_score) + "," +
                 std::to_string(g.home_score) + "," + (g.neutral ? "yes" : "no") + "\n";
      char line[32] = "";
      if (g.home_line) std::snprintf(line, sizeof line, "%g", double{*g.home_line});
      lines += week + teams + "," + line + ",40\n";
    }
    totals = "week,team,games,rushing_for,passing_for,rushing_against,passing_against,points_for,points_against\n";
    std::array<std::array<int, 7>, season::kTeams + 1> sum{};  // games and the six totals
    for (int w = 1; w <= last; ++w) {
      for (int t = 1; t <= season::kTeams; ++t) {
        totals += std::to_string(w) + "," + Key(t);
        for (int v : sum[static_cast<std::size_t>(t)]) totals += "," + std::to_string(v);
        totals += "\n";
      }
      for (const Game& g : games) {
        if (g.week != w || w > regular_weeks) continue;
        Played(sum[static_cast<std::size_t>(Number(g.visitor))], Number(g.visitor), g.visitor_score, g.home_score);
        Played(sum[static_cast<std::size_t>(Number(g.home))], Number(g.home), g.home_score, g.visitor_score);
      }
    }
    previous_stats = "team,rushing_for,passing_for,rushing_against,passing_against,points_for,points_against\n";
    for (int t = 1; t <= season::kTeams; ++t) {
      std::array<int, 7> year{};
      for (int n = 0; n < 16; ++n) Played(year, t, 20, 17);
      previous_stats += Key(t);
      for (std::size_t i = 1; i < year.size(); ++i) previous_stats += "," + std::to_string(year[i]);
      previous_stats += "\n";
    }
    SeasonTables tables{weeks, schedule, results, lines, totals, std::nullopt};
    if (previous) tables.previous = previous_stats;
    return tables;
  }
  SeasonFacts Facts(int year = 1990) { return ParseSeasonFacts(year, Tables()); }

  static std::string Key(int t) { return TeamKey(t); }
  static int Number(const char* key) {
    for (int t = 1; t <= season::kTeams; ++t)
      if (Key(t) == key) return t;
    return 0;
  }
  /// One game's figures for team t: yards that differ from team to team.
  static void Played(std::array<int, 7>& sum, int t, int points_for, int points_against) {
    const int add[7] = {1, 100 + 3 * t, 200 + 2 * t, 110 + t, 190 + t, points_for, points_against};
    for (std::size_t i = 0; i < sum.size(); ++i) sum[i] += add[i];
  }
};

}  // namespace backtest::fixture
