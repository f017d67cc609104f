#include <optional>
#include <string>

#include "engine/week_values.h"
#include "entry/sections.h"
#include "entry/team_picker.h"
#include "picks/game_frame.h"
#include "picks/game_run.h"
#include "picks/plays_summary.h"
#include "season/datafiles.h"
#include "services/number_text.h"
#include "services/screen.h"
#include "ui/intro_card.h"
#include "ui/widgets.h"

namespace entry {

namespace colour = services::colour;

using services::Color;
using services::PrintAt;

namespace {

// Where game g of the list goes: odd games at column 6, even ones beside
// them at column 42, two games a row from row 4.
int ListRow(int g) { return 2 + 2 * ((g + 1) / 2); }
int ListColumn(int g) { return g % 2 == 1 ? 6 : 42; }

// The game a key's letter names (A for game 1, either case), or 0.
int GameOfKey(const pc::Key& key, int games) {
  if (!key.present || key.Extended()) return 0;
  if (key.ch >= 'A' && key.ch < 'A' + games) return key.ch - 'A' + 1;
  if (key.ch >= 'a' && key.ch < 'a' + games) return key.ch - 'a' + 1;
  return 0;
}

class GameSelection {
 public:
  explicit GameSelection(ui::RunState& state)
      : state_(state),
        playoff_(state.week.WeekNumber >= 18),
        season_file_(state.pc, season::kSeasonFile, season::kSeasonRecordLength) {}

  // The week's games one after the other; the last one's Next Game saves
  // the week, and the run ends.
  ui::NextStep Run() {
    auto& week = state_.week;
    if (playoff_) {
      const engine::GamesPlayed played = engine::GamesPlayedIn(week.WeekNumber, engine::kFirstPlayoffWeek, 0, 0);
      game_.WpVisitor = played.visitor;
      game_.WpHome = played.home;
    } else {
      schedule_.emplace(state_.pc, season::kScheduleFile, season::kScheduleRecordLength);
    }
    state_.selection.GamePhase = 1;
    if (!state_.selection.playoff_teams_ready) MakeAllTeamsAvailable(state_);
    for (int n = 1;; ++n) {
      game_.GameNumber = n;
      const Teams teams = ChooseGame(n);
      game_.VisitorTeam = teams.visitor;
      game_.HomeTeam = teams.home;
      picks::StoreGame(state_, game_, picks::RunGame(state_, game_));
      if (n == week.TeamSlots / 2 || n == week.CurrentGames) {
        picks::WeeklyPlaysSummary(state_);
        return ui::NextStep::kQuit;
      }
    }
  }

 private:
  // Who plays game n, as the user confirmed it.
  struct Teams {
    int visitor = 0, home = 0;
  };
  Teams ChooseGame(int n) {
    for (;;) {
      state_.selection.ChosenVisitor = 0;
      picks::DrawGameHeading(state_.pc, n);
      if (!playoff_) return ChooseFromList();
      // The picker draws its grid and its F10 line over the heading's
      // screen without clearing the rows below.
      ClosedWeekNotice(kPickerExitRow);
      if (const auto teams = PickTwoTeams()) return *teams;
    }
  }

  // On a week the review has closed, games chosen again count nowhere: the
  // week's save keeps a settled game's result but not its play and bet. The
  // notice goes two rows under the F10 line, inside the game area, so the
  // game run's clearing takes it away.
  void ClosedWeekNotice(int exit_row) {
    if (!closed_week_) return;
    PrintAt(state_.pc, exit_row + 2, 6,
            "Week #" + services::NumberText(static_cast<float>(state_.week.WeekNumber)) +
                " Was Reviewed: Games Chosen Again Are Not Counted",
            colour::kCyan, colour::kBlack);
  }

  season::ScheduleGameRecord ScheduleGame(int g) {
    return season::ScheduleGameRecord::From(
        schedule_->Read(season::kFirstScheduleGame - 1 + state_.week.ScheduleOffset + g));
  }

  // The lettered list of the week's games until one is confirmed; its
  // teams.
  Teams ChooseFromList() {
    auto& pc = state_.pc;
    auto& model = state_.model;
    const int games = state_.week.CurrentGames;
    for (;;) {
      picks::DrawAtFrame(state_.pc);
      for (int g = 1; g <= games; ++g) {
        const auto game = ScheduleGame(g);
        // The visitor's name keeps its title case for the rest of the run.
        season::CapitaliseName(model.TeamName[game.SchedVisitor]);
        PrintAt(pc, ListRow(g), ListColumn(g), " " + std::string(1, static_cast<char>('A' + g - 1)) + " ",
                colour::kBlack, colour::kGrey);
        Color(pc, model.PickerColour[g], 0);
        services::Print(pc, " " + model.TeamName[game.SchedVisitor] + "  AT   " + model.TeamName[game.SchedHome]);
      }
      DrawExitKey(pc, 4 + games);
      ClosedWeekNotice(4 + games);

      // The letter of a game still to be chosen.
      int g = 0;
      for (;;) {
        g = GameOfKey(pc.WaitKey(), games);
        if (g != 0 && model.PickerColour[g] != 0) break;
        pc.Beep();
      }
      const season::ScheduleGameRecord game = ScheduleGame(g);
      model.PickerColour[g] = 0;
      const int from = g % 2 == 1 ? 10 : 46;
      services::FillRect(pc, ListRow(g), from, ListRow(g), from + 22, 0);
      PrintAt(pc, 22, 21, model.TeamName[game.SchedVisitor], colour::kBlack, colour::kGrey);
      PrintAt(pc, 22, 51, model.TeamName[game.SchedHome], colour::kBlack, colour::kGrey);
      Color(pc, colour::kCyan, colour::kBlack);
      if (ui::YesNoBox(state_.pc)) {
        state_.selection.ChosenVisitor = game.SchedVisitor;
        const engine::GamesPlayed played = engine::GamesPlayedIn(state_.week.WeekNumber, engine::kFirstPlayoffWeek,
                                                                 game.SchedVisitorGames, game.SchedHomeGames);
        game_.WpVisitor = played.visitor;
        game_.WpHome = played.home;
        return Teams{game.SchedVisitor, game.SchedHome};
      }
      model.PickerColour[g] = 3;
      picks::ClearGameArea(state_.pc);
    }
  }

  // A play-off game: the visiting team, then the home team, with the
  // picker; the pair once it is confirmed, none when the user says No.
  std::optional<Teams> PickTwoTeams() {
    auto& pc = state_.pc;
    const int visitor = PickTeam(state_, 4, PickerMode::kGameFrame);
    state_.selection.ChosenVisitor = visitor;
    PrintAt(pc, 22, 21, season::TeamRecord::From(season_file_.Read(visitor)).TeamRecordName, colour::kBlack,
            colour::kGrey);
    Color(pc, colour::kCyan, colour::kBlack);
    const int home = PickTeam(state_, 4, PickerMode::kKeysOnly);
    PrintAt(pc, 22, 51, season::TeamRecord::From(season_file_.Read(home)).TeamRecordName, colour::kBlack,
            colour::kGrey);
    Color(pc, colour::kCyan, colour::kBlack);
    PickTeam(state_, 4, PickerMode::kListOnly);
    if (ui::YesNoBox(state_.pc)) return Teams{visitor, home};
    state_.model.PickerColour[visitor] = 3;
    state_.model.PickerColour[home] = 3;
    return std::nullopt;
  }

  // The picker's F10 line, under its seven rows of teams from row 4.
  static constexpr int kPickerExitRow = 4 + 14;

  ui::RunState& state_;
  const bool playoff_;
  const bool closed_week_ = engine::ClosedWeekChosenAgain(state_.week);
  picks::GameToRun game_;  ///< the game being chosen, then run
  season::RecordFile season_file_;
  std::optional<season::RecordFile> schedule_;
};

}  // namespace

ui::NextStep GameSelectionSection(ui::RunState& state) {
  ui::DrawIntroCard(state, "     Game Selection Section     ", "   In This Section, Indicate Which Teams    ",
                    "   Are Playing Against Each Other.  Always  ", "   Indicate The VISITING Team First.        ");
  if (!ui::WaitIntroKey(state)) {
    // Only the selection that follows the data entry at once keeps the
    // play-off teams it left available; opened later from the menu, the
    // section offers every team again.
    state.selection.playoff_teams_ready = false;
    return ui::NextStep::kMainMenu;
  }
  return GameSelection(state).Run();
}

}  // namespace entry
