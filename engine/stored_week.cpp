/*
 * Loads the game records into a StoredWeek and takes bets, stake, picks and the open flag from its
 * methods; the reviewed count alone is tallied here, game by game.
 */
#include "engine/stored_week.h"

#include "engine/season.h"
#include "engine/season_records.h"

namespace engine {

StoredWeekCounts CountStoredGames(const std::vector<season::GameRecord>& games) {
  StoredWeek week;
  for (const auto& game : games) week.games.push_back(WeekGameOf(game));
  week.game_count = static_cast<int>(week.games.size());
  StoredWeekCounts counts;
  counts.bets = week.Bets();
  counts.stake = week.Stake();
  counts.picks = week.Picks();
  for (const WeekGame& game : week.games) counts.reviewed += game.AwaitsReview() ? 0 : 1;
  counts.waiting = week.Open();
  return counts;
}

}  // namespace engine
