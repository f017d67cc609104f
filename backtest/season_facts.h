// One real season's facts as the replay reads them: its teams, its weeks,
// every game with its final score and closing line, each team's totals
// before every week and the previous season's totals. Nothing here knows a
// season's shape: the teams and their numbers, the number of weeks, the
// games of a week, the byes, the play-off rounds (the weeks after the last
// one the calendar lists) and the neutral-site games all come from the
// tables.
//
// The tables are the CSV text of data/ (see season/bundled_facts.h):
//
//   teams      number,key,name,franchise         in number order; a number
//                                                is a franchise's for good,
//                                                so numbers can have gaps
//   weeks      week,sunday                       weeks 1..last, in order
//   schedule   week,visitor,home                 the regular season's games
//   results    week,date,visitor,home,visitor_score,home_score,neutral_site
//   lines      week,visitor,home,home_line,...   the results' rows, in order;
//                                                an empty home_line: no line
//   totals     week,team,games,rushing_for,passing_for,rushing_against,
//              passing_against,points_for,points_against
//   previous   team,rushing_for,...,points_against   (optional): keyed by
//              this season's keys, no row for a franchise new this season
//
// Without a teams table the teams are the program's own 28.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/teams.h"
#include "pc/error.h"
#include "season/records.h"
#include "season/season_model.h"

namespace backtest {

/// Something for each team number, sized for the season's highest number
/// (index 0 and the numbers of franchises that did not play are unused).
using TeamTable = std::vector<season::TeamStats>;
using TeamCounts = std::vector<int>;

struct FactGame {
  int week = 0;
  int date = 0;               ///< the day it was played, as the number YYYYMMDD
  int visitor = 0, home = 0;  ///< team numbers
  int visitor_score = 0, home_score = 0;
  bool neutral_site = false;
  std::optional<float> home_line;  ///< the closing line; none in the sources for some games
};

struct SeasonFacts {
  int year = 0;
  engine::League league;        ///< the season's teams; the program's own 28 without a teams table
  int regular_weeks = 0;        ///< the last week of the calendar; later weeks are play-off rounds
  int last_week = 0;            ///< the weeks table's last week
  std::vector<FactGame> games;  ///< week by week, in the results' order
  /// totals[w][t]: team t's totals over its regular-season games before
  /// week w, for w = 1..last_week (index 0 unused).
  std::vector<TeamTable> totals;
  /// The previous regular season, when the facts hold it; all zeros for a
  /// team whose franchise did not play it.
  std::optional<TeamTable> previous;
  std::vector<bool> has_previous;  ///< by team number: the previous table holds the team
  /// The calendar's games of team t in the weeks before week w
  /// (games_before[w][t]), for the regular weeks.
  std::vector<TeamCounts> games_before;

  /// The size of a TeamTable: the highest team number plus one.
  std::size_t TableSize() const { return static_cast<std::size_t>(league.MaxNumber()) + 1; }
};

struct SeasonTables {
  std::string_view weeks, schedule, results, lines, totals;
  std::optional<std::string_view> previous;
  std::optional<std::string_view> teams;  ///< none: the program's own 28
};

/// A fault in the tables: the message names the table, its line and what is
/// wrong ("lines line 12: the game is not the results' BEARS at LIONS").
struct FactsError : pc::Error {
  FactsError(const std::string& message, std::string installed_path = {})
      : Error(message), installed(std::move(installed_path)) {}
  std::string installed;  ///< the installed copy at fault (the message names it); empty: the copy built in
};

/// Reads and cross-checks one season's tables; throws FactsError.
SeasonFacts ParseSeasonFacts(int year, const SeasonTables& tables);

/// The seasons the program carries the facts of, first and last: every
/// folder seasons/YEAR/ with a weeks table (season/bundled_facts.h says
/// where). Every year between them is carried. Empty when the facts are
/// not found.
struct SeasonRange {
  int first = 0, last = 0;
  bool Empty() const { return first == 0; }
  bool Holds(int year) const { return !Empty() && year >= first && year <= last; }
  std::string Text() const;  ///< "1985-2024"
};
SeasonRange CarriedSeasons();

/// The season the program plays on its screens, from the tables beside its
/// calendar (lines-1990.csv and the others); throws FactsError.
SeasonFacts ScreensSeason();
/// Season `year` from the tables under seasons/; throws FactsError for a
/// year the program carries no facts of (the message names the range).
SeasonFacts BundledSeason(int year);

}  // namespace backtest
