// The stored week as FOOTBALL.DAT holds it, in the history's terms: the
// week, its vig and each stored game with its line, play, bet and whether
// the review has settled it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "history/history.h"
#include "season/record_file.h"

namespace history {

struct StoredGame {
  int game = 0;  ///< g; the record is 30 + g
  int visitor = 0, home = 0;
  double home_line = 0, hfa = 0;
  Side play = Side::kNone, bet = Side::kNone;
  double stake = 0;  ///< 0 without a bet
  bool reviewed = false;
  bool operator==(const StoredGame&) const = default;
};

struct StoredWeek {
  int week = 0;  ///< 0 or below: no week stored yet
  int vig_percent = 0;
  std::vector<StoredGame> games;  ///< by game number
  bool operator==(const StoredWeek&) const = default;
};

/// A stored single as the decimal it was typed as (3.5, 0.1, 12.34), so
/// that the history holds and prints 12.34, not 12.340000152587891.
double Decimal(float value);

/// The stored game g as a row of the history, not yet settled, nothing
/// predicted. The team names are filled in.
GameRow RowOf(const StoredGame& game, int week, int vig_percent);

/// Game record g as a stored game, as the review reads it; empty for a new
/// season's record (settled, of no teams), which holds no game. Throws
/// season::DamagedFile for a team number the review refuses.
std::optional<StoredGame> StoredGameOf(const season::GameRecord& record, int g);

/// Reads the stored week from FOOTBALL.DAT as read whole: checked as the
/// program checks it when first read, and each stored game's teams as the
/// review checks them (throws season::DamagedFile). A new season stores no
/// week (week 0, or week 1 with no games): its records, settled and of no
/// teams, are no games.
StoredWeek ReadStoredWeek(const season::RecordFile& file);

}  // namespace history
