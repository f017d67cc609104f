// Settling one stored game against the spread: the result text of the
// result box, the money and the counters, for every play code 1-9.
// margin = home score + home line - visitor score; above 0 the home team
// covers, below 0 the visitor covers, 0 is a tie. A lost bet costs
// (1 + vig) x stake, a won bet brings the stake.
#pragma once

#include <string>

#include "season/records.h"

namespace engine {

struct Settlement {
  std::string result_text;  ///< 9 characters
  float money = 0;          ///< added to WeekPL
  bool tie = false;
  bool bet_won = false;   ///< adds 1 to BetsWon
  bool pick_won = false;  ///< adds 1 to PicksWon
};

/// Settles a game with play code 1-9 (any other code is no action); `vig`
/// is a fraction (0.1 for 10 %). Money is worked out in singles.
Settlement Settle(int play_code, int home_score, int visitor_score, float home_line, float vig, float stake);

}  // namespace engine
