/*
 * Tallies the week in one pass: the play code decides bets, stake and plays, while the review mark
 * alone decides reviewed or waiting.
 */
#include "engine/stored_week.h"
#include "engine/play_code.h"

namespace engine {

StoredWeekCounts CountStoredGames(const std::vector<season::GameRecord>& games) {
  StoredWeekCounts counts;
  for (const auto& game : games) {
    const int code = static_cast<int>(game.GamePlayCode);
    if (engine::HoldsBet(code)) {
      counts.bets += 1;
      counts.stake += game.GameStake;
    }
    // Not an else, since codes 5, 6, 8 and 9 hold both.
    if (engine::HoldsPlay(code)) counts.picks += 1;
    if (season::AwaitsReview(game))
      counts.waiting = true;
    else
      counts.reviewed += 1;
  }
  return counts;
}

}  // namespace engine
