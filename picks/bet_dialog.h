// The bet dialog: the user's own wager on the current game, the side and
// the dollars. It opens over the lower left of the result screen, restores
// it when it closes and rewrites the bet lines of rows 17 and 19.
#pragma once

#include "picks/game_run.h"
#include "ui/run_state.h"

namespace picks {

/// Esc leaves side, stake and play code as they were; "1" bets on the home
/// team, "2" on the visitor, then the amount (at most five digits). Sets the
/// game's bet: CurrentPlayCode, CurrentStake, BetSideText and, in a re-run,
/// BetEntered and StakeChange. An amount of 0 is no bet: the code is the
/// program's play alone and no side is kept (in a re-run the stored bet goes).
void BetDialog(ui::RunState& state, GameOnScreen& game);

}  // namespace picks
