// One real season's facts as the replay reads them: its weeks, every game
// with its final score and closing line, each team's totals before every
// week and the previous season's totals. Nothing here knows a season's
// shape: the number of weeks, the games of a week, the byes, the play-off
// rounds (the weeks after the last one the calendar lists) and the
// neutral-site game all come from the tables.
//
// The tables are the CSV text of data/ (see season/bundled_facts.h):
//
//   weeks      week,sunday                       weeks 1..last, in order
//   schedule   week,visitor,home                 the regular season's games
//   results    week,date,visitor,home,visitor_score,home_score,neutral_site
//   lines      week,visitor,home,home_line,...   the results' rows, in order;
//                                                an empty home_line: no line
//   totals     week,team,games,rushing_for,passing_for,rushing_against,
//              passing_against,points_for,points_against
//   previous   team,rushing_for,...,points_against   (optional)
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "season/records.h"
#include "season/season_model.h"

namespace backtest {

using TeamTable = std::array<season::TeamStats, season::kTeams + 1>;  ///< by team number; 0 unused

struct FactGame {
  int week = 0;
  int date = 0;  ///< the day it was played, as the number YYYYMMDD
  int visitor = 0, home = 0;  ///< team numbers 1-28
  int visitor_score = 0, home_score = 0;
  bool neutral_site = false;
  std::optional<float> home_line;  ///< the closing line; none in the sources for some games
};

struct SeasonFacts {
  int year = 0;
  int regular_weeks = 0;  ///< the last week of the calendar; later weeks are play-off rounds
  int last_week = 0;      ///< the weeks table's last week
  std::vector<FactGame> games;  ///< week by week, in the results' order
  /// totals[w][t]: team t's totals over its regular-season games before
  /// week w, for w = 1..last_week (index 0 unused).
  std::vector<TeamTable> totals;
  std::optional<TeamTable> previous;  ///< the previous regular season, when the facts hold it
  /// The calendar's games of team t in the weeks before week w
  /// (games_before[w][t]), for the regular weeks.
  std::vector<std::array<int, season::kTeams + 1>> games_before;
};

struct SeasonTables {
  std::string_view weeks, schedule, results, lines, totals;
  std::optional<std::string_view> previous;
};

/// A fault in the tables: the message names the table, its line and what is
/// wrong ("lines line 12: the game is not the results' BEARS at LIONS").
struct FactsError {
  FactsError(std::string what, std::string installed_path = {})
      : message(std::move(what)), installed(std::move(installed_path)) {}
  std::string message;
  std::string installed;  ///< the installed copy at fault (the message names it); empty: the copy built in
};

/// Reads and cross-checks one season's tables; throws FactsError.
SeasonFacts ParseSeasonFacts(int year, const SeasonTables& tables);

/// A team's key in the facts and the tools' output: its name without the
/// padding blanks ("49ERS", "BEARS").
std::string TeamKey(int team);

/// The seasons the program carries, first and last.
constexpr int kFirstSeason = 1985;
constexpr int kLastSeason = 1994;

/// The season the program plays on its screens, from the tables beside its
/// calendar (lines-1990.csv and the others); throws FactsError.
SeasonFacts ScreensSeason();
/// Season `year` (kFirstSeason..kLastSeason) from the tables under
/// seasons/; throws FactsError for a year the program carries no facts of.
SeasonFacts BundledSeason(int year);

}  // namespace backtest
