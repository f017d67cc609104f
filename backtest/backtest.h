// A real season replayed through the program's own method, week by week,
// holding each team exactly what the program would hold had the user played
// the season on the screens this way:
//
//   - from week `stats_from` on, the statistics form filled with the real
//     totals before the week (every team in a regular week, the week's
//     teams in a play-off week); before it no yards, and the points the
//     reviews of the earlier weeks added;
//   - the previous season included in the regular weeks 1..`previous_through`
//     (where the facts hold a previous season; a franchise new that season
//     brings none and adds nothing to its totals);
//   - the games-played figures as the screens take them: from the calendar
//     in a regular week (games in the earlier weeks, plus one), the week's
//     number in a play-off week;
//   - home-field advantage `hfa` for every game but the neutral-site one (0);
//   - the real closing line as the spread, and a bet of `stake` on every
//     play (on the side played);
//   - every game of a week reviewed with its real score in the next week's
//     run, which adds the points while that run's week is a regular one.
//
// The replay drives the engine's season model (engine/season.h) week by
// week as the screens do: the form's totals, the week stored, each game
// settled in the next week's run, the week closed into the year. Values pass
// through the stored number form wherever the screens store them.
//
// A game without a closing line is skipped as "no line"; a game the screens
// would refuse for missing team data (the prediction's zero guard) as "no
// data". Skipped games are not stored, so their points are never added.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "backtest/season_facts.h"
#include "engine/outcome.h"
#include "engine/record.h"
#include "engine/side.h"
#include "engine/teams.h"
#include "engine/week_figures.h"

namespace backtest {

struct Settings {
  int season = 1990;
  int hfa = 3;               ///< points, 0-10
  int previous_through = 5;  ///< last week with the previous season included; 0 = never
  int stats_from = 2;        ///< first week whose statistics are entered
  double vig_percent = 10;   ///< a lost bet costs the stake and this share of it
  int stake = 100;           ///< dollars on each play
};

// The results vocabulary is the engine's.
using engine::Outcome;
using engine::Record;
using engine::Side;

enum class Skip { kNone, kNoLine, kNoData };

struct GameResult {
  int week = 0;
  int visitor = 0, home = 0;  ///< team numbers
  std::optional<float> home_line;
  int hfa = 0;
  bool previous_included = false;
  int wp_visitor = 0, wp_home = 0;
  int visitor_score = 0, home_score = 0;
  Skip skip = Skip::kNone;
  // Below: only for a game that was not skipped.
  float py_margin = 0;  ///< Points/Yard: predicted home score minus visitor score (with the HFA)
  float sa_margin = 0;  ///< Sum/Averages, likewise
  Side play = Side::kNone;
  int play_code = 1;                ///< as stored: the play and the bet on it (1, 5 or 9)
  Outcome result = Outcome::kNone;  ///< the play's result against the spread
  float money = 0;                  ///< the bet's settlement at the vig
  int RealMargin() const { return home_score - visitor_score; }
};

struct WeekResult {
  int week = 0;
  Record plays;
  float pl = 0;   ///< the week's money, as the review keeps it
  int games = 0;  ///< the week's games in the facts, skipped ones too
  int skipped_no_line = 0, skipped_no_data = 0;
};

struct Bets {
  int count = 0;
  double pl = 0;
  double roi = 0;  ///< pl / (count x stake); 0 without bets
};

struct SeasonResult {
  Settings settings;
  engine::League league;  ///< the season's teams
  int regular_weeks = 0;
  bool previous_season = false;  ///< the facts hold a previous season
  Record plays;                  ///< the program's plays
  Record inverse;                ///< the opposite side of every play
  Record home;                   ///< the home team, over the played games
  Record favourite;              ///< the favourite, over the played games with one
  Bets bets;
  engine::YearFigures year;           ///< records 30 and 45's year figures once every week is closed
  std::vector<WeekResult> weeks;      ///< every week 1..last
  std::vector<GameResult> games;      ///< every game, skipped ones included
  int predicted = 0;                  ///< games not skipped
  double py_error = 0, sa_error = 0;  ///< mean absolute error of the margins; 0 when none predicted
  int skipped_no_line = 0, skipped_no_data = 0;
};

/// How a play on `side` of a game with a line fares against the spread, as
/// the review settles it.
Outcome Against(Side side, const GameResult& game);

/// Replays `facts` with `settings` (settings.season is only carried along).
SeasonResult Replay(const SeasonFacts& facts, const Settings& settings);

/// Several seasons and their sums. The total's mean errors are over all
/// predicted games; its money and counts are sums.
struct Totals {
  Record plays, inverse, home, favourite;
  Bets bets;
  int predicted = 0;
  double py_error = 0, sa_error = 0;
  int skipped_no_line = 0, skipped_no_data = 0;
};
Totals Total(const std::vector<SeasonResult>& seasons);

/// A run of seasons cut into calendar decades, each with its total and its
/// label ("1985-89", "1990-99"); empty when the seasons lie in one decade.
struct Decade {
  std::string label;
  Totals total;
};
std::vector<Decade> Decades(const std::vector<SeasonResult>& seasons);

}  // namespace backtest
