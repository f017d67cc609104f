// What the stored week's game records say before anything is reviewed:
// how many were bet and played, the money staked, how many were settled,
// and whether any still waits for the review.
#pragma once

#include <vector>

#include "season/datafiles.h"

namespace engine {

struct StoredWeekCounts {
  int bets = 0;          ///< games whose play code holds a bet
  float stake = 0;       ///< GameStake summed over those games
  int picks = 0;         ///< games whose play code holds a play
  int reviewed = 0;      ///< games whose GameReviewed does not begin with "N"
  bool waiting = false;  ///< a game's GameReviewed begins with "N"
};

/// Counts the stored week's games (the StoredGameCount records from 31 on,
/// their play codes already checked to be 1-9).
StoredWeekCounts CountStoredGames(const std::vector<season::GameRecord>& games);

}  // namespace engine
