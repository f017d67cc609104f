// The program's method at every one of its settings over the same season,
// sharing the work between settings instead of replaying the season once
// per setting.
//
// Two facts make that possible. The home-field advantage only adds a whole
// number of points to the Points/Yard margin (none at a neutral site) and
// leaves Sum/Averages as it is. And whatever week the statistics are
// entered from (S) and whatever week the previous season is included
// through (P), the screens hold each team one of three things in week w:
//
//   - the totals before the week, with the previous season (w >= S, w <= P);
//   - the totals alone (w >= S, w > P, and every play-off week);
//   - no yards, the points the reviews of the earlier weeks added, and the
//     previous season (w < S, w <= P). Those earlier weeks were all played
//     the same way, so this is the same whatever S and P are.
//
// A week before S and after P holds no yards at all: the screens refuse
// its games ("no data"). So three replays of the season at a home-field
// advantage of 0, one for each way, give every game's margins under every
// setting, exactly as a replay at that setting would.
#pragma once

#include <optional>
#include <vector>

#include "backtest/backtest.h"
#include "backtest/season_facts.h"

namespace compare {

/// A setting of the method, as `backtest` takes it.
struct MethodSetting {
  int hfa = 3;
  int previous_through = 5;
  int stats_from = 2;
  bool operator==(const MethodSetting&) const = default;
};

/// The settings the selection tries: HFA 0-6 x previous-through 0-8 x
/// stats-from 1-6.
constexpr int kHfaSettings = 7, kPreviousSettings = 9, kStatsFromSettings = 6;
constexpr int kGridSize = kHfaSettings * kPreviousSettings * kStatsFromSettings;  // 378
/// Setting `index` of the grid, in the order of the selection's ties: HFA,
/// then previous-through, then stats-from, each from the lowest.
MethodSetting GridSetting(int index);
int GridIndex(const MethodSetting& s);

/// Both methods' predicted home margins.
struct Margins {
  float points_yard = 0, sum_averages = 0;
};

/// One game of a season, with its margins at a home-field advantage of 0
/// under each of the three ways the screens can hold its teams.
struct MethodGame {
  int week = 0;
  bool regular = true;
  bool neutral_site = false;
  std::optional<float> home_line;
  int margin = 0;  ///< the real home margin
  std::optional<Margins> with_previous, totals_alone, early_weeks;
  backtest::Outcome home_play = backtest::Outcome::kNone;  ///< how a play on the home team fares
  backtest::Outcome visitor_play = backtest::Outcome::kNone;
};

struct MethodSeason {
  int year = 0;
  std::vector<MethodGame> games;  ///< the facts' games, in their order
};

/// The three replays of `facts`.
MethodSeason SweepSeason(int year, const backtest::SeasonFacts& facts);

/// The game's margins at `setting`; nothing for a game without a line or one
/// the screens would refuse for missing team data.
std::optional<Margins> MarginsAt(const MethodGame& game, const MethodSetting& setting);

/// The program's play: the side both methods expect to fall short of the
/// line, or none.
backtest::Side ProgramPlay(const Margins& m, float home_line);

/// The program's plays in one season at every setting of the grid, by
/// GridIndex; the opposite of each play is the record turned round.
std::vector<backtest::Record> GridRecords(const MethodSeason& season);

/// The program's plays at one setting.
backtest::Record PlaysAt(const MethodSeason& season, const MethodSetting& setting);

/// won and lost swapped: the record of the opposite of every play.
backtest::Record Opposite(const backtest::Record& r);

}  // namespace compare
