/*
 * Builds the backtest page as one HTML string: the settings and tiles first, then the sections,
 * with Document wrapping the result. The break-even rate is worked out once from the vig and
 * serves both its tile and the line in the record chart. The teams and games sections are left out
 * when their lists are empty.
 */
#include <cstdio>

#include "report/charts.h"
#include "report/page_parts.h"
#include "report/pages.h"
#include "report/text.h"

namespace report {

std::string BacktestPageHtml(const BacktestPage& page) {
  const double break_even = BreakEven(page.vig);
  std::vector<Tile> tiles;
  // The first record becomes the leading tile, so the order of page.records matters to the caller.
  if (!page.records.empty()) tiles.push_back(RecordTile(page.records.front().label, page.records.front().record));
  tiles.push_back(MoneyTile(page.pl, page.bets, "return " + PercentText(page.roi)));
  tiles.push_back({"Break-even", PercentText(break_even), "won, at a vig of " + PercentText(page.vig), ""});
  for (const MethodMargins& m : page.methods) {
    const auto mae = MeanAbsoluteError(m);
    // The dash stays when MeanAbsoluteError has no value to give.
    char text[32] = "-";
    if (mae) std::snprintf(text, sizeof text, "%.1f", *mae);
    tiles.push_back({m.name + " error", text, "points of margin, mean absolute", ""});
  }

  std::string body = SettingsList(page.settings) + Tiles(tiles) + PlayRuleNote("The plays", true);
  if (!page.skipped.empty()) body += SettingsList(page.skipped);
  body += Section("Record against the spread",
                  RecordChart(page.records, break_even, "Won and lost against the spread, over the same games") +
                      PlayRuleNote("The plays", true));
  body += Section("Money", WeeklyMoneyChart(page.weeks));
  body += Section("Plays by week", WeeklyChart(page.weeks, false, "Plays by week") + WeeksTable(page.weeks, false));
  body += MarginScatters(page.methods);
  if (!page.teams.empty()) body += Section("Teams", TeamsTable(page.teams, false));
  if (!page.games.empty()) body += Section("Games", GamesTable(page.games, false));
  return Document(page.title, "The season replayed through the program's method, a bet on every play.", body);
}

}  // namespace report
