/*
 * Converts season records into the history's own game, week and row values. StoredGameOf handles a
 * single record and ReadStoredWeek a whole file; both pass a record through CheckStoredGame before
 * GameOf converts it, so a refused team number stops the read with an exception. RowOf then copies
 * a converted game into a history row.
 */
#include "history/stored_week.h"

#include <charconv>
#include <cstdlib>

#include "engine/play_code.h"
#include "engine/season_records.h"
#include "engine/teams.h"
#include "season/calendar.h"
#include "season/checks.h"
#include "season/season_model.h"

namespace history {

// to_chars writes the shortest text that reads back as the same float, and that text is parsed as
// a double. A plain cast would keep the float's rounding, turning 0.1 into 0.10000000149011612.
double Decimal(float value) {
  char text[32];
  // to_chars writes no terminator, so one byte is held back for the one strtod needs.
  const auto end = std::to_chars(text, text + sizeof text - 1, value).ptr;
  *end = '\0';
  return std::strtod(text, nullptr);
}

GameRow RowOf(const StoredGame& game, int week, int vig_percent) {
  GameRow row;
  row.week = week;
  row.game = game.game;
  row.visitor = game.visitor;
  row.home = game.home;
  row.visitor_name = engine::TeamKey(game.visitor);
  row.home_name = engine::TeamKey(game.home);
  row.home_line = game.home_line;
  row.hfa = game.hfa;
  row.play = game.play;
  row.bet = game.bet;
  row.stake = game.stake;
  row.vig_percent = vig_percent;
  return row;
}

namespace {

// Checked on the record as stored, before its figures are taken as team
// numbers: a slot a new season left (settled, no teams) is not checked.
void CheckStoredGame(const season::GameRecord& record, int g) {
  if (!season::AwaitsReview(record) && record.GameHome == 0 && record.GameVisitor == 0) return;
  season::CheckGameTeams(record, season::kWeekRecord + g);
}

std::optional<StoredGame> GameOf(const engine::WeekGame& week_game, int g) {
  // The program never uses an unused slot: it holds no game.
  if (week_game.Unused()) return std::nullopt;
  const engine::PlayCode code = week_game.Code();
  StoredGame game;
  game.game = g;
  game.visitor = week_game.visitor;
  game.home = week_game.home;
  game.home_line = Decimal(week_game.HomeLine());
  game.hfa = Decimal(week_game.hfa);
  game.play = code.Play();
  game.bet = code.Bet();
  // Whatever the stake field holds without a bet is dropped, so it cannot make two otherwise equal
  // games compare unequal.
  game.stake = game.bet == Side::kNone ? 0 : Decimal(week_game.stake);
  game.reviewed = !week_game.AwaitsReview();
  return game;
}

}  // namespace

std::optional<StoredGame> StoredGameOf(const season::GameRecord& record, int g) {
  CheckStoredGame(record, g);
  return GameOf(engine::WeekGameOf(record), g);
}

StoredWeek ReadStoredWeek(const season::RecordFile& file) {
  season::CheckSeasonFile(file);
  const engine::Season model = engine::SeasonOfRecords([&](int r) { return file.Read(r); });
  StoredWeek stored;
  stored.week = model.week.week;
  stored.vig_percent = model.week.VigPercent();
  const auto held = model.week.Held();
  for (std::size_t i = 0; i < held.size(); ++i) {
    // Game numbers follow the slot, not the position in the result: if slot 1 is unused and slot 2
    // is played, games[0].game is 2.
    const int g = static_cast<int>(i) + 1;
    CheckStoredGame(season::GameRecord::From(file.Read(season::kWeekRecord + g)), g);
    if (const auto game = GameOf(held[i], g)) stored.games.push_back(*game);
  }
  return stored;
}

}  // namespace history
