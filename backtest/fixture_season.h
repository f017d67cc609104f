// Test support only: a small season's facts tables written out as the
// program's CSV text, for seasons of any shape (byes, a short week, more
// weeks, games without a line, no previous season) and leagues of any size
// (a teams table of its own, franchises without a previous season).
#pragma once

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "backtest/season_facts.h"
#include "engine/teams.h"
#include "season/season_model.h"

namespace backtest::fixture {

struct Game {
  int week;
  const char* visitor;
  const char* home;
  int visitor_score, home_score;
  std::optional<float> home_line = 0.0f;
  bool neutral = false;
};

struct Team {
  int number;
  std::string key;
  std::string franchise;
};

/// The program's own 28 keys in number order ("49ERS", "BEARS", ...).
inline std::vector<std::string> ProgramKeys() {
  std::vector<std::string> keys;
  for (const engine::Team& t : engine::ProgramLeague().teams()) keys.push_back(t.key);
  return keys;
}

/// A league of `count` teams numbered 1..count: the program's 28 keys, then
/// NEW29, NEW30 ...; each team its own franchise.
inline std::vector<Team> League(int count) {
  const std::vector<std::string> keys = ProgramKeys();
  std::vector<Team> teams;
  for (int t = 1; t <= count; ++t) {
    const std::string key = t <= season::kTeams ? keys[static_cast<std::size_t>(t - 1)] : "NEW" + std::to_string(t);
    teams.push_back({t, key, "f" + std::to_string(t)});
  }
  return teams;
}

/// A season of `regular_weeks` regular weeks and `playoff_weeks` more, with
/// `games` in week order (regular ones first). Each team's totals grow by a
/// fixed amount per game it played (so a team that has not played yet has
/// all zeros), with the real scores as its points; with `previous` every
/// team but those of `no_previous` has a previous season of 16 such games.
/// Without `teams` the league is the program's 28 and no teams table is
/// written.
struct Season {
  int regular_weeks = 2;
  int playoff_weeks = 1;
  std::vector<Game> games;
  bool previous = true;
  std::vector<Team> teams;
  std::vector<std::string> no_previous;  ///< keys of franchises new this season

  std::string teams_table, weeks, schedule, results, lines, totals, previous_stats;
  /// Writes the tables out.
  SeasonTables Tables() {
    const std::vector<Team> league = Teams();
    const int last = regular_weeks + playoff_weeks;
    teams_table = "number,key,name,franchise\n";
    for (const Team& t : league)
      teams_table += std::to_string(t.number) + "," + t.key + ",The " + t.key + "," + t.franchise + "\n";
    weeks = "week,sunday\n";
    for (int w = 1; w <= last; ++w) weeks += std::to_string(w) + ",1990-09-" + std::to_string(10 + w) + "\n";
    schedule = "week,visitor,home\n";
    results = "week,date,visitor,home,visitor_score,home_score,neutral_site\n";
    lines = "week,visitor,home,home_line,over_under\n";
    for (const Game& g : games) {
      const std::string pair = std::string(g.visitor) + "," + g.home;
      const std::string week = std::to_string(g.week) + ",";
      if (g.week <= regular_weeks) schedule += week + pair + "\n";
      results += week + "1990-09-01," + pair + "," + std::to_string(g.visitor_score) + "," +
                 std::to_string(g.home_score) + "," + (g.neutral ? "yes" : "no") + "\n";
      char line[32] = "";
      if (g.home_line) std::snprintf(line, sizeof line, "%g", double{*g.home_line});
      lines += week + pair + "," + line + ",40\n";
    }
    totals = "week,team,games,rushing_for,passing_for,rushing_against,passing_against,points_for,points_against\n";
    std::vector<std::vector<int>> sum(league.size(), std::vector<int>(7));  // games and the six totals
    for (int w = 1; w <= last; ++w) {
      for (std::size_t i = 0; i < league.size(); ++i) {
        totals += std::to_string(w) + "," + league[i].key;
        for (int v : sum[i]) totals += "," + std::to_string(v);
        totals += "\n";
      }
      for (const Game& g : games) {
        if (g.week != w || w > regular_weeks) continue;
        const std::size_t v = Index(league, g.visitor), h = Index(league, g.home);
        Played(sum[v], league[v].number, g.visitor_score, g.home_score);
        Played(sum[h], league[h].number, g.home_score, g.visitor_score);
      }
    }
    previous_stats = "team,rushing_for,passing_for,rushing_against,passing_against,points_for,points_against\n";
    for (const Team& t : league) {
      if (std::find(no_previous.begin(), no_previous.end(), t.key) != no_previous.end()) continue;
      std::vector<int> year(7);
      for (int n = 0; n < 16; ++n) Played(year, t.number, 20, 17);
      previous_stats += t.key;
      for (std::size_t i = 1; i < year.size(); ++i) previous_stats += "," + std::to_string(year[i]);
      previous_stats += "\n";
    }
    SeasonTables tables{weeks, schedule, results, lines, totals, std::nullopt, std::nullopt};
    if (previous) tables.previous = previous_stats;
    if (!teams.empty()) tables.teams = teams_table;
    return tables;
  }
  SeasonFacts Facts(int year = 1990) { return ParseSeasonFacts(year, Tables()); }

  /// The league's teams: `teams`, or the program's 28.
  std::vector<Team> Teams() const { return teams.empty() ? League(season::kTeams) : teams; }
  /// The number of the team of `key` in the league; 0 for none.
  int Number(const std::string& key) const {
    for (const Team& t : Teams())
      if (t.key == key) return t.number;
    return 0;
  }
  static std::string Key(int t) { return ProgramKeys()[static_cast<std::size_t>(t - 1)]; }
  /// The number of one of the program's 28 keys.
  static int ProgramNumber(const char* key) {
    const std::vector<std::string> keys = ProgramKeys();
    for (std::size_t i = 0; i < keys.size(); ++i)
      if (keys[i] == key) return static_cast<int>(i) + 1;
    return 0;
  }
  /// One game's figures for team t: yards that differ from team to team.
  static void Played(std::vector<int>& sum, int t, int points_for, int points_against) {
    const int add[7] = {1, 100 + 3 * t, 200 + 2 * t, 110 + t, 190 + t, points_for, points_against};
    for (std::size_t i = 0; i < sum.size(); ++i) sum[i] += add[i];
  }

 private:
  static std::size_t Index(const std::vector<Team>& league, const std::string& key) {
    for (std::size_t i = 0; i < league.size(); ++i)
      if (league[i].key == key) return i;
    return 0;  // a key outside the league: the tables name it and the reader refuses it
  }
};

}  // namespace backtest::fixture
