// The games of the real seasons as the comparison's raters see them: who
// played whom, where, when and how it ended, with the closing line. A team
// is its franchise's number, which stays with the franchise through a move
// or a new nickname and is never given to another.
#pragma once

#include <optional>
#include <vector>

namespace compare {

struct LeagueGame {
  int week = 0;
  int date = 0;               ///< YYYYMMDD
  int visitor = 0, home = 0;  ///< franchise numbers
  int visitor_score = 0, home_score = 0;
  bool neutral_site = false;
  std::optional<float> home_line;                            ///< the closing line; none in the sources for a few games
  int Margin() const { return home_score - visitor_score; }  ///< the real home margin
};

/// One season's games, week by week (a week's games in any order of days).
struct LeagueSeason {
  int year = 0;
  std::vector<LeagueGame> games;
};

/// A predicted home margin for every game of every season, in the seasons'
/// and the games' order.
using Predictions = std::vector<std::vector<double>>;

}  // namespace compare
