// Choosing the method's setting honestly: on some seasons, by a rule fixed
// before looking, and judged on others.
//
// Each of the 378 settings of the grid is a candidate twice, as the
// program's plays and as their opposite (756). The chosen one has the
// highest rate of its plays, won / (won + lost), among those with at least
// 500 decided plays; ties go to the lower home-field advantage, then the
// lower previous-through, then the lower stats-from, then the program's own
// side.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "backtest/backtest.h"
#include "compare/method_sweep.h"

namespace compare {

constexpr int kLeastDecided = 500;
constexpr int kCandidates = 2 * kGridSize;  // 756

/// A candidate: a setting, and which side of its plays is played.
struct Choice {
  MethodSetting setting;
  bool opposite = false;
  bool operator==(const Choice&) const = default;
};

/// "HFA 2, previous-through 0, stats-from 1, the opposite of the program's
/// plays".
std::string ChoiceText(const Choice& c);

/// Records by GridIndex (the program's plays at each setting).
using Grid = std::vector<backtest::Record>;

/// The sum of the seasons' grids `from` to `to` (indices, both included).
Grid SumGrids(const std::vector<Grid>& seasons, std::size_t from, std::size_t to);

/// The candidate's record in `grid`.
backtest::Record RecordOf(const Grid& grid, const Choice& c);

/// The rule above; nothing when no candidate has kLeastDecided decided plays.
std::optional<Choice> Choose(const Grid& grid);

/// The rates of all 756 candidates' records in `grid` (those with a decided
/// play), and where the chosen one stands among them.
struct Standing {
  int count = 0;  ///< candidates with a decided play
  double lowest = 0, median = 0, highest = 0;
  int rank = 0;  ///< 1 + the candidates with a strictly higher rate; 0 without a choice or a rate
};
Standing StandingOf(const Grid& grid, const std::optional<Choice>& chosen);

/// Each test season played with the candidate the rule chooses on every
/// season from the first train season up to the one before it.
struct WalkSeason {
  std::size_t season = 0;        ///< index into the seasons' grids
  std::optional<Choice> chosen;  ///< nothing: no candidate had enough plays before it
  backtest::Record record;
};
std::vector<WalkSeason> WalkForward(const std::vector<Grid>& seasons, std::size_t first_train,
                                    const std::vector<std::size_t>& test);

}  // namespace compare
