#include "picks/sections.h"

#include "entry/intro_card.h"
#include "picks/game_run.h"

namespace picks {

void RunStoredGamesSection(frame::RunState& state) {
  entry::DrawIntroCard(state, "      Run This Weeks Games      ", "   In This Section, You Will Be Able To     ",
                       "   Run This Weeks Games Without Having To   ", "   Indicate Which Teams Play One Another.   ");
  if (!entry::WaitIntroKey(state)) return;
  RunStoredGames(state);
}

}  // namespace picks
