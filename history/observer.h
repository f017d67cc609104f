// The history as the program's observer of FOOTBALL.DAT's units: before
// each week save and settled game commits, what it makes of the history is
// put in the pending record; once it has committed, HISTORY.DB takes it,
// with the predicted scores and the final score that only the screens knew.
#pragma once

#include "engine/season_observer.h"
#include "history/recorder.h"

namespace history {

class Observer : public engine::SeasonObserver {
 public:
  /// Syncs `recorder` from FOOTBALL.DAT, then tells `next` (when given) of
  /// the same unit.
  explicit Observer(Recorder& recorder, engine::SeasonObserver* next = nullptr) : recorder_(recorder), next_(next) {}

  /// Throw season::WriteError when the pending record cannot be written
  /// (the unit is then not written either).
  void WeekSaving(const engine::WeekSaved& save) override;
  void GameSettling(const engine::GameSettled& settled) override;
  void WeekSaved(const engine::WeekSaved& save) override;
  void GameSettled(const engine::GameSettled& settled) override;

 private:
  Recorder& recorder_;
  engine::SeasonObserver* next_;
};

/// What a unit knew beyond FOOTBALL.DAT, in the history's terms.
UnitFacts FactsOf(const engine::WeekSaved& save);
UnitFacts FactsOf(const engine::GameSettled& settled);
/// The stored week FOOTBALL.DAT holds once the save has committed.
StoredWeek StoredAfter(const engine::WeekSaved& save);

/// What the review's settlement of a game means for its play and its bet.
Outcome PlayOutcome(int play_code, const engine::Settlement& result);
Outcome BetOutcome(int play_code, const engine::Settlement& result);

}  // namespace history
