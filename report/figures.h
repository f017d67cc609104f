// The figures a report page draws, as plain values. Each page is a pure
// function of one of these structures; the commands fill them from the
// season's history or from a backtest, so the pages can be drawn and
// tested without either.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/outcome.h"
#include "engine/record.h"
#include "engine/side.h"

namespace report {

/// Results against the spread. Ties (pushes) are no action: they count in
/// neither the win rate nor the break-even.
using engine::Record;

/// won / (won + lost); nothing when no game was decided.
std::optional<double> WinRate(const Record& r);
/// The win rate at which bets break even when a lost bet costs the stake
/// plus the vig (a fraction): (1 + vig) / (2 + vig), 0.5238... at 10 %.
double BreakEven(double vig);

struct LabelledRecord {
  std::string label;
  Record record;
};

struct WeekFigures {
  int week = 0;
  Record plays;      ///< the program's plays settled that week
  Record bets;       ///< the bets settled that week
  double pl = 0;     ///< the bets' money that week, dollars
  std::string note;  ///< why the week has fewer games than it played ("no line"), or ""
};

struct TeamFigures {
  std::string name;
  int games = 0;  ///< settled games the team played
  Record ats;     ///< the team's own record against the spread
  Record plays;   ///< the program's plays on the team
  Record bets;    ///< bets on the team
  double pl = 0;  ///< the money of the bets on the team
};

/// One game as a table row. Scores and money are missing until the game is
/// settled.
struct GameRow {
  int week = 0;
  std::string visitor, home;
  std::optional<double> home_line;  ///< none for a game without a line
  engine::Side play = engine::Side::kNone;
  engine::Outcome play_result = engine::Outcome::kNone;  ///< kNone: no play, or not settled
  engine::Side bet = engine::Side::kNone;
  double stake = 0;
  engine::Outcome bet_result = engine::Outcome::kNone;
  /// Why the replay left the game out ("no line", "no data"); "" for a
  /// game it played and every game of the history.
  std::string skipped;
  std::optional<double> money;
  std::optional<int> visitor_score, home_score;
  /// Each method's predicted margin (home minus visitor), where the page
  /// shows them; none for a game not predicted.
  std::optional<double> points_yard_margin, sum_averages_margin;
};

/// One method's predicted margins (home minus visitor) beside the real ones.
struct Margin {
  double predicted = 0, real = 0;
};
struct MethodMargins {
  std::string name;
  std::vector<Margin> games;
};
/// Mean of |predicted - real|; nothing for no game.
std::optional<double> MeanAbsoluteError(const MethodMargins& m);

/// A label and its value, shown in the page's head (the settings of a run).
struct Setting {
  std::string name, value;
};

/// The user's own season, from its history.
struct SeasonPage {
  std::string title;   ///< e.g. "Season 1990"
  std::string source;  ///< where the figures come from, shown under the title
  double vig = 0.1;
  std::vector<WeekFigures> weeks;  ///< in week order, settled weeks only
  std::vector<TeamFigures> teams;
  std::vector<GameRow> games;
  std::vector<MethodMargins> methods;  ///< settled games whose predictions are known
};

/// A replay of one season through the method.
struct BacktestPage {
  std::string title;
  std::vector<Setting> settings;
  double vig = 0.1;
  std::vector<LabelledRecord> records;  ///< the plays first, then the alternatives
  int bets = 0;                         ///< bets placed (decided or tied)
  double pl = 0;
  double roi = 0;  ///< pl / amount staked
  std::vector<WeekFigures> weeks;
  std::vector<TeamFigures> teams;
  std::vector<MethodMargins> methods;
  std::vector<GameRow> games;
  std::vector<Setting> skipped;  ///< why games were left out, and how many
};

/// One season's line of a multi-season replay (or the total).
struct SeasonRow {
  std::string label;  ///< "1987", or "All" for the total
  Record plays, inverse, home, favourite;
  int bets = 0;
  double pl = 0;
  double roi = 0;
  std::string note;  ///< games left out and why, a missing previous season
};

struct SeasonsPage {
  std::string title;
  std::vector<Setting> settings;
  double vig = 0.1;
  std::vector<SeasonRow> seasons;
  std::vector<SeasonRow> decades;  ///< the seasons by calendar decade, when they span more than one
  SeasonRow total;
  std::vector<Setting> games;  ///< how many games were replayed, how many skipped and why
  /// Each season's games, when they are asked for: its label and its rows.
  struct SeasonGames {
    std::string label;
    std::vector<GameRow> games;
  };
  std::vector<SeasonGames> season_games;
};

}  // namespace report
