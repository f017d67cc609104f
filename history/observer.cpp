#include "history/observer.h"

#include "engine/play_code.h"

#include "history/stored_week.h"

namespace history {

namespace {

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

void Observer::WeekSaved(const engine::WeekSaved& save) {
  UnitFacts facts;
  facts.week = save.WeekNumber;
  for (const auto& saved : save.games) {
    const auto& p = saved.predicted;
    facts.predicted.push_back({saved.g, Team(saved.game.GameVisitor), Team(saved.game.GameHome),
                               {Decimal(p.PyScoreV), Decimal(p.PyScoreH), Decimal(p.SaScoreV), Decimal(p.SaScoreH)}});
  }
  recorder_.Sync(pc_, facts);
  if (next_ != nullptr) next_->WeekSaved(save);
}

void Observer::GameSettled(const engine::GameSettled& settled) {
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
  recorder_.Sync(pc_, facts);
  if (next_ != nullptr) next_->GameSettled(settled);
}

}  // namespace history
