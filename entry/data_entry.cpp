// The data entry section: one team after another chosen with the picker,
// each with its form of six year-to-date values, then on to the game
// selection.
#include <array>
#include <string>

#include "entry/sections.h"
#include "entry/team_picker.h"
#include "season/datafiles.h"
#include "season/season_model.h"
#include "services/number_text.h"
#include "services/screen.h"
#include "services/services.h"
#include "ui/intro_card.h"
#include "ui/widgets.h"

namespace entry {

namespace colour = services::colour;

using services::Color;
using services::Print;
using services::PrintAt;

namespace {

// One line of the form. A line with a rule refuses a value that would be 0
// (the prediction divides by it); `erase` blanks the marker and message.
struct FormLine {
  int row;
  const char* prompt;
  float season::TeamStats::*value;
  const char* message;  ///< nullptr: no rule
  int erase;
};

constexpr const char* kYardage = "  Yardage Can Not = 0";
constexpr const char* kPoints = "  Points Can Not = 0";

const std::array<FormLine, 6> kFormLines = {{
    {6, "Yards Rushing Offense [", &season::TeamStats::RYF, kYardage, 23},
    {7, "Yards Passing Offense [", &season::TeamStats::PYF, kYardage, 23},
    {8, "Yards Rushing Defense [", &season::TeamStats::RYA, kYardage, 23},
    {9, "Yards Passing Defense [", &season::TeamStats::PYA, kYardage, 23},
    {10, "Points Scored For     [", &season::TeamStats::PTF, nullptr, 1},
    {11, "Points Scored Against [", &season::TeamStats::PTA, kPoints, 22},
}};

constexpr int kValueLimit = 5;        // four digits
constexpr int kGridRow = 6;           // the picker's first row, under the heading
constexpr char kMarker[] = "\x11";    // ◄
constexpr char kRefused[] = "\x11-";  // ◄-

void DrawFormHeading(ui::RunState& state, const std::string& name) {
  auto& pc = state.pc;
  services::Cls(pc);
  PrintAt(pc, 2, 35, " " + name, colour::kBlack, colour::kGrey);
  Color(pc, colour::kCyan, colour::kBlack);
  services::DrawBox(pc, {22, 66, 24, 80}, services::BoxStyle::kSingle, services::attr::kWhiteOnBlack);
  services::ShowClock(pc, 23, 68, services::attr::kWhiteOnBlack, 1);
}

// Asks one line until its value is accepted; returns the number typed (0:
// keep the stored value).
int AskLine(ui::RunState& state, const FormLine& line, float stored) {
  auto& pc = state.pc;
  PrintAt(pc, line.row, 46, kMarker);
  for (;;) {
    PrintAt(pc, line.row, 10, line.prompt);
    PrintAt(pc, line.row, 33, services::NumberField(stored) + "]? ");
    // The field starts where the stored value's text ends.
    const int entered = ui::DigitValue(ui::FieldEditor(pc, kValueLimit, line.row, pc.cursor().col, 3, 0));
    if (line.message != nullptr && stored + static_cast<float>(entered) == 0) {
      PrintAt(pc, line.row, 46, kRefused, colour::kBlink + colour::kWhite, colour::kBlack);
      Color(pc, colour::kWhite, colour::kBlack);
      Print(pc, line.message);
      Color(pc, colour::kCyan, colour::kBlack);
      continue;
    }
    PrintAt(pc, line.row, 46, std::string(static_cast<std::size_t>(line.erase), ' '));
    return entered;
  }
}

// The statistics form of team t: the six values shown and asked, then
// written into the team's record as one unit once confirmed.
void StatisticsForm(ui::RunState& state, int t) {
  auto& pc = state.pc;
  season::RecordFile file(pc, season::kSeasonFile, season::kSeasonRecordLength);
  season::Record record = file.Read(t);
  season::TeamRecord team = season::TeamRecord::From(record);
  std::array<int, kFormLines.size()> entered{};
  for (;;) {
    DrawFormHeading(state, team.TeamRecordName);
    for (std::size_t i = 0; i < kFormLines.size(); ++i) {
      entered[i] = AskLine(state, kFormLines[i], team.stats.*kFormLines[i].value);
    }
    PrintAt(pc, 15, 15, "Is All Of The Above Data Correct ? ");
    if (ui::YesNoBox(pc)) break;
    // "N": the whole form again, empty, from the stored values.
  }
  for (std::size_t i = 0; i < kFormLines.size(); ++i) {
    if (entered[i] != 0) team.stats.*kFormLines[i].value = static_cast<float>(entered[i]);
  }
  team.Into(record);
  file.Write(t, record);
  // One unit: a write that cannot be made leaves the record as it was and
  // ends the program with its message (the frame shows it).
  file.Commit();
  services::ShowClock(pc, 0, 0, 0, 0);
}

}  // namespace

ui::NextStep DataEntrySection(ui::RunState& state) {
  ui::DrawIntroCard(state, "       Data Entry Section       ", "   In This Section, Enter The YEAR TO       ",
                    "   DATE Data For Each Team In All Of        ", "   The Required Areas.                      ");
  if (!ui::WaitIntroKey(state)) return ui::NextStep::kMainMenu;

  // Every team is available again when the section begins: a second pass
  // in one run would otherwise find every team already chosen, a dead end
  // only F10 leaves.
  MakeAllTeamsAvailable(state);
  state.selection.playoff_teams_ready = false;

  for (int n = 0; n < state.week.TeamSlots; ++n) {
    DataEntryHeading(state);
    // After a selection or a re-run that left no visitor picked, the
    // picker keeps the game frame's footer.
    const auto& selection = state.selection;
    const bool game_frame = selection.GamePhase == 1 && selection.ChosenVisitor == 0;
    const int t = PickTeam(state, kGridRow, game_frame ? PickerMode::kGameFrame : PickerMode::kFull);
    StatisticsForm(state, t);
  }
  services::ShowClock(state.pc, 0, 0, 0, 0);

  // A play-off week's selection offers exactly the teams just entered.
  if (state.week.WeekNumber > 17) {
    MakePlayoffTeamsAvailable(state);
    state.selection.playoff_teams_ready = true;
  }
  return GameSelectionSection(state);
}

}  // namespace entry
