// Bringing the history's rows of the stored week into line with what
// FOOTBALL.DAT holds: a pure function of the two, and of what the unit that
// just committed knew beyond the file (the predicted scores of a week save,
// the final score of a settled game).
//
// The rules, so that nothing is lost and nothing counted twice:
// - every stored game has exactly one row, at its game number;
// - a settled row is never changed: the settled truth of a game stays as
//   it was settled, even when a later save of the week keeps the game with
//   its play and bet taken off, or moves it to another number;
// - a settled row that a later save of its week left out (or that a fresh
//   game now takes the number of) keeps its place in the season, numbered
//   after the week's games, since its money and points are counted;
// - an unsettled row that the save replaced goes;
// - a game the file shows settled while its row is not takes the unit's
//   final score and results, or, when no unit told them (a stop between the
//   two writes, a history rebuilt), is settled with them unknown;
// - the weeks before the stored one are left as they are.
#pragma once

#include <optional>
#include <vector>

#include "history/history.h"
#include "history/stored_week.h"

namespace history {

/// One game of a week save with the scores its result screen showed.
struct PredictedGame {
  int game = 0, visitor = 0, home = 0;
  PredictedScores scores;
};

/// One game settled by the review.
struct SettledGame {
  int game = 0, visitor = 0, home = 0;
  int visitor_score = 0, home_score = 0;
  Outcome play_result = Outcome::kNone, bet_result = Outcome::kNone;
  double money = 0;
};

/// What a committed unit knew beyond what FOOTBALL.DAT keeps; the facts
/// apply only to the week and the games they name.
struct UnitFacts {
  int week = 0;
  std::vector<PredictedGame> predicted;
  std::optional<SettledGame> settled;
};

/// `put` as it replaces `existing` (the row of the same key) without
/// losing what only `existing` knew of the same game with the same plan:
/// its predicted scores, and a settlement whose score is known.
GameRow MergeKnown(const GameRow& existing, GameRow put);

/// The stored week's rows as they must be, by game number, from the rows
/// of that week now in the history (`old_rows`, any order).
std::vector<GameRow> ReconcileWeek(const StoredWeek& stored, const std::vector<GameRow>& old_rows,
                                   const UnitFacts& facts = {});

}  // namespace history
