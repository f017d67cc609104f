// The game run: one game of the week at a time. The game is brought up, the
// spread and the home-field advantage are typed and confirmed, the
// prediction is shown with its statistics table and its BET or NO PLAY, and
// the user may bet, print the screen, run the game again with other inputs
// or go on to the next game, which stores the game in the week's tables.
//
// Two ways in: live from the game selection (RunGame, once per chosen game)
// and the re-run of the stored games of the week (RunStoredGames).
#pragma once

#include <string>
#include <vector>

#include "ui/next_step.h"
#include "ui/run_state.h"
#include "engine/prediction.h"
#include "season/datafiles.h"

namespace picks {

/// The game on the screen, for the steps of the game run and the bet
/// dialog.
struct GameOnScreen {
  std::string visitor_name;  ///< title case
  std::string home_name;     ///< as stored, upper case
  season::TeamStats visitor, home;  ///< the previous season added when included
  float HomeLine = 0, VisitorLine = 0;
  int Hfa = 0;
  engine::Prediction result;
};

/// Live: VisitorTeam, HomeTeam, GameNumber, WpVisitor and WpHome are set
/// and the game frame is on the screen. Returns after Next Game has stored
/// the game in the week's tables; the caller decides what follows.
void RunGame(ui::RunState& state);

/// The stored games of the week run again, one after the other, from the
/// game records, then the weekly plays summary, after which the run ends.
ui::NextStep RunStoredGames(ui::RunState& state);

// --- pieces without a screen ------------------------------------------------

/// A line is taken when its decimal text has no point or ends in ".5".
bool IsHalfPointLine(float home_line);

/// Where a statistics value goes: number(v) starts at column c + p for a
/// column whose label starts at c + 2; p is 0 when v rounded is 1000 or
/// more, 1 from 100, 2 from 10, else 3 (negative values too).
int StatisticsOffset(float value);

/// The games-played figures of a re-run game from the week's calendar
/// records: the first record whose home team is the game's home team gives
/// its prior games plus one; with no match both are `week`.
void RerunGamesPlayed(const std::vector<season::ScheduleGameRecord>& week_games, int home_team, int week,
                      int& wp_visitor, int& wp_home);

}  // namespace picks
