// The game run: one game of the week at a time. The game is brought up, the
// spread and the home-field advantage are typed and confirmed, the
// prediction is shown with its statistics table and its BET or NO PLAY, and
// the user may bet, print the screen, run the game again with other inputs
// or go on to the next game, which stores the game in the week's tables.
//
// Two ways in: live from the game selection (RunGame, once per chosen game)
// and the re-run of the stored games of the week (RunStoredGames). Either
// way the game to run goes in and its outcome comes back.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/prediction.h"
#include "engine/season.h"
#include "engine/season_observer.h"
#include "season/datafiles.h"
#include "ui/next_step.h"
#include "ui/run_state.h"

namespace picks {

/// A game of the week to run: who plays, their games-played figures, and
/// for a re-run the game as stored.
struct GameToRun {
  int GameNumber = 0;  ///< g: the game's place in the week's tables
  int VisitorTeam = 0, HomeTeam = 0;
  int WpVisitor = 0, WpHome = 0;
  int HfaDefault = 0;  ///< the home-field advantage Enter takes
  /// The stored game of a re-run; none for a game chosen live.
  struct Stored {
    float LoadedSpread = 0, LoadedStake = 0;
    int LoadedPlayCode = 0;
    bool settled = false;  ///< the review already settled it
  };
  std::optional<Stored> stored;
};

/// What the game run decided, for the week's tables.
struct GameOutcome {
  int GamePlayCode = 1;  ///< the program's play and the user's bet
  float GameSpread = 0;  ///< as stored: the visitor's line under a visitor play
  float GameHfa = 0;
  float GameStake = 0;
  float stake_added = 0;  ///< what the week's money at stake grows by
  /// The program's play, for the week's plays list: the team, its opponent
  /// and its line.
  struct Play {
    std::string team, opponent;
    float line = 0;
  };
  std::optional<Play> play;
  engine::PredictedScores predicted;
};

/// The user's bet on the game on the screen, as the bet dialog leaves it.
struct BetOnScreen {
  float CurrentStake = 0;
  int CurrentPlayCode = 0;
  std::string BetSideText;
  int BetEntered = 0;     ///< re-run: a new bet was made
  float StakeChange = 0;  ///< re-run: the new stake less the stored one
};

/// The game on the screen, for the steps of the game run and the bet
/// dialog.
struct GameOnScreen {
  GameToRun to_run;
  std::string visitor_name;                       ///< title case
  std::string home_name;                          ///< as stored, upper case
  season::TeamStats visitor_season, home_season;  ///< the teams' totals this season
  engine::PreviousSeason previous;                ///< the previous season's, when included
  season::TeamStats visitor, home;                ///< as predicted and shown: the previous season added when included
  float HomeLine = 0, VisitorLine = 0;
  int Hfa = 0;
  engine::Prediction result;
  BetOnScreen bet;
};

/// Runs one game from its spread to Next Game; the game frame is on the
/// screen. Returns what was decided; the caller stores it (StoreGame).
GameOutcome RunGame(ui::RunState& state, const GameToRun& game);

/// Puts a game's outcome into the week: the game with its predicted scores,
/// the plays list, the money at stake this week.
void StoreGame(ui::RunState& state, const GameToRun& game, const GameOutcome& outcome);

/// The stored games of the week run again, one after the other, from the
/// game records, then the weekly plays summary, after which the run ends.
ui::NextStep RunStoredGames(ui::RunState& state);

// --- pieces without a screen ------------------------------------------------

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
