// The season in memory, for a league of any number of teams: the teams and
// their totals, the stored week's games and what the review made of them,
// the week's tally and the year's figures; and the operations that move
// them, each written once, exactly as the screens work the season:
//
//   StoreWeek    the week's games stored over the stored week (a settled
//                game stored again stays settled; a closed week stored
//                again keeps its settled games without their plays and
//                bets; a new week over one still open first folds the open
//                week's settled part into the year)
//   SettleGame   one game settled against the spread: the money and the
//                counters, both teams' points added before the play-offs,
//                and the week closed into the year with its last game
//   GamesPlayed  the games-played figures of a game
//   GameInput    the prediction's input, the previous season included or not
//
// An operation returns the Change it made: the parts of the season it
// wrote, in order, from which the season file's records of the unit are
// made (engine/season_records.h).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/outcome.h"
#include "engine/play_code.h"
#include "engine/predicted_scores.h"
#include "engine/prediction.h"
#include "engine/settlement.h"
#include "engine/teams.h"
#include "engine/week_figures.h"
#include "season/records.h"

namespace engine {

/// The first week of the play-offs in the program's own season: points
/// stay with the teams' regular-season figures only.
constexpr int kFirstPlayoffWeek = 18;

/// One game of the stored week, as stored and, once settled, as settled.
struct WeekGame {
  int visitor = 0, home = 0;  ///< team numbers; 0 in a slot without a game
  float spread = 0;           ///< as stored: the home team's line, the visitor's under a visitor play
  float hfa = 0;
  int code = 0;  ///< the play code (the program's play and the user's bet); 0 in a slot without a game
  float stake = 0;
  std::optional<PredictedScores> predicted;  ///< none when only the season file knew the game
  std::string reviewed = "N";                ///< as stored: "N" until the review settles the game
  /// Known once SettleGame settled it: the score and its result.
  std::optional<int> visitor_score, home_score;
  Settlement result;

  PlayCode Code() const { return PlayCode(code); }
  /// The home team's line, whatever the code.
  float HomeLine() const { return Code().HomeLine(spread); }
  /// True until the review settles it: its reviewed mark begins with "N".
  bool AwaitsReview() const { return !reviewed.empty() && reviewed[0] == 'N'; }
  /// A slot as a new season leaves it, settled and of no teams: no game.
  bool Unused() const { return !AwaitsReview() && home == 0 && visitor == 0; }
};

/// The stored week.
struct StoredWeek {
  int week = 0;        ///< the week whose games are stored
  float vig = 0;       ///< 0 or 0.1
  int stats_mode = 0;  ///< the statistics panel's mode (1 %, else $)
  /// Every game slot the week save writes, game g at index g - 1.
  std::vector<WeekGame> games;
  /// How many of the first games are the week's (the rest are empty slots).
  int game_count = 0;
  int reviewed = 0;     ///< games among the week's whose mark is not "N", counted as settled
  bool closed = false;  ///< closed into the year since it was stored
  WeekTally tally;
  /// The counters as they stood when the week closed, for the screens that
  /// show them after it (the tally itself starts afresh).
  WeekTally closed_tally;
  /// The counters were started afresh: the season file holds them as
  /// "00000000" until a game is counted.
  bool counts_fresh = true;
  float pl = 0;  ///< the week's money so far

  /// The week's games holding a bet, a play; the money staked on them.
  int Bets() const;
  int Picks() const;
  float Stake() const;
  /// True while one of the week's games awaits the review.
  bool Open() const;
  /// The week's games as the season file holds them: none while no week is
  /// stored (week 0 or below, a new season), else the first game_count.
  std::span<const WeekGame> Held() const;
  /// The vig told by its stored character, as the week set-up tells it:
  /// 10 (%) when it is "1", else 0.
  int VigPercent() const;
};

/// A vig rate (0 or 0.1, as the week set-up reads its stored character) in
/// percent: 10 for 0.1, else 0.
inline int VigPercent(float vig) { return vig == 0.1f ? 10 : 0; }
inline int StoredWeek::VigPercent() const { return engine::VigPercent(vig); }

struct Season {
  League league;
  /// Each team's year-to-date totals by number (index 0 and gaps unused).
  std::vector<season::TeamStats> totals;
  int first_playoff_week = kFirstPlayoffWeek;
  StoredWeek week;
  YearFigures year;

  /// A season of the league's teams, every total 0.
  explicit Season(League league_in = ProgramLeague());
  season::TeamStats& Totals(int team) { return totals.at(static_cast<std::size_t>(team)); }
  const season::TeamStats& Totals(int team) const { return totals.at(static_cast<std::size_t>(team)); }
};

/// The fields of the week's figures a change wrote.
namespace week_part {
constexpr unsigned kCounts = 1, kWeekPL = 2, kYearPL = 4, kBetTies = 8, kSettings = 16, kPickTies = 32,
                   kYearBetsWon = 64, kAll = 127;
}

/// What an operation changed, in the order its unit writes it.
struct Change {
  enum class Kind {
    kTeamPoints,  ///< a team's points for and against
    kGame,        ///< game `number` written whole from the model
    kKeptGame,    ///< game `number` is the stored game `from`, exactly as stored
    kClosedGame,  ///< game `number` is the stored game `from` with the model's fields
    kReviewed,    ///< game `number` marked settled
    kWeek,        ///< the week's and the year's figures of `week_fields`
    kYear,        ///< the year's counts
  };
  struct Part {
    Kind kind;
    int number = 0;  ///< the team or the game
    int from = 0;    ///< kKeptGame, kClosedGame: the stored game's number before the change
    unsigned week_fields = 0;
    bool operator==(const Part&) const = default;
  };
  std::vector<Part> parts;
};

/// Stores the week's games (`games`: every slot the save writes, game g at
/// g - 1; the first `game_count` are the week's) as week `week` with this
/// vig and statistics mode, over the stored week.
Change StoreWeek(Season& season, int week, float vig, int stats_mode, std::vector<WeekGame> games, int game_count);

/// Settles game g (1-based) of the stored week with its final score, in the
/// run of week `current_week`: the result by its play code at the stored
/// vig, the week's money and counters, the points of both teams (visitor
/// first) while `current_week` is a regular week, and, when this settles
/// the last of the week's games, the week closed into the year (its counters
/// and ties start afresh; its money stays until the next week is stored).
/// Returns the change; `result` receives the settlement.
Change SettleGame(Season& season, int g, int home_score, int visitor_score, int current_week, Settlement& result);

/// The games-played figures of a game's two teams.
struct GamesPlayed {
  int visitor = 0, home = 0;
};
/// In a regular week each team's games in the weeks before it plus one; in
/// a play-off week (`week` at least `first_playoff_week`) both are the week.
GamesPlayed GamesPlayedIn(int week, int first_playoff_week, int visitor_games_before, int home_games_before);

/// The prediction's input of a game, the previous season included or not:
/// included, each team's previous totals (none for a team without a
/// previous season) are added to its totals, and the previous season
/// counts kPreviousSeasonGames games in the divisor.
struct PreviousSeason {
  bool included = false;
  std::optional<season::TeamStats> visitor, home;
};
PredictionInput GameInput(const season::TeamStats& visitor, const season::TeamStats& home, GamesPlayed played,
                          const PreviousSeason& previous, float home_line, int hfa);

}  // namespace engine
