// The one run state: every value that lives for the whole program run,
// grouped by the part of the program that owns it, passed by reference to
// every screen. There are no globals.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/season.h"
#include "engine/season_observer.h"
#include "engine/week_values.h"
#include "pc/virtual_pc.h"
#include "season/records.h"
#include "season/season_model.h"

namespace ui {

/// The week's picks as the games are run.
struct PicksState {
  float WeekStakeTotal = 0;  ///< the week's money at stake so far
  /// The week's games in the order they were run (game g at g - 1), with
  /// the predicted scores its result screen last showed: what the week
  /// save stores.
  std::vector<engine::WeekGame> games;
};

/// What the game selection leaves for the sections after it in the run.
struct SelectionState {
  int GamePhase = 0;  ///< 1 once the selection (or a re-run) began
  /// The visitor the selection last picked: 0 until it picks one, and again
  /// while it chooses each game. Once the selection or a re-run has begun,
  /// a 0 here puts the game frame's team bars under the data entry's picker
  /// instead of its prompt.
  int ChosenVisitor = 0;
  bool playoff_teams_ready = false;  ///< data entry of a play-off week left only its teams available
};

struct RunOptions {
  std::string command_tail;                        ///< positional arguments joined by blanks
  bool silent = false;                             ///< no start-up tune
  std::string date_key = season::kDefaultDateKey;  ///< the key word of the stored Sunday
};

struct RunState {
  explicit RunState(pc::VirtualPc& pc_in) : pc(pc_in) {}
  pc::VirtualPc& pc;
  RunOptions options;
  engine::WeekValues week;
  season::SeasonModel model;
  PicksState picks;
  SelectionState selection;
  /// Told of each unit of FOOTBALL.DAT right after it commits.
  engine::SeasonObserver* observer = &engine::NoSeasonObserver();
};

}  // namespace ui
