/*
 * Turns replay results into the plain structures the report pages draw, formatting settings and
 * labels on the way but computing no predictions. For one season the records, money and weeks are
 * copied over, while the figures per team and the margin pairs are gathered in a single pass over
 * the games. For several seasons each result becomes one row, and the total is taken as given
 * instead of being added up again. Both paths share the helpers for settings, records and the note
 * on a missing previous season.
 */
#include "commands/backtest_pages.h"

#include <string>

#include "report/text.h"

namespace commands {

namespace {

report::Record Of(const backtest::Record& r) { return {r.won, r.lost, r.tied}; }

// An outcome other than these three leaves the record unchanged, so callers need not filter games
// without a result.
void Count(report::Record& r, backtest::Outcome o) {
  if (o == backtest::Outcome::kWon) ++r.won;
  if (o == backtest::Outcome::kLost) ++r.lost;
  if (o == backtest::Outcome::kTied) ++r.tied;
}

const char* SideText(backtest::Side side) {
  return side == backtest::Side::kHome ? "home" : side == backtest::Side::kVisitor ? "visitor" : "none";
}

const char* OutcomeText(backtest::Outcome o) {
  return o == backtest::Outcome::kWon ? "won" : o == backtest::Outcome::kLost ? "lost" : o == backtest::Outcome::kTied ? "tied" : "";
}

// `season` is false for a run of several seasons, where one year would mislead. A previous_through
// of 5 reads "weeks 1-5" and 0 reads "never".
std::vector<report::Setting> SettingsOf(const backtest::Settings& s, bool season) {
  std::vector<report::Setting> list;
  if (season) list.push_back({"Season", std::to_string(s.season)});
  list.push_back({"Home-field advantage", std::to_string(s.hfa) + " (0 at the neutral site)"});
  list.push_back({"Previous season", s.previous_through > 0 ? "weeks 1-" + std::to_string(s.previous_through) : "never"});
  list.push_back({"Statistics entered from", "week " + std::to_string(s.stats_from)});
  list.push_back({"Vig", report::PercentText(s.vig_percent / 100)});
  // The first character dropped is the sign that money figures carry; a stake is an amount, not a
  // gain.
  list.push_back({"Bet on each play", report::MoneyText(s.stake).substr(1)});
  return list;
}

// Empty when there is a previous season. The text is a fragment: the page of one season extends it
// to a sentence, and the table of several uses it as it is.
std::string NoteOf(const backtest::SeasonResult& r) {
  return r.previous_season ? "" : "no previous season in the facts";
}

}  // namespace

report::BacktestPage BacktestPageOf(const backtest::SeasonResult& r) {
  report::BacktestPage page;
  page.title = "Backtest of the " + std::to_string(r.settings.season) + " season";
  page.settings = SettingsOf(r.settings, true);
  if (!r.previous_season) page.settings.push_back({"Note", NoteOf(r) + ": it is never included"});
  page.vig = r.settings.vig_percent / 100;
  page.records = {{"Plays", Of(r.plays)},
                  {"Opposite plays", Of(r.inverse)},
                  {"Always home", Of(r.home)},
                  {"Always favourite", Of(r.favourite)}};
  page.bets = r.bets.count;
  page.pl = r.bets.pl;
  page.roi = r.bets.roi;
  // A bet of the stake rides on every play: the bets' record is the plays'.
  for (const auto& w : r.weeks) page.weeks.push_back({w.week, Of(w.plays), Of(w.plays), w.pl});

  // Team numbers start at 1 and serve directly as the index, so entry 0 stays unused.
  std::vector<report::TeamFigures> teams(season::kTeams + 1);
  report::MethodMargins py{"Points/Yard", {}}, sa{"Sum/Averages", {}};
  for (const auto& g : r.games) {
    // Skipped games enter neither the margins, the team figures nor the list of games; they appear
    // only in the skipped counts at the end.
    if (g.skip != backtest::Skip::kNone) continue;
    py.games.push_back({g.py_margin, static_cast<double>(g.RealMargin())});
    sa.games.push_back({g.sa_margin, static_cast<double>(g.RealMargin())});
    // Each game is counted once for either team, so the teams' games add up to twice the games
    // predicted.
    for (const backtest::Side side : {backtest::Side::kVisitor, backtest::Side::kHome}) {
      report::TeamFigures& team = teams[static_cast<std::size_t>(side == backtest::Side::kHome ? g.home : g.visitor)];
      ++team.games;
      Count(team.ats, backtest::Against(side, g));
      // Only the team that was played gets the result and the money. A game without a play matches
      // neither side and adds to the games and the ats record alone.
      if (g.play == side) {
        Count(team.plays, g.result);
        Count(team.bets, g.result);
        team.pl += g.money;
      }
    }
    report::GameRow row;
    row.week = g.week;
    row.visitor = backtest::TeamKey(g.visitor);
    row.home = backtest::TeamKey(g.home);
    // Needs a line to be present; games with a skip reason were passed over at the top of the
    // loop.
    row.home_line = *g.home_line;
    row.play = row.bet = SideText(g.play);
    row.play_result = row.bet_result = OutcomeText(g.result);
    // Without a play nothing is staked, so the row shows 0 and not the configured stake.
    row.stake = g.play == backtest::Side::kNone ? 0 : r.settings.stake;
    row.money = g.money;
    row.visitor_score = g.visitor_score;
    row.home_score = g.home_score;
    page.games.push_back(row);
  }
  for (int t = 1; t <= season::kTeams; ++t) {
    report::TeamFigures& team = teams[static_cast<std::size_t>(t)];
    team.name = backtest::TeamKey(t);
    // Teams that appear in no predicted game are left out; the others stay in order of their
    // number.
    if (team.games) page.teams.push_back(team);
  }
  page.methods = {py, sa};
  if (r.skipped_no_line) page.skipped.push_back({"Skipped, no line", std::to_string(r.skipped_no_line)});
  if (r.skipped_no_data) page.skipped.push_back({"Skipped, no team data", std::to_string(r.skipped_no_data)});
  return page;
}

// `seasons` must not be empty, as its first and last entries are read without a check. They also
// give the title its years, so the list has to be in order of year. The settings shown are those
// of the first season, which assumes that all were replayed with the same options.
report::SeasonsPage SeasonsPageOf(const std::vector<backtest::SeasonResult>& seasons, const backtest::Totals& total) {
  report::SeasonsPage page;
  page.title = "Backtest of the seasons " + std::to_string(seasons.front().settings.season) + "-" +
               std::to_string(seasons.back().settings.season);
  page.settings = SettingsOf(seasons.front().settings, false);
  page.vig = seasons.front().settings.vig_percent / 100;
  for (const auto& r : seasons)
    page.seasons.push_back({std::to_string(r.settings.season), Of(r.plays), Of(r.inverse), Of(r.home), Of(r.favourite),
                            r.bets.count, r.bets.pl, r.bets.roi, r.skipped_no_line + r.skipped_no_data, NoteOf(r)});
  page.total = {"All",          Of(total.plays), Of(total.inverse), Of(total.home), Of(total.favourite), total.bets.count,
                total.bets.pl,  total.bets.roi,  total.skipped_no_line + total.skipped_no_data, ""};
  return page;
}

}  // namespace commands
