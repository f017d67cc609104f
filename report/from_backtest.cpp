/*
 * Turns the results of a backtest into the plain values the report pages draw. One season becomes
 * a page with its records, weeks, teams, games and predicted margins; several seasons become a
 * page with a row per season, a row per decade and a total. When the games are asked for, the
 * second conversion runs the first on each season and keeps only its game rows. Records, bet sums
 * and skip counts are copied as the backtest gives them, while the team table is added up here
 * from the games.
 */
#include "report/from_backtest.h"

#include <cstdio>
#include <string>

#include "engine/outcome.h"
#include "engine/side.h"
#include "report/text.h"

namespace report {

namespace {

Record Of(const backtest::Record& r) { return {r.won, r.lost, r.tied}; }

std::string TeamName(const backtest::SeasonResult& r, int team) {
  const std::string& key = r.league.Key(team);
  return key.empty() ? "?" : key;
}

// The empty text for kNone is what GameRow::skipped holds for a game that was played.
std::string SkipText(backtest::Skip skip) {
  switch (skip) {
    case backtest::Skip::kNoLine: return "no line";
    case backtest::Skip::kNoData: return "no data";
    case backtest::Skip::kNone: break;
  }
  return "";
}

// The sign of the margin decides: 0.5 is a win, -0.5 a loss, and exactly 0 a tie.
void Count(Record& r, double margin) {
  if (margin > 0)
    ++r.won;
  else if (margin < 0)
    ++r.lost;
  else
    ++r.tied;
}

// %g drops trailing zeros, so 10 reads "10 %" and 4.5 reads "4.5 %".
std::string Percent(double percent) {
  char text[32];
  std::snprintf(text, sizeof text, "%g %%", percent);
  return text;
}

// The season has to stay the first entry, because SeasonsFigures erases the first one.
std::vector<Setting> SettingsOf(const backtest::Settings& s) {
  return {{"season", std::to_string(s.season)},
          {"home-field advantage", std::to_string(s.hfa)},
          {"previous season through week", std::to_string(s.previous_through)},
          {"statistics from week", std::to_string(s.stats_from)},
          {"vig", Percent(s.vig_percent)},
          {"stake", "$" + std::to_string(s.stake)}};
}

}  // namespace

BacktestPage BacktestFigures(const backtest::SeasonResult& r) {
  BacktestPage page;
  page.title = "Backtest of " + std::to_string(r.settings.season);
  page.settings = SettingsOf(r.settings);
  // The settings hold the vig in percent and the page as a fraction, as BreakEven takes it: 10
  // becomes 0.1.
  page.vig = r.settings.vig_percent / 100;
  page.records = {{"The plays", Of(r.plays)},
                  {"Their opposite", Of(r.inverse)},
                  {"Always the home team", Of(r.home)},
                  {"Always the favourite", Of(r.favourite)}};
  page.bets = r.bets.count;
  page.pl = r.bets.pl;
  page.roi = r.bets.roi;
  // The plays fill both the plays and the bets of a week, since every play counts as a bet here.
  for (const backtest::WeekResult& w : r.weeks)
    page.weeks.push_back(
        {w.week, Of(w.plays), Of(w.plays), w.pl, SkippedGamesNote(w.games, w.skipped_no_line, w.skipped_no_data)});

  // By team number: the numbers of a season can have gaps.
  std::vector<TeamFigures> teams(static_cast<std::size_t>(r.league.MaxNumber()) + 1);
  for (const engine::Team& t : r.league.teams()) teams[static_cast<std::size_t>(t.number)].name = t.key;
  MethodMargins py{"Points/Yard", {}}, sa{"Sum/Averages", {}};
  for (const backtest::GameResult& g : r.games) {
    GameRow row;
    row.week = g.week;
    row.visitor = TeamName(r, g.visitor);
    row.home = TeamName(r, g.home);
    if (g.home_line) row.home_line = *g.home_line;
    row.play = g.play;
    row.play_result = g.result;
    row.skipped = SkipText(g.skip);
    row.bet = row.play;
    row.stake = g.play == backtest::Side::kNone ? 0 : r.settings.stake;
    row.bet_result = g.play == backtest::Side::kNone ? engine::Outcome::kNone : g.result;
    row.money = g.money;
    row.visitor_score = g.visitor_score;
    row.home_score = g.home_score;
    // The margins stay unset for a skipped game, so its row shows no prediction rather than a
    // number.
    if (g.skip == backtest::Skip::kNone) {
      row.points_yard_margin = g.py_margin;
      row.sum_averages_margin = g.sa_margin;
    }
    page.games.push_back(row);
    // A skipped game has its table row by now but adds nothing to the margins or the team figures.
    // The code below reads the home line unchecked, so it relies on a played game having one.
    if (g.skip != backtest::Skip::kNone) continue;

    py.games.push_back({g.py_margin, static_cast<double>(g.RealMargin())});
    sa.games.push_back({g.sa_margin, static_cast<double>(g.RealMargin())});
    // With a line of -3.5 and a home win by 3 this is -0.5: a loss against the spread for the home
    // team and, with the sign turned, a win for the visitor. At 0 both sides get a tie.
    const double cover = g.RealMargin() + double{*g.home_line};  // above 0: the home team covered
    struct Side {
      int team;
      double margin;
      backtest::Side side;
    };
    for (const Side& s :
         {Side{g.home, cover, backtest::Side::kHome}, Side{g.visitor, -cover, backtest::Side::kVisitor}}) {
      // The lower bound is tested first, as a negative number cast to size_t would become huge.
      if (s.team < 1 || static_cast<std::size_t>(s.team) >= teams.size()) continue;
      TeamFigures& t = teams[static_cast<std::size_t>(s.team)];
      ++t.games;
      Count(t.ats, s.margin);
      // Without a play the side is kNone and matches neither team, so only the team's own record
      // grows. With one, the money goes to the team played and not to its opponent.
      if (g.play == s.side) {
        Count(t.plays, s.margin);
        Count(t.bets, s.margin);
        t.pl += g.money;
      }
    }
  }
  // Gaps in the numbering, slot 0 and teams without a played game all have zero games and drop out
  // here.
  for (const TeamFigures& t : teams)
    if (t.games > 0) page.teams.push_back(t);
  page.methods = {py, sa};
  if (r.skipped_no_line) page.skipped.push_back({"skipped, no line", std::to_string(r.skipped_no_line)});
  if (r.skipped_no_data) page.skipped.push_back({"skipped, no team data", std::to_string(r.skipped_no_data)});
  if (!r.previous_season) page.skipped.push_back({"previous season", "none in the facts"});
  return page;
}

SeasonsPage SeasonsFigures(const std::vector<backtest::SeasonResult>& seasons, const backtest::Totals& total,
                           bool games) {
  SeasonsPage page;
  // Without seasons the title and settings stay empty and the vig keeps its default. Otherwise the
  // first season's settings stand for the whole run, and the title takes its range from the first
  // and last entries, so the seasons should come in order.
  if (!seasons.empty()) {
    const int first = seasons.front().settings.season, last = seasons.back().settings.season;
    page.title = "Backtest of " + std::to_string(first) + (last != first ? "-" + std::to_string(last) : "");
    page.settings = SettingsOf(seasons.front().settings);
    page.settings.erase(page.settings.begin());  // the season is each row's
    page.vig = seasons.front().settings.vig_percent / 100;
  }
  for (const backtest::SeasonResult& s : seasons) {
    // The four records share one type, so swapping two of them would still compile; their order
    // must follow the fields of SeasonRow.
    SeasonRow row{std::to_string(s.settings.season),
                  Of(s.plays),
                  Of(s.inverse),
                  Of(s.home),
                  Of(s.favourite),
                  s.bets.count,
                  s.bets.pl,
                  s.bets.roi,
                  SkippedGamesNote(0, s.skipped_no_line, s.skipped_no_data)};
    if (!s.previous_season) row.note += std::string(row.note.empty() ? "" : "; ") + "no previous season";
    page.seasons.push_back(row);
    if (games) page.season_games.push_back({row.label, BacktestFigures(s).games});
  }
  for (const backtest::Decade& d : backtest::Decades(seasons))
    page.decades.push_back({d.label, Of(d.total.plays), Of(d.total.inverse), Of(d.total.home), Of(d.total.favourite),
                            d.total.bets.count, d.total.bets.pl, d.total.bets.roi,
                            SkippedGamesNote(0, d.total.skipped_no_line, d.total.skipped_no_data)});
  page.total = {"All",          Of(total.plays),     Of(total.inverse),
                Of(total.home), Of(total.favourite), total.bets.count,
                total.bets.pl,  total.bets.roi,      SkippedGamesNote(0, total.skipped_no_line, total.skipped_no_data)};

  // The games: replayed, and skipped with the seasons they were in.
  const auto by_season = [&](int backtest::SeasonResult::*skipped) {
    std::string years;
    for (const backtest::SeasonResult& s : seasons)
      if (s.*skipped)
        years += (years.empty() ? "" : ", ") + std::to_string(s.settings.season) + ": " + std::to_string(s.*skipped);
    return years.empty() ? std::string() : " (" + years + ")";
  };
  page.games.push_back({"games replayed", std::to_string(total.predicted)});
  page.games.push_back({"skipped, no closing line",
                        std::to_string(total.skipped_no_line) + by_season(&backtest::SeasonResult::skipped_no_line)});
  page.games.push_back({"skipped, no team data yet",
                        std::to_string(total.skipped_no_data) + by_season(&backtest::SeasonResult::skipped_no_data)});
  return page;
}

}  // namespace report
