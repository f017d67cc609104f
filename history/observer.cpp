/*
 * Turns the engine's notices of saved weeks and settled games into facts for the recorder, then
 * passes the same notice to the next observer. A unit is announced twice: before its commit the
 * recorder prepares, and after it the recorder is told that the unit is committed. The facts are
 * built anew from the unit each time, so nothing is kept here between the two notices.
 */
#include "history/observer.h"

#include "engine/play_code.h"
#include "engine/season.h"
#include "history/stored_week.h"
#include "season/calendar.h"
#include "season/damaged_file.h"
#include "season/records.h"

namespace history {

namespace {

// Holding is tested first, so a tied game without a bet gives kNone and not kTied; a tie in turn
// outranks the won flag.
Outcome OutcomeOf(bool held, bool won, const engine::Settlement& result) {
  if (!held) return Outcome::kNone;
  if (result.tie) return Outcome::kTied;
  return won ? Outcome::kWon : Outcome::kLost;
}

int Team(float number) { return static_cast<int>(number); }

}  // namespace

Outcome PlayOutcome(int play_code, const engine::Settlement& result) {
  return OutcomeOf(engine::HoldsPlay(play_code), result.pick_won, result);
}

Outcome BetOutcome(int play_code, const engine::Settlement& result) {
  return OutcomeOf(engine::HoldsBet(play_code), result.bet_won, result);
}

UnitFacts FactsOf(const engine::WeekSaved& save) {
  UnitFacts facts;
  facts.week = save.WeekNumber;
  for (const auto& saved : save.games) {
    const auto& p = saved.predicted;
    facts.predicted.push_back({saved.g,
                               Team(saved.game.GameVisitor),
                               Team(saved.game.GameHome),
                               {Decimal(p.PyScoreV), Decimal(p.PyScoreH), Decimal(p.SaScoreV), Decimal(p.SaScoreH)}});
  }
  return facts;
}

UnitFacts FactsOf(const engine::GameSettled& settled) {
  const int code = static_cast<int>(settled.game.GamePlayCode);
  UnitFacts facts;
  facts.week = settled.StoredWeek;
  facts.settled = SettledGame{settled.g,
                              Team(settled.game.GameVisitor),
                              Team(settled.game.GameHome),
                              settled.visitor_score,
                              settled.home_score,
                              PlayOutcome(code, settled.result),
                              BetOutcome(code, settled.result),
                              Decimal(settled.result.money)};
  return facts;
}

StoredWeek StoredAfter(const engine::WeekSaved& save) {
  StoredWeek after;
  after.week = save.WeekNumber;
  after.vig_percent = engine::VigPercent(save.VigRate);
  for (const auto& saved : save.games) {
    // Counting a game past the week's stored ones would make this week differ from the one
    // FOOTBALL.DAT holds after the commit, and the pending unit would then be dropped.
    if (saved.g > season::StoredGameCountFor(save.WeekNumber)) continue;
    if (const auto game = StoredGameOf(saved.game, saved.g)) after.games.push_back(*game);
  }
  return after;
}

void Observer::WeekSaving(const engine::WeekSaved& save) {
  StoredWeek after;
  try {
    after = StoredAfter(save);
  } catch (const season::DamagedFile&) {
    return;  // no save writes such a game; the review refuses it later
  }
  // Comes before next_ is told: if Prepare throws, the next observer never hears of the unit.
  recorder_.Prepare(&after, FactsOf(save));
  if (next_ != nullptr) next_->WeekSaving(save);
}

void Observer::GameSettling(const engine::GameSettled& settled) {
  try {
    // No stored week is passed, since this notice carries a single game and not the whole week.
    recorder_.Prepare(nullptr, FactsOf(settled));
  } catch (const season::WriteError& error) {
    // Adds the game's number, as in "(game 3 of the week is not reviewed)".
    throw season::WriteError{error.Message() + " (game " + std::to_string(settled.g) + " of the week is not reviewed)"};
  }
  if (next_ != nullptr) next_->GameSettling(settled);
}

void Observer::WeekSaved(const engine::WeekSaved& save) {
  recorder_.Committed(FactsOf(save));
  if (next_ != nullptr) next_->WeekSaved(save);
}

void Observer::GameSettled(const engine::GameSettled& settled) {
  recorder_.Committed(FactsOf(settled));
  if (next_ != nullptr) next_->GameSettled(settled);
}

}  // namespace history
