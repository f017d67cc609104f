#include "history/stored_week.h"

#include <charconv>
#include <cstdlib>

#include "season/calendar.h"
#include "engine/play_code.h"
#include "engine/teams.h"
#include "season/checks.h"
#include "season/season_model.h"

namespace history {

double Decimal(float value) {
  char text[32];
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

std::optional<StoredGame> StoredGameOf(const season::GameRecord& record, int g) {
  // A new season's record (settled, no teams) holds no game; the program
  // never uses one.
  if (!season::AwaitsReview(record) && record.GameHome == 0 && record.GameVisitor == 0) return std::nullopt;
  season::CheckGameTeams(record, season::kWeekRecord + g);
  const engine::PlayCode code(static_cast<int>(record.GamePlayCode));
  StoredGame game;
  game.game = g;
  game.visitor = static_cast<int>(record.GameVisitor);
  game.home = static_cast<int>(record.GameHome);
  game.home_line = Decimal(code.HomeLine(record.GameSpread));
  game.hfa = Decimal(record.GameHfa);
  game.play = code.Play();
  game.bet = code.Bet();
  game.stake = game.bet == Side::kNone ? 0 : Decimal(record.GameStake);
  game.reviewed = !season::AwaitsReview(record);
  return game;
}

int VigPercent(float vig_rate) { return vig_rate > 0 ? 10 : 0; }

StoredWeek ReadStoredWeek(const season::RecordFile& file) {
  season::CheckSeasonFile(file);
  const auto week_record = season::WeekRecord::From(file.Read(season::kWeekRecord));
  StoredWeek stored;
  stored.week = season::StoredWeekOf(week_record);
  // The vig is told by its stored character, as the week set-up tells it.
  stored.vig_percent = !week_record.WeekSettings.empty() && week_record.WeekSettings[0] == '1' ? 10 : 0;
  if (stored.week <= 0) return stored;
  for (int g = 1; g <= season::StoredGameCountFor(stored.week); ++g) {
    const auto game = StoredGameOf(season::GameRecord::From(file.Read(season::kWeekRecord + g)), g);
    if (game) stored.games.push_back(*game);
  }
  return stored;
}

}  // namespace history
