#include "picks/plays_summary.h"

#include <algorithm>
#include <optional>

#include "engine/play_code.h"
#include "frame/widgets.h"
#include "toolkit/number_text.h"
#include "toolkit/printer.h"
#include "toolkit/screen.h"

namespace picks {

using toolkit::Color;
using toolkit::NumberField;
using toolkit::PrintAt;

namespace {

namespace week_field = season::week_field;
namespace year_field = season::year_field;

// A settled game of a week already closed, as it is stored again: still
// settled, so its points are never added twice, but without its play and
// bet, which closing the week has already counted into the year. The line
// goes back to the home team's, the form of a game without a play.
season::Record AsClosedHistory(const season::Record& stored) {
  auto game = season::GameRecord::From(stored);
  game.GameSpread = engine::StoredHomeLine(static_cast<int>(game.GamePlayCode), game.GameSpread);
  game.GamePlayCode = 1;
  game.GameStake = 0;
  season::Record out = stored;
  game.Into(out);
  return out;
}

void Add(season::Record& record, int offset, double amount, const char* what) {
  record.SetNumber(offset, static_cast<float>(record.Number(offset) + amount), what);
}

void SaveWeek(frame::RunState& state) {
  season::RecordFile file(state.pc, season::kSeasonFile, season::kSeasonRecordLength);
  std::vector<season::Record> current(season::kYearRecord + 1);
  for (int r = 1; r <= season::kYearRecord; ++r) current[static_cast<std::size_t>(r)] = file.Read(r);
  const auto& week = state.week;
  WeekSaveFacts facts{week.WeekNumber, week.StoredWeek, week.TeamSlots, week.VigRate, week.StatsMode};
  // One unit: a write that fails leaves the stored week as it was, and the
  // program ends with the reason (season::WriteError).
  const auto writes = PlanWeekSave(current, state.model, facts);
  for (const auto& [number, record] : writes) file.Write(number, record);
  file.Commit();

  engine::WeekSaved saved{week.WeekNumber, week.VigRate, {}};
  for (const auto& [number, record] : writes) {
    const int g = number - season::kWeekRecord;
    if (g < 1 || g > season::kMaxGames) continue;
    saved.games.push_back({g, season::GameRecord::From(record), state.picks.GamePredicted[static_cast<std::size_t>(g)]});
  }
  state.observer->WeekSaved(saved);
}

void DrawChoice(toolkit::VirtualPc& pc) {
  frame::DrawKeyLine(pc, 25, {{28, " P ", " PRINT THIS SCREEN "}, {52, " C ", " CONTINUE "}, {67, "F10", " QUIT "}}, 3,
                     0);
  frame::DrawChoiceLine(pc, 23, 10, "Please enter your choice ", " C ");
}

void DrawSummary(frame::RunState& state) {
  auto& pc = state.pc;
  const auto& m = state.model;
  Color(pc, 3, 0);
  toolkit::Cls(pc);
  PrintAt(pc, 2, 10, m.StarLine);
  PrintAt(pc, 3, 25, "That's The Last Game ... ");
  PrintAt(pc, 5, 18,
          "There Are " + NumberField(static_cast<float>(m.PlayCount)) + " Plays For Week #" +
              NumberField(static_cast<float>(state.week.WeekNumber)) + ".  They Are:");
  for (int i = 1; i <= m.PlayCount; ++i) {
    const int row = 6 + i;
    PrintAt(pc, row, 21, m.PlayTeam[i]);
    const float line = m.PlaySpread[i];
    PrintAt(pc, row, 31, line == 0 ? std::string("Pick 'em") : toolkit::SignedField(line));
    PrintAt(pc, row, 41, "vs. " + m.PlayOpponent[i]);
  }
  const int luck_row = 7 + std::max(m.PlayCount, 1);
  PrintAt(pc, luck_row, 56, "GOOD LUCK!!");
  PrintAt(pc, luck_row + 1, 10, m.StarLine);
  DrawChoice(pc);
}

}  // namespace

std::vector<std::pair<int, season::Record>> PlanWeekSave(const std::vector<season::Record>& current,
                                                         const season::SeasonModel& model,
                                                         const WeekSaveFacts& facts) {
  auto at = [&](int r) -> const season::Record& { return current.at(static_cast<std::size_t>(r)); };
  std::vector<std::pair<int, season::Record>> writes;

  const int stored_count = season::StoredGameCountFor(facts.StoredWeek);
  std::vector<season::GameRecord> stored;
  bool stored_week_open = false;
  for (int s = 1; s <= stored_count; ++s) {
    stored.push_back(season::GameRecord::From(at(season::kWeekRecord + s)));
    if (season::AwaitsReview(stored.back())) stored_week_open = true;
  }
  const bool same_week = facts.WeekNumber == facts.StoredWeek;
  // Every stored game settled: the week was closed into the year figures.
  // Stored again, it starts its money and counts afresh, and the games kept
  // settled stay out of them (see AsClosedHistory).
  const bool stored_week_closed = same_week && !stored_week_open;
  std::vector<bool> kept(stored.size(), false);

  for (int g = 1; g <= facts.TeamSlots / 2; ++g) {
    const int number = season::kWeekRecord + g;
    // Rewritten completely: nothing of the old record's bytes stays.
    season::Record out(season::kSeasonRecordLength);
    bool written = false;
    if (same_week && model.GameHome[g] != 0) {
      // A game that was already settled stays settled: its stored record
      // goes back as it is, so its points are never added twice.
      for (std::size_t s = 0; s < stored.size(); ++s) {
        const auto& old = stored[s];
        if (!kept[s] && !season::AwaitsReview(old) && old.GameHome == static_cast<float>(model.GameHome[g]) &&
            old.GameVisitor == static_cast<float>(model.GameVisitor[g])) {
          kept[s] = true;
          out = at(season::kWeekRecord + 1 + static_cast<int>(s));
          if (stored_week_closed) out = AsClosedHistory(out);
          written = true;
          break;
        }
      }
    }
    if (!written) {
      season::GameRecord game;
      game.GameHome = static_cast<float>(model.GameHome[g]);
      game.GameVisitor = static_cast<float>(model.GameVisitor[g]);
      game.GameSpread = model.GameSpread[g];
      game.GameHfa = model.GameHfa[g];
      game.GameStake = model.GameStake[g];
      game.GamePlayCode = static_cast<float>(model.GamePlayCode[g]);
      game.GameReviewed = "N";
      game.Into(out);
    }
    writes.emplace_back(number, out);
  }

  season::Record week_record = at(season::kWeekRecord);
  std::optional<season::Record> year_record;
  if (!same_week) {
    if (stored_week_open) {
      // The open week's settled part goes into the year figures as closing
      // the week would have put it, counting only the settled games.
      const std::string counts = week_record.Text(week_field::kWeekCounts, 8);
      const double picks_won = season::Val(counts.substr(0, 2));
      const double bets_won = season::Val(counts.substr(2, 2));
      const double bets_decided = season::Val(counts.substr(4, 2));
      const double picks_decided = season::Val(counts.substr(6, 2));
      const double bet_ties = week_record.Number(week_field::kWeekBetTies);
      const double pick_ties = week_record.Number(week_field::kWeekPickTies);
      Add(week_record, week_field::kYearBetsWon, bets_won, "YearBetsWon");
      Add(week_record, week_field::kYearPL, week_record.Number(week_field::kWeekPL), "YearPL");
      season::Record year = at(season::kYearRecord);
      Add(year, year_field::kYearBets, bets_decided + bet_ties, "YearBets");
      Add(year, year_field::kYearBetTies, bet_ties, "YearBetTies");
      Add(year, year_field::kYearPickTies, pick_ties, "YearPickTies");
      Add(year, year_field::kYearPicksWon, picks_won, "YearPicksWon");
      Add(year, year_field::kYearPicks, picks_decided + pick_ties, "YearPicks");
      year_record = year;
      week_record.SetNumber(week_field::kWeekBetTies, 0);
      week_record.SetNumber(week_field::kWeekPickTies, 0);
    }
    week_record.SetText(week_field::kWeekCounts, 8, "00000000");
    week_record.SetNumber(week_field::kWeekPL, 0);
  } else if (stored_week_closed) {
    // The closed week's money is in YearPL already; kept, it would be
    // folded in a second time when the week closes again.
    week_record.SetText(week_field::kWeekCounts, 8, "00000000");
    week_record.SetNumber(week_field::kWeekPL, 0);
    week_record.SetNumber(week_field::kWeekBetTies, 0);
    week_record.SetNumber(week_field::kWeekPickTies, 0);
  }
  week_record.SetText(week_field::kWeekSettings, 4,
                      season::WeekSettingsText(facts.VigRate, facts.WeekNumber, facts.StatsMode));
  writes.emplace_back(season::kWeekRecord, week_record);
  if (year_record) writes.emplace_back(season::kYearRecord, *year_record);
  return writes;
}

void WeeklyPlaysSummary(frame::RunState& state) {
  auto& pc = state.pc;
  SaveWeek(state);
  DrawSummary(state);
  for (;;) {
    const toolkit::Key key = pc.WaitKey();
    if (key.IsLetter('C') || key.Is(toolkit::keys::kEnter)) throw toolkit::QuitRequest{};
    if (key.IsLetter('P')) {
      PrintAt(pc, 23, 36, std::string(1, static_cast<char>(key.ch)), 0, 7);
      Color(pc, 3, 0);
      if (toolkit::PrinterReady(pc) || toolkit::PrinterWait(pc, 0) == "Y")
        toolkit::PrintFramedScreen(pc, toolkit::FramedScreen::kPlaysSummary, state.model.StarLine);
      DrawChoice(pc);
      continue;
    }
    pc.Beep();
  }
}

}  // namespace picks
