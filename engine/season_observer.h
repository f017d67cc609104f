// The units of FOOTBALL.DAT that other records of the season follow: each
// is told to an observer right after it has committed, never before, so an
// observer sees only what the season file holds. The program runs with the
// no-op observer unless one is given (the run state holds it).
#pragma once

#include <vector>

#include "engine/predicted_scores.h"
#include "engine/settlement.h"
#include "season/datafiles.h"

namespace engine {

/// One game record of the week save, as committed.
struct SavedGame {
  int g = 0;                ///< game number; the record is 30 + g
  season::GameRecord game;  ///< the record's fields as written (a settled game kept as stored)
  PredictedScores predicted;
};

/// The week save: records 31 on, 30 and (when a still open week was folded
/// into the year) 45, committed as one unit.
struct WeekSaved {
  int WeekNumber = 0;   ///< the week now stored
  float VigRate = 0;    ///< 0 or 0.1
  std::vector<SavedGame> games;  ///< game 1 .. TeamSlots / 2, in order
};

/// One game settled by the week in review, committed as one unit (both
/// teams' points, the game's "Y", records 30 and 45).
struct GameSettled {
  int StoredWeek = 0;
  float StoredVig = 0;
  int g = 0;                ///< game number; the record is 30 + g
  season::GameRecord game;  ///< the stored record before it was marked "Y"
  int home_score = 0, visitor_score = 0;
  Settlement result;        ///< the result text, the money, the counters
};

/// Told of each committed unit. A call comes after the commit and before the
/// screen goes on; it must not throw and must not stop the program (an
/// observer keeps its own failures to itself). The default does nothing.
class SeasonObserver {
 public:
  virtual ~SeasonObserver() = default;
  virtual void WeekSaved(const engine::WeekSaved& /*save*/) {}
  virtual void GameSettled(const engine::GameSettled& /*settled*/) {}
};

/// The observer that does nothing, for runs without one.
SeasonObserver& NoSeasonObserver();

}  // namespace engine
