// The season's history: every game of every week saved this season, and
// how it was settled. FOOTBALL.DAT holds only the stored week; HISTORY.DB
// (SQLite, in the season directory) keeps them all, one row per game per
// saved week, keyed by the week and the game's number in it.
//
// FOOTBALL.DAT stays the truth. The program brings the history up to date
// after each unit of FOOTBALL.DAT commits and again at every start, so a
// stop between the two writes leaves nothing missing and nothing twice; a
// row rebuilt from FOOTBALL.DAT alone lacks what only the screens knew
// (the predicted scores of the week save, the final scores of the review).
//
// This header is the read side, for the tools: ReadHistory gives every row,
// the stored week already brought up to date with FOOTBALL.DAT.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/outcome.h"
#include "engine/side.h"
#include "season/record_file.h"

namespace history {

constexpr char kHistoryFile[] = "HISTORY.DB";

/// The program's play or the user's bet: none, the home team, the visitor.
using engine::Side;
/// A settled play or bet. kNone: there was none (no action).
using engine::Outcome;

/// Both methods' predicted scores, as the game's result screen showed them.
struct PredictedScores {
  double points_yard_visitor = 0, points_yard_home = 0;
  double sum_averages_visitor = 0, sum_averages_home = 0;
  bool operator==(const PredictedScores&) const = default;
};

struct GameRow {
  int week = 0;  ///< 1-21
  /// The game's number in its week (its record in FOOTBALL.DAT is 30 +
  /// game). A settled game that a later save of the same week left out
  /// keeps its row, numbered after the week's games.
  int game = 0;
  int visitor = 0, home = 0;                 ///< team numbers 1-28
  std::string visitor_name, home_name;       ///< as the team table spells them, without the padding
  double home_line = 0;                      ///< the home team's line (-3: the home team gives 3)
  double hfa = 0;                            ///< home-field advantage, points
  std::optional<PredictedScores> predicted;  ///< empty when the row was rebuilt from FOOTBALL.DAT
  Side play = Side::kNone;                   ///< the program's play
  Side bet = Side::kNone;                    ///< the user's bet
  double stake = 0;                          ///< dollars; 0 without a bet
  int vig_percent = 0;                       ///< 10 or 0: what a lost bet costs beyond its stake
  bool settled = false;
  /// The final score; empty until settled, or when the game was settled
  /// but the score is known only to FOOTBALL.DAT's figures.
  std::optional<int> visitor_score, home_score;
  /// The play's and the bet's result; empty until settled, or when the
  /// result is not known (see the scores). kNone when there was no play or
  /// no bet.
  std::optional<Outcome> play_result, bet_result;
  /// The bet's money: +stake won, -(1 + vig) x stake lost, 0 tied or no
  /// bet; empty until settled or when not known.
  std::optional<double> money;
  bool operator==(const GameRow&) const = default;
};

/// Every row of the history in `dir`, by week and game, as FOOTBALL.DAT
/// and HISTORY.DB held them together at one moment: HISTORY.DB read at
/// one moment with the pending record beside it, and FOOTBALL.DAT (read
/// whole by `read_season`) read before and after, again until it is the
/// same both times; then brought up to date with FOOTBALL.DAT as the
/// program would at its next start (in memory only: nothing is written,
/// so a running program is never disturbed), each game once. A missing
/// history gives the stored week's games alone. Throws
/// season::DamagedFile when FOOTBALL.DAT is damaged. False, with `error`
/// naming HISTORY.DB and the fault, when the history cannot be read;
/// `rows` is then empty.
bool ReadHistory(const std::string& dir, const std::function<season::RecordFile()>& read_season,
                 std::vector<GameRow>& rows, std::string& error);

/// A new season made in `dir` starts a history of its own: a HISTORY.DB
/// that an earlier season left there (its FOOTBALL.DAT gone) is renamed
/// HISTORY.DB.earlier (-2, -3 ... when taken), its pending record
/// HISTORY.PND with it, so that the two seasons' weeks never meet in one
/// file. Called before the new FOOTBALL.DAT is made, so that no stop
/// between the two leaves a new season beside the earlier history. Returns the new file name ("" when there
/// was no history); false with `error` when it could not be moved.
bool SetAsideEarlierHistory(const std::string& dir, std::string& moved, std::string& error);

/// Text forms used by the tools: "none", "home", "visitor"; "none", "won",
/// "lost", "tied".
using engine::OutcomeText;
using engine::SideText;

}  // namespace history
