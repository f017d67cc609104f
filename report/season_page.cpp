/*
 * Builds the page of one season as a single HTML string, appended in reading order and wrapped by
 * Document at the end. The totals are summed here from the page's weeks, so the tiles and the
 * record chart show the same figures. Without weeks a note takes the place of the three weekly
 * sections, while the margin scatters are added in both cases and the teams and games sections
 * depend on their own lists.
 */
#include "report/charts.h"
#include "report/page_parts.h"
#include "report/pages.h"
#include "report/text.h"

namespace report {

namespace {

// The pointer to member names the record to add up, so one loop serves both plays and bets; an
// empty list gives the default Record.
Record Sum(const std::vector<WeekFigures>& weeks, Record WeekFigures::*field) {
  Record total;
  for (const WeekFigures& w : weeks) {
    total.won += (w.*field).won;
    total.lost += (w.*field).lost;
    total.tied += (w.*field).tied;
  }
  return total;
}

}  // namespace

std::string SeasonPageHtml(const SeasonPage& page) {
  const Record plays = Sum(page.weeks, &WeekFigures::plays);
  const Record bets = Sum(page.weeks, &WeekFigures::bets);
  double pl = 0;
  for (const WeekFigures& w : page.weeks) pl += w.pl;
  const double break_even = BreakEven(page.vig);

  std::string body = Tiles({MoneyTile(pl, bets.Total(), ""),
                            RecordTile("Your bets", bets),
                            RecordTile("The program's plays", plays),
                            {"Break-even", PercentText(break_even), "won, at a vig of " + PercentText(page.vig), ""}}) +
                     PlayRuleNote("The program's plays", false);
  if (page.weeks.empty()) {
    body +=
        "<p class=\"note\">No game of this season is settled yet: the charts fill in as the weeks are "
        "reviewed.</p>\n";
  } else {
    body += Section("Money", WeeklyMoneyChart(page.weeks));
    body += Section("Record against the spread", RecordChart({{"Your bets", bets}, {"The program's plays", plays}},
                                                             break_even, "Won and lost against the spread") +
                                                     PlayRuleNote("The program's plays", false));
    body += Section("Plays against bets",
                    WeeklyChart(page.weeks, true, "Plays and bets by week") + WeeksTable(page.weeks, true));
  }
  body += MarginScatters(page.methods);
  if (!page.teams.empty()) body += Section("Teams", TeamsTable(page.teams, true));
  if (!page.games.empty()) body += Section("Games", GamesTable(page.games, true));
  return Document(page.title, Escape(page.source), body);
}

}  // namespace report
