/*
 * Turns the saved rows of a season into the figures of its page in one pass. Each row is listed,
 * settled rows are counted, and only those with a fully known result go on into the sums by week,
 * team and method. The sums gather in maps keyed by week number and team name, so the page gets
 * both in ascending order. The source text comes last because it needs the counts of the whole
 * pass.
 */
#include "report/from_history.h"

#include <map>

#include "engine/cover.h"

namespace report {

namespace {

// Guards the dereferences in SeasonFigures and AddToTeams, which read these optional fields
// without a further check. A row can be settled and still lack them.
bool Known(const history::GameRow& row) {
  return row.settled && row.visitor_score && row.home_score && row.play_result && row.bet_result && row.money;
}

std::string Plural(int n, const std::string& one, const std::string& many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// The page's row of a stored game, its results as the history holds them.
GameRow PageRow(const history::GameRow& row) {
  GameRow game;
  game.week = row.week;
  game.visitor = row.visitor_name;
  game.home = row.home_name;
  game.home_line = row.home_line;
  game.play = row.play;
  game.bet = row.bet;
  game.stake = row.stake;
  game.visitor_score = row.visitor_score;
  game.home_score = row.home_score;
  game.play_result = row.play_result.value_or(engine::Outcome::kNone);
  game.bet_result = row.bet_result.value_or(engine::Outcome::kNone);
  game.money = row.money;
  return game;
}

// A settled game of known result counted to both its teams: whether each
// covered, and the plays and bets on each side.
void AddToTeams(std::map<std::string, TeamFigures>& teams, const history::GameRow& row) {
  // The home score goes first in both calls; only the side changes. At 17-24 with the home line
  // -3, the home team has 24 - 3 = 21 against 17 and covers by 4, so the visitor fails.
  const history::Outcome home_side =
      engine::Against(history::Side::kHome, *row.home_score, *row.visitor_score, row.home_line);
  const history::Outcome visitor_side =
      engine::Against(history::Side::kVisitor, *row.home_score, *row.visitor_score, row.home_line);
  struct Side {
    const std::string& name;
    history::Side side;
    history::Outcome covered;
  };
  for (const Side& s : {Side{row.home_name, history::Side::kHome, home_side},
                        Side{row.visitor_name, history::Side::kVisitor, visitor_side}}) {
    TeamFigures& team = teams[s.name];
    team.name = s.name;
    ++team.games;
    team.ats.Add(s.covered);
    // Play and bet are tested apart, as a game may have one without the other. The money goes only
    // to the team that was bet on.
    if (row.play == s.side) team.plays.Add(*row.play_result);
    if (row.bet == s.side) {
      team.bets.Add(*row.bet_result);
      team.pl += *row.money;
    }
  }
}

// Where the figures come from, and the settled games they leave out.
std::string SourceText(const std::string& dir, int games, int weeks, int settled, int unknown) {
  std::string source = "From " + std::string(history::kHistoryFile) + " in " + dir + ": " +
                       Plural(games, "game", "games") + " saved in " + Plural(weeks, "week", "weeks") + ", " +
                       std::to_string(settled) + " settled.";
  if (unknown)
    source += " " + Plural(unknown, "settled game is", "settled games are") +
              " left out of the figures: only FOOTBALL.DAT's year totals hold " +
              (unknown == 1 ? "its result." : "their results.");
  return source;
}

}  // namespace

SeasonPage SeasonFigures(const std::vector<history::GameRow>& rows, const std::string& dir) {
  SeasonPage page;
  page.title = "Your season";
  // The last row decides, so 10 percent there gives 0.1. The empty case is needed because back()
  // on an empty vector is undefined.
  page.vig = rows.empty() ? 0.1 : rows.back().vig_percent / 100.0;

  std::map<int, WeekFigures> weeks;
  std::map<std::string, TeamFigures> teams;
  // Only the keys matter: they count each week with a saved row, also weeks whose games are all
  // open and so never reach `weeks`.
  std::map<int, bool> saved_weeks;
  int settled = 0, unknown = 0;
  MethodMargins py{"Points/Yard", {}}, sa{"Sum/Averages", {}};
  for (const history::GameRow& row : rows) {
    saved_weeks[row.week] = true;
    page.games.push_back(PageRow(row));
    if (!row.settled) continue;
    ++settled;
    if (!Known(row)) {
      // Already counted in `settled`, so the source text can name these games as part of the
      // settled ones.
      ++unknown;
      continue;
    }

    WeekFigures& week = weeks[row.week];
    week.week = row.week;
    week.plays.Add(*row.play_result);
    week.bets.Add(*row.bet_result);
    week.pl += *row.money;
    if (row.predicted) {
      const double real = *row.home_score - *row.visitor_score;
      py.games.push_back({row.predicted->points_yard_home - row.predicted->points_yard_visitor, real});
      sa.games.push_back({row.predicted->sum_averages_home - row.predicted->sum_averages_visitor, real});
    }
    AddToTeams(teams, row);
  }
  for (const auto& [number, week] : weeks) page.weeks.push_back(week);
  // Both lists grow together, so testing one is enough. Without kept predictions the page has no
  // methods.
  if (!py.games.empty()) page.methods = {py, sa};
  for (const auto& [name, team] : teams) page.teams.push_back(team);

  page.source =
      SourceText(dir, static_cast<int>(page.games.size()), static_cast<int>(saved_weeks.size()), settled, unknown);
  return page;
}

}  // namespace report
