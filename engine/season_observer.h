// The units of FOOTBALL.DAT that other records of the season follow: each
// is told to an observer twice, just before it commits (so that what only
// the screens know can be kept first) and right after, when the season file
// holds it. The program runs with the no-op observer unless one is given
// (the run state holds it).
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
  int WeekNumber = 0;            ///< the week now stored
  float VigRate = 0;             ///< 0 or 0.1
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
  Settlement result;  ///< the result text, the money, the counters
};

/// Told of each unit before and after it commits, with the same facts.
/// The call before may refuse the unit by throwing season::WriteError: the
/// unit is then not written, as when FOOTBALL.DAT itself cannot be (the
/// program ends with the message). The call after comes before the screen
/// goes on; it must not throw and must not stop the program (an observer
/// keeps its own failures to itself). A unit whose commit fails is told
/// before and never after. The default does nothing.
class SeasonObserver {
 public:
  virtual ~SeasonObserver() = default;
  virtual void WeekSaving(const engine::WeekSaved& /*save*/) {}
  virtual void WeekSaved(const engine::WeekSaved& /*save*/) {}
  virtual void GameSettling(const engine::GameSettled& /*settled*/) {}
  virtual void GameSettled(const engine::GameSettled& /*settled*/) {}
};

/// The observer that does nothing, for runs without one.
SeasonObserver& NoSeasonObserver();

}  // namespace engine
