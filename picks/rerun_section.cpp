#include "picks/sections.h"

#include "frame/intro_card.h"
#include "picks/game_run.h"

namespace picks {

void RunStoredGamesSection(frame::RunState& state) {
  frame::DrawIntroCard(state, "      Run This Weeks Games      ", "   In This Section, You Will Be Able To     ",
                       "   Run This Weeks Games Without Having To   ", "   Indicate Which Teams Play One Another.   ");
  if (!frame::WaitIntroKey(state)) return;
  RunStoredGames(state);
}

}  // namespace picks
