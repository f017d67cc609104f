// The one run state: every value that lives for the whole program run,
// grouped by the part of the program that owns it, passed by reference to
// every screen. There are no globals.
#pragma once

#include <array>
#include <string>

#include "engine/season_observer.h"
#include "season/season_model.h"
#include "toolkit/virtual_pc.h"

namespace frame {

/// Set by the week set-up; steer the main menu and every section.
struct WeekValues {
  int TodayDate = 0;      ///< (year - 1900) * 10000 + month * 100 + day
  float StoredVig = 0;    ///< vig of the stored week, 0 or 0.1
  int StoredWeek = 0;     ///< week whose games are stored in records 31 on
  int StatsMode = 0;      ///< 1 % statistics, else $ statistics
  int StoredGameCount = 14;
  int StoredBets = 0;
  float StoredStake = 0;
  int StoredPicks = 0;
  int StoredReviewed = 0;
  int WeekState = 0;      ///< 0 nothing to review, 1 unreviewed games, 2 as 1 of another week
  int ScheduleWeek = 0;   ///< week found from the calendar, 1-22
  std::string DateText;   ///< date offered in the date field (8 characters)
  std::string SundayText; ///< date the user confirmed (8 characters)
  int WeekNumber = 1;     ///< current week 1-22 (22: only the review)
  int TeamSlots = 28;     ///< teams playing this week
  int CurrentGames = 0;   ///< regular-season games of this week
  int ScheduleOffset = 0; ///< calendar games of all earlier weeks
  float VigRate = 0;      ///< vig of this run, 0 or 0.1
  int IncludePrevious = 0;
  int PreviousGames = 0;  ///< 30 with the previous season, else 0
  float WeekPL = 0;       ///< in-memory copy of the stored week's money
};

/// The picks engine and the game selection that feeds it.
struct PicksState {
  int RerunMode = 0;
  int GameNumber = 0;
  int VisitorTeam = 0, HomeTeam = 0;
  int WpVisitor = 0, WpHome = 0;
  int HfaDefault = 0;
  float LoadedSpread = 0, LoadedStake = 0;
  int LoadedPlayCode = 0;
  bool loaded_settled = false;  ///< re-run: the stored game was already reviewed
  float CurrentStake = 0;
  int CurrentPlayCode = 0;
  std::string BetSideText;
  int BetEntered = 0;
  float StakeChange = 0;
  float WeekStakeTotal = 0;
  /// Game g's predicted scores as its result screen last showed them, for
  /// the observer of the week save.
  std::array<engine::PredictedScores, season::kMaxGames + 1> GamePredicted{};
};

struct SelectionState {
  int GamePhase = 0;           ///< 1 once the selection (or a re-run) began
  int picker_start_row = 6;    ///< the picker's stored grid start row
  bool playoff_teams_ready = false;  ///< data entry of a play-off week left only its teams available
};

/// Shared values of the prompt widgets.
struct WidgetState {
  std::string Answer = "Y";    ///< left by the Yes/No box
  int editor_limit = 5;        ///< the digit editor's shared length limit
  std::string editor_text;
  int editor_background = 0;
};

struct RunOptions {
  std::string command_tail;  ///< positional arguments joined by blanks
  bool silent = false;       ///< no start-up tune
};

struct RunState {
  explicit RunState(toolkit::VirtualPc& pc_in) : pc(pc_in) {}
  toolkit::VirtualPc& pc;
  RunOptions options;
  WeekValues week;
  season::SeasonModel model;
  PicksState picks;
  SelectionState selection;
  WidgetState widgets;
  /// Told of each unit of FOOTBALL.DAT right after it commits.
  engine::SeasonObserver* observer = &engine::NoSeasonObserver();
};

}  // namespace frame
