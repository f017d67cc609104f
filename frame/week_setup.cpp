// The week set-up between the title and the main menu: the date check, the
// stored week's state, the date screen with its week list, the week field,
// the confirmation that rewrites the date record, the week's values, the
// vig and the previous-season question.
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/prediction.h"
#include "engine/week_finding.h"
#include "engine/week_values.h"
#include "frame/frame.h"
#include "season/datafiles.h"
#include "services/number_text.h"
#include "services/screen.h"
#include "services/services.h"
#include "ui/widgets.h"

namespace frame {

namespace colour = services::colour;

using services::Color;
using services::Cp;
using services::Locate;
using services::PrintAt;

namespace {

constexpr int kFirstDateColumn = 36;  // the date field's eight characters: columns 36-43
constexpr int kDateRow = 9;

// The values every section starts from: the run state's own defaults.
void SetStartValues(RunState& state) {
  state.week = engine::WeekValues{};
  state.picks = ui::PicksState{};
  state.selection = ui::SelectionState{};
  state.model.PlayCount = 0;
}

void CheckSystemDate(RunState& state) {
  const pc::Date today = state.pc.Today();
  state.week.TodayDate = engine::TodayDateOf(today.year, today.month, today.day);
  if (state.week.TodayDate < 900801) ui::FatalMessage(state, 20, 38, 1, " Please Correct DOS System Date");
}

void ReadCalendar(RunState& state) {
  season::RecordFile schedule(state.pc, season::kScheduleFile, season::kScheduleRecordLength);
  season::CheckScheduleFile(schedule);
  auto& dates = state.model.WeekDate;
  dates.assign(season::kWeeks + 1, 0.0f);
  for (int w = 1; w <= season::kWeeks; ++w) dates[w] = season::ScheduleWeekRecord::From(schedule.Read(w)).WeekSunday;
}

// The stored week's settings and counts. Returns the stored vig character,
// which is compared as it stands ("1" is 10 %).
char ReadStoredWeek(RunState& state, const season::RecordFile& file) {
  const season::WeekRecord stored = season::WeekRecord::From(file.Read(season::kWeekRecord));
  const engine::StoredSettings settings = engine::ReadStoredSettings(stored.WeekSettings);
  std::vector<season::GameRecord> games;
  const int count = season::StoredGameCountFor(settings.StoredWeek);
  for (int g = 1; g <= count; ++g) games.push_back(season::GameRecord::From(file.Read(season::kWeekRecord + g)));
  engine::SetStoredWeek(state.week, settings, engine::CountStoredGames(games));
  return settings.vig_char;
}

void DrawWeekList(RunState& state) {
  auto& pc = state.pc;
  Color(pc, colour::kGrey, colour::kRed);
  PrintAt(pc, 6, 63, Cp("╔════╤══════════╗"));
  PrintAt(pc, 7, 63, Cp("║ WK#│   Date   ║"));
  int first = state.week.ScheduleWeek;
  if (first < 2) first = 2;
  if (first > 19) first = 19;
  int row = 8;
  for (int v = first - 1; v <= first + 2; ++v, row += 2) {
    PrintAt(pc, row, 63, Cp("╟────┼──────────╢"));
    const std::string number = services::NumberField(static_cast<float>(v));
    const std::string date = engine::SundayDateText(state.model.WeekDate[static_cast<std::size_t>(v)]);
    PrintAt(pc, row + 1, 63, Cp(v >= 10 ? "║" : "║ ") + number + Cp("│ ") + date + Cp(" ║"));
  }
  PrintAt(pc, 16, 63, Cp("╚════╧══════════╝"));
  Color(pc, colour::kGrey, colour::kBlack);
}

// The date field: returns the eight characters left on the screen.
std::string EditDate(RunState& state) {
  auto& pc = state.pc;
  const std::string& offered = state.week.DateText;
  services::DrawBox(pc, {8, 32, 10, 47}, services::BoxStyle::kSingle, services::attr::kGreyOnBlack);
  services::ShowCursor(pc, true, 1, 8);
  Locate(pc, kDateRow, kFirstDateColumn);
  services::PutText(pc, offered, 7);
  int p = 0;  // position in the field; the slashes are 2 and 5
  for (;;) {
    const pc::Key key = pc.WaitKey();
    if (key.Is(pc::keys::kEnter)) break;
    if (key.IsExtended(pc::scan::kRight)) {
      p += 1;
      if (p >= 8) {
        pc.Beep();
        p = 7;
        continue;
      }
      if (p == 2 || p == 5) p += 1;
      Locate(pc, kDateRow, kFirstDateColumn + p);
    } else if (key.Is(pc::keys::kBackspace) || key.IsExtended(pc::scan::kLeft)) {
      if (p == 0) {
        pc.Beep();
        continue;
      }
      if (p == 3 || p == 6) p -= 1;
      p -= 1;
      Locate(pc, kDateRow, kFirstDateColumn + p);
      if (key.Is(pc::keys::kBackspace)) {
        // Backspace undoes the edit at that place.
        const char undone = static_cast<std::size_t>(p) < offered.size() ? offered[static_cast<std::size_t>(p)] : ' ';
        services::Print(pc, std::string(1, undone));
        Locate(pc, kDateRow, kFirstDateColumn + p);
      }
    } else if (!key.Extended() && key.ch >= '0' && key.ch <= '9') {
      p += 1;
      if (p == 9) {
        pc.Beep();
        p = 8;
        Locate(pc, kDateRow, kFirstDateColumn + 7);
        continue;
      }
      Color(pc, colour::kGrey, colour::kBlack);
      services::Print(pc, std::string(1, static_cast<char>(key.ch)));
      if (p == 2 || p == 5) {
        p += 1;
        Locate(pc, kDateRow, kFirstDateColumn + p);
      }
      if (p == 8) Locate(pc, kDateRow, kFirstDateColumn + 7);
    } else {
      pc.Beep();
    }
  }
  std::string shown;
  for (int col = kFirstDateColumn; col < kFirstDateColumn + 8; ++col)
    shown.push_back(static_cast<char>(pc.CharAt(kDateRow, col)));
  return shown;
}

// The week field: the number typed (0 when none), at most 22.
int AskWeek(RunState& state) {
  auto& pc = state.pc;
  for (;;) {
    PrintAt(pc, 12, 32, "Week #    " + services::NumberField(static_cast<float>(state.week.ScheduleWeek)));
    services::DrawBox(pc, {11, 40, 13, 47}, services::BoxStyle::kSingle, services::attr::kGreyOnBlack);
    Locate(pc, 12, 43);
    const std::string text = ui::FieldEditor(pc, 3, 12, 43, 0, 0);
    Color(pc, colour::kGrey, colour::kBlack);
    const int typed = ui::DigitValue(text);
    if (typed <= 22) return typed;
    pc.Beep();
  }
}

// The date screen until the user confirms date and week. Returns the week
// typed (0 keeps the found week).
int ConfirmDateAndWeek(RunState& state) {
  auto& pc = state.pc;
  auto& week = state.week;
  services::Cls(pc);
  PrintAt(pc, 6, 24, "Please Enter This Sunday's Date ");
  DrawWeekList(state);
  for (;;) {
    week.SundayText = EditDate(state);
    const int typed = AskWeek(state);
    Color(pc, colour::kGrey, colour::kBlack);
    services::ShowCursor(pc, false);
    PrintAt(pc, 15, 19, "The Correct Date & Week Are VERY Important");
    const float shown_week = static_cast<float>(typed != 0 ? typed : week.ScheduleWeek);
    PrintAt(pc, 16, 23, "Are " + week.SundayText + " & Week #" + services::NumberField(shown_week) + " Correct ?");
    if (ui::YesNoBox(state.pc)) return typed;
    // Start again from the offered date; the edits are dropped.
    services::FillRect(pc, {8, 19, 25, 60}, services::attr::kBlack);
  }
}

// Only bytes 0-7 of the date record are the date's; the rest stays as read.
void StoreConfirmedDate(RunState& state, season::RecordFile& file) {
  season::Record record = file.Read(season::kDateRecord);
  season::WriteDateText(record, state.week.SundayText, state.options.date_key);
  file.Write(season::kDateRecord, record);
  file.Commit();
}

void AskVig(RunState& state, char stored_vig) {
  auto& pc = state.pc;
  services::Cls(pc);
  services::ShowCursor(pc, false);
  PrintAt(pc, 10, 25, " Enter Vig % :     0");
  services::DrawBox(pc, {9, 40, 11, 47}, services::BoxStyle::kSingle, services::attr::kGreyOnBlack);
  PrintAt(pc, 24, 24, "Use (Esc) To Change  0% / 10%", colour::kGreen, colour::kBlack);
  PrintAt(pc, 25, 24, "      ( " + services::kEnterSign + " ) To Select");
  Color(pc, colour::kGrey, colour::kBlack);
  int percent = 0;
  // A stored vig of 10 % opens the screen switched to 10.
  if (stored_vig == '1') services::StuffKeys(pc, "\x1b");
  for (;;) {
    const pc::Key key = pc.WaitKey();
    if (key.Is(pc::keys::kEnter)) break;
    if (key.Is(pc::keys::kEsc)) {
      percent = std::abs(percent - 10);
      const std::string text = services::NumberText(static_cast<float>(percent));
      PrintAt(pc, 10, 43, text.substr(text.size() - 2));
    } else {
      pc.Beep();
    }
  }
  state.week.VigRate = static_cast<float>(percent) / 100;
}

void AskPreviousSeason(RunState& state) {
  auto& pc = state.pc;
  auto& week = state.week;
  if (week.WeekNumber > 17) return;
  services::FillRect(pc, {9, 25, 11, 47}, services::attr::kBlack);
  PrintAt(pc, 8, 36, "Include");
  PrintAt(pc, 11, 32, "Previous Year's");
  PrintAt(pc, 14, 37, "Data ?");
  // Past the first weeks the season's own statistics carry the prediction:
  // the question opens on NO.
  if (week.WeekNumber > 5) services::StuffKeys(pc, "\x1b");
  if (!ui::YesNoBox(state.pc)) return;
  week.IncludePrevious = 1;
  week.PreviousGames = engine::kPreviousSeasonGames;
  if (services::FileExists(pc, season::kPreviousFile)) return;
  season::RefuseNonFile(pc.dos(), season::kPreviousFile);
  services::Cls(pc);
  ui::FatalMessage(state, 16, 20, 0, ui::FileMissingText(season::kPreviousFile));
}

}  // namespace

void WeekSetup(RunState& state) {
  season::BuildSeasonModel(state.model);
  SetStartValues(state);
  state.pc.ArmQuitKey();
  CheckSystemDate(state);
  ReadCalendar(state);

  // FOOTBALL.DAT is read once here and written once, at the confirmation.
  season::RecordFile file(state.pc, season::kSeasonFile, season::kSeasonRecordLength);
  season::CheckSeasonFile(file);
  const char stored_vig = ReadStoredWeek(state, file);
  const engine::FoundWeek found =
      engine::FindWeek(state.model.WeekDate, state.week.TodayDate,
                       season::ReadDateText(file.Read(season::kDateRecord), state.options.date_key));
  state.week.ScheduleWeek = found.ScheduleWeek;
  state.week.DateText = found.DateText;

  const int typed = ConfirmDateAndWeek(state);
  StoreConfirmedDate(state, file);
  season::FreeWeekDates(state.model);

  engine::SetConfirmedWeek(state.week, typed);
  AskVig(state, stored_vig);
  AskPreviousSeason(state);
}

}  // namespace frame
