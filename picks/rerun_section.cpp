/*
 * Shows the intro card and, unless WaitIntroKey returns false, hands over to RunStoredGames and
 * passes its next step back unchanged.
 */
#include "picks/game_run.h"
#include "picks/sections.h"
#include "ui/intro_card.h"

namespace picks {

ui::NextStep RunStoredGamesSection(ui::RunState& state) {
  ui::DrawIntroCard(state, "      Run This Weeks Games      ", "   In This Section, You Will Be Able To     ",
                    "   Run This Weeks Games Without Having To   ", "   Indicate Which Teams Play One Another.   ");
  if (!ui::WaitIntroKey(state)) return ui::NextStep::kMainMenu;
  return RunStoredGames(state);
}

}  // namespace picks
