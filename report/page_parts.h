// Pieces the report pages share: the document around a page's body, the
// figure tiles at its head and the tables.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "report/figures.h"

namespace report {

/// The whole document: head (charset, the policy that forbids scripts and
/// outside loads, the style sheet), the title and `subtitle_html` in the
/// header, then `body_html`.
std::string Document(std::string_view title, std::string_view subtitle_html, std::string_view body_html);

struct Tile {
  std::string name, value, detail;
  std::string css_class;  ///< "gain", "loss" or ""
};
std::string Tiles(const std::vector<Tile>& tiles);

/// "gain" for money above zero, "loss" below, "" at zero (for colouring).
std::string MoneyClass(double dollars);
/// The money tile: P/L of `bets` bets and, when given, the return.
Tile MoneyTile(double pl, int bets, std::string_view detail);
/// A record tile: "won-lost-tied" and the rate.
Tile RecordTile(std::string_view name, const Record& r);

/// The play rule as a note beside a record of the plays named `plays`
/// ("The plays"), and with `opposite` the rule of their opposite.
std::string PlayRuleNote(std::string_view plays, bool opposite);

/// A table cell with escaped text; `css_class` "n" right-aligns a number.
std::string Cell(std::string_view text, std::string_view css_class = {});
std::string MoneyCell(double dollars);

/// A table with an escaped caption, a header row and rows of cells already
/// made with Cell(); `foot` (cells) is a total row, left out when empty.
std::string Table(std::string_view caption, const std::vector<std::string>& headers,
                  const std::vector<std::string>& rows, const std::string& foot = {});

/// The settings of a run as a short list of name: value.
std::string SettingsList(const std::vector<Setting>& settings);

std::string WeeksTable(const std::vector<WeekFigures>& weeks, bool with_bets);
std::string TeamsTable(const std::vector<TeamFigures>& teams, bool with_bets);
/// Every game, folded away (a <details> element) because it is long, and
/// printed open; `label` names it ("Every game"). The predicted margins get
/// their columns when any game has them.
std::string GamesTable(const std::vector<GameRow>& games, bool with_bets, std::string_view label = "Every game");

/// The money of each week as the money chart takes it.
std::string WeeklyMoneyChart(const std::vector<WeekFigures>& weeks);

/// Each method's predicted against real margins, side by side; "" when no
/// method has a game.
std::string MarginScatters(const std::vector<MethodMargins>& methods);

/// Text set apart as a heading of a section of the page.
std::string Section(std::string_view heading, std::string_view body_html);

}  // namespace report
