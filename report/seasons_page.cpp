/*
 * Builds the page that compares seasons, with tiles for the total, charts by season, tables and
 * the lists of games. SeasonCells turns a SeasonRow into table cells and serves seasons, decades
 * and the total alike, so the columns of both tables line up. The decade table and the games
 * section are left out when they have nothing to show.
 */
#include <cstdio>

#include "report/charts.h"
#include "report/page_parts.h"
#include "report/pages.h"
#include "report/text.h"

namespace report {

namespace {

// How far a rate lies from a fair coin's 50 %, in the coin's standard
// deviations over as many decided plays: "+1.3 sd".
std::string CoinDistance(const Record& r) {
  // No rate means nothing is decided, and returning here also keeps the division below from a
  // spread over zero plays. Example: a rate of 0.6 against a spread of 0.05 is 0.1 / 0.05, shown
  // as "+2.0 sd"; exactly one half shows "+0.0 sd".
  const auto rate = WinRate(r);
  if (!rate) return "-";
  char text[32];
  std::snprintf(text, sizeof text, "%+.1f sd", (*rate - 0.5) / CoinSpread(r.Decided()));
  return text;
}

// The eleven cells must stay in the order of `headers` in SeasonsPageHtml, from the label to the
// notes; a cell added or moved here needs the same change there. The three rates in the loop fall
// under "Opposite", "Home" and "Favourite".
std::string SeasonCells(const SeasonRow& s) {
  std::string row = Cell(s.label, "label") + Cell(RecordText(s.plays), "n") + Cell(RateText(s.plays), "n") +
                    Cell(CoinDistance(s.plays), "n");
  for (const Record* r : {&s.inverse, &s.home, &s.favourite}) row += Cell(RateText(*r), "n");
  return row + Cell(std::to_string(s.bets), "n") + MoneyCell(s.pl) + Cell(PercentText(s.roi), "n") +
         Cell(s.note, "words");
}

}  // namespace

std::string SeasonsPageHtml(const SeasonsPage& page) {
  const double break_even = BreakEven(page.vig);
  const SeasonRow& total = page.total;
  std::string body =
      SettingsList(page.settings) +
      Tiles({RecordTile("The plays, all seasons", total.plays),
             {"Against a fair coin", CoinDistance(total.plays),
              "standard deviations from 50 % over " + std::to_string(total.plays.Decided()) + " decided plays", ""},
             MoneyTile(total.pl, total.bets, "return " + PercentText(total.roi)),
             {"Break-even", PercentText(break_even), "won, at a vig of " + PercentText(page.vig), ""}}) +
      PlayRuleNote("The plays", true);

  // One pass fills the chart's points and the table's rows, so both list the seasons in the page's
  // order.
  std::vector<MoneyPoint> money;
  std::vector<std::string> rows;
  for (const SeasonRow& s : page.seasons) {
    money.push_back({s.label, s.pl});
    rows.push_back(SeasonCells(s));
  }
  body += Section("Win rate by season", SeasonRateChart(page.seasons, total, break_even) +
                                            PlayRuleNote("The plays", false) +
                                            "<p class=\"note\">A dot inside the darker band is within what a fair "
                                            "coin gives in about two seasons of three; outside the light band, in "
                                            "about one of twenty.</p>\n");
  body += Section("Money by season", MoneyChart(money, "Money by season", "season"));
  const std::vector<std::string> headers = {"Season",    "Plays", "Won",   "From 50 %", "Opposite", "Home",
                                            "Favourite", "Bets",  "Money", "Return",    "Notes"};
  std::string tables;
  if (!page.decades.empty()) {
    std::vector<std::string> decades;
    for (const SeasonRow& d : page.decades) decades.push_back(SeasonCells(d));
    // A copy with the first heading changed: the decade rows come from the same SeasonCells and
    // need the same other ten headings.
    std::vector<std::string> by_decade = headers;
    by_decade.front() = "Decade";
    tables += Table("By decade", by_decade, decades, SeasonCells(total));
  }
  // The total row is passed only when there are seasons to total; otherwise an empty string goes
  // in its place.
  tables += Table("By season (plays won-lost-tied; the alternatives' win rates over the same games)", headers, rows,
                  page.seasons.empty() ? std::string() : SeasonCells(total));
  body += Section("Seasons", tables + PlayRuleNote("The plays", true));
  std::string games;
  if (!page.games.empty())
    games = SettingsList(page.games) +
            "<p class=\"note\">A game without a closing line cannot be played against the "
            "spread. A game whose team has no statistics yet (the first week of the facts, a "
            "franchise in its first season, a team idle in week 1) is one the screens would "
            "refuse to predict.</p>\n";
  // The seasons' games are added whether or not the settings list above was written, so either one
  // is enough to make the section appear.
  for (const SeasonsPage::SeasonGames& season : page.season_games)
    games += GamesTable(season.games, false, "Every game of " + season.label);
  if (!games.empty()) body += Section("Games", games);
  return Document(page.title, "Every season replayed through the program's method, a bet on every play.", body);
}

}  // namespace report
