/*
 * Saves the week to the season file, then lists its plays and waits for a key. WeeklyPlaysSummary
 * runs SaveWeek before DrawSummary, so the file is committed before the page appears and no key
 * pressed there can hold the save back. The save takes its games from state.picks and its settings
 * from state.week, while the list is read from state.model.
 */
#include "picks/plays_summary.h"

#include <algorithm>

#include "engine/season_records.h"
#include "picks/framed_page.h"
#include "services/number_text.h"
#include "services/printer.h"
#include "services/screen.h"
#include "ui/widgets.h"

namespace picks {

namespace colour = services::colour;

using services::Color;
using services::NumberField;
using services::PrintAt;

namespace {

void SaveWeek(ui::RunState& state) {
  season::RecordFile file(state.pc, season::kSeasonFile, season::kSeasonRecordLength);
  const engine::RecordReader read = [&](int r) { return file.Read(r); };
  engine::Season season = engine::SeasonOfRecords(read);
  const auto& week = state.week;
  std::vector<engine::WeekGame> games = state.picks.games;
  // Two team slots make one game, so 28 slots give 14 games. A shorter list is filled up with
  // default games and a longer one is cut.
  games.resize(static_cast<std::size_t>(week.TeamSlots / 2));
  const engine::Change change = engine::StoreWeek(season, week.WeekNumber, week.VigRate, week.StatsMode,
                                                  std::move(games), season::StoredGameCountFor(week.WeekNumber));
  // One unit: a write that fails leaves the stored week as it was, and the
  // program ends with the reason (season::WriteError).
  const auto writes = engine::RecordsOfChange(change, season, read);
  // The observer is told of game records only. The game number is the record number less
  // kWeekRecord, so the week's own record gives 0 and is passed over, as are numbers above
  // kMaxGames.
  engine::WeekSaved saved{week.WeekNumber, week.VigRate, {}};
  for (const auto& [number, record] : writes) {
    const int g = number - season::kWeekRecord;
    if (g < 1 || g > season::kMaxGames) continue;
    const auto& predicted = season.week.games[static_cast<std::size_t>(g - 1)].predicted;
    saved.games.push_back({g, season::GameRecord::From(record), predicted.value_or(engine::PredictedScores{})});
  }
  // WeekSaving comes before the first write and WeekSaved after the commit, so a write that throws
  // leaves the observer without the second call.
  state.observer->WeekSaving(saved);
  for (const auto& [number, record] : writes) file.Write(number, record);
  file.Commit();
  state.observer->WeekSaved(saved);
}

void DrawChoice(pc::VirtualPc& pc) {
  ui::DrawKeyLine(pc, 25, {{28, " P ", " PRINT THIS SCREEN "}, {52, " C ", " CONTINUE "}, {67, "F10", " QUIT "}}, 3, 0);
  ui::DrawChoiceLine(pc, 23, 10, "Please enter your choice ", " C ");
}

void DrawSummary(ui::RunState& state) {
  auto& pc = state.pc;
  const auto& m = state.model;
  Color(pc, colour::kCyan, colour::kBlack);
  services::Cls(pc);
  PrintAt(pc, 2, 10, m.StarLine);
  PrintAt(pc, 3, 25, "That's The Last Game ... ");
  PrintAt(pc, 5, 18,
          "There Are " + NumberField(static_cast<float>(m.PlayCount)) + " Plays For Week #" +
              NumberField(static_cast<float>(state.week.WeekNumber)) + ".  They Are:");
  for (int i = 1; i <= m.PlayCount; ++i) {
    const int row = 6 + i;
    PrintAt(pc, row, 21, m.PlayTeam[i]);
    const float line = m.PlaySpread[i];
    PrintAt(pc, row, 31, line == 0 ? std::string("Pick 'em") : services::SignedField(line));
    PrintAt(pc, row, 41, "vs. " + m.PlayOpponent[i]);
  }
  // Three plays fill rows 7 to 9 and the farewell goes on row 10. With no plays it goes on row 8,
  // as with one.
  const int luck_row = 7 + std::max(m.PlayCount, 1);
  PrintAt(pc, luck_row, 56, "GOOD LUCK!!");
  PrintAt(pc, luck_row + 1, 10, m.StarLine);
  DrawChoice(pc);
}

}  // namespace

void WeeklyPlaysSummary(ui::RunState& state) {
  auto& pc = state.pc;
  SaveWeek(state);
  DrawSummary(state);
  for (;;) {
    const pc::Key key = pc.WaitKey();
    if (key.IsLetter('C') || key.Is(pc::keys::kEnter)) return;
    if (key.IsLetter('P')) {
      PrintAt(pc, 23, 36, std::string(1, static_cast<char>(key.ch)), colour::kBlack, colour::kGrey);
      Color(pc, colour::kCyan, colour::kBlack);
      // The user is asked only when the printer is not ready, and an answer other than Y skips the
      // print. Either way DrawChoice then restores the choice line.
      if (services::PrinterReady(pc) || services::PrinterWait(pc, 0) == "Y")
        PrintFramedPage(pc, FramedPage::kPlaysSummary, state.model.StarLine);
      DrawChoice(pc);
      continue;
    }
    pc.Beep();
  }
}

}  // namespace picks
