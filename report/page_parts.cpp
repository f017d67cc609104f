/*
 * Builds the HTML of the report pages as strings, from single cells up to the whole document.
 * Callers join cells into rows, Table wraps the rows, and Section and Document wrap the finished
 * body. Plain text is escaped at the point where it enters the markup, while arguments that
 * already hold markup (the `_html` ones, and the rows and foot of Table) go in unchanged. Escaping
 * twice would show the escapes on the page, and passing plain text as markup could break it.
 * Nothing is kept between calls.
 */
#include "report/page_parts.h"

#include <algorithm>

#include "report/charts.h"
#include "report/text.h"

namespace report {

namespace {

// Colours are set once here for the charts (fill or stroke) and for the
// legend's swatches (background), so a swatch always matches its shape.
constexpr const char* kStyle = R"css(
:root{--ink:#1d2430;--muted:#5b6575;--rule:#d9dde3;--won:#2e7d32;--lost:#c62828;--tied:#9aa0a6;
--won2:#8fcf92;--lost2:#f0a0a0;--tied2:#d5d8dc;--blue:#1f4e8c;--mark:#e65100;--band1:#a9cdf3;--band2:#e4f0fc}
*{box-sizing:border-box}
body{margin:0;color:var(--ink);background:#fff;font:15px/1.45 "DejaVu Sans","Liberation Sans",Arial,sans-serif;
-webkit-print-color-adjust:exact;print-color-adjust:exact}
header{padding:20px 32px 12px;border-bottom:3px solid var(--blue)}
h1{margin:0;font-size:26px}
h2{margin:28px 0 8px;font-size:19px;border-bottom:1px solid var(--rule);padding-bottom:4px}
.subtitle{margin:4px 0 0;color:var(--muted)}
main{padding:8px 32px 32px;max-width:1100px}
.tiles{display:flex;flex-wrap:wrap;gap:12px;margin:16px 0 4px;padding:0}
.tile{flex:1 1 180px;border:1px solid var(--rule);border-radius:6px;padding:10px 14px}
.tile dt{color:var(--muted);font-size:13px}
.tile dd{margin:2px 0 0;font-size:24px;font-weight:bold}
.tile .detail{display:block;font-size:13px;font-weight:normal;color:var(--muted)}
.gain{color:var(--won)} .loss{color:var(--lost)}
figure{margin:12px 0 20px;break-inside:avoid}
figure svg{width:100%;max-width:860px;height:auto;display:block}
.scatters{display:flex;flex-wrap:wrap;gap:24px;max-width:860px}
.scatters figure{flex:1 1 300px;margin:0}
figcaption{font-size:13px;color:var(--muted);max-width:860px}
figcaption b{color:var(--ink)}
.note{color:var(--muted);font-style:italic}
svg text{font-family:"DejaVu Sans","Liberation Sans",Arial,sans-serif;fill:var(--ink)}
svg .tick{font-size:12px;fill:var(--muted)} svg .tick.total{font-weight:bold;fill:var(--ink)}
svg .label{font-size:14px} svg .figure{font-size:14px;font-weight:bold}
svg .value{font-size:12px;font-weight:bold} svg .mark{font-size:12px;fill:var(--mark)} svg .axis{font-size:12px;fill:var(--muted)}
svg .grid{stroke:#eceef1;stroke-width:1}
svg .zero{stroke:var(--ink);stroke-width:1.5}
svg .break-even{stroke:var(--mark);stroke-width:2;stroke-dasharray:6 4}
svg .coin{stroke:var(--muted);stroke-width:1.5;stroke-dasharray:2 3}
svg .diagonal{stroke:var(--mark);stroke-width:1.5;stroke-dasharray:6 4}
svg .separator{stroke:var(--rule);stroke-width:1.5;stroke-dasharray:4 4}
svg .running{fill:none;stroke:var(--blue);stroke-width:2.5}
svg .dot{fill:var(--blue);stroke:#fff;stroke-width:1.5}
svg .scatter{fill:var(--blue);fill-opacity:.45}
svg .bar.gain{fill:var(--won2)} svg .bar.loss{fill:var(--lost2)}
svg .won{fill:var(--won)} svg .lost{fill:var(--lost)} svg .tied{fill:var(--tied)} svg .none{fill:var(--tied2)}
svg .won.bets{fill:var(--won2)} svg .lost.bets{fill:var(--lost2)} svg .tied.bets{fill:var(--tied2)}
svg .band1{fill:var(--band1)} svg .band2{fill:var(--band2)}
.key{display:inline-block;width:12px;height:12px;margin:0 4px 0 10px;vertical-align:-1px;border-radius:2px}
.key.won{background:var(--won)} .key.lost{background:var(--lost)} .key.tied{background:var(--tied)}
.key.won.bets,.key.gain{background:var(--won2)} .key.lost.bets,.key.loss{background:var(--lost2)}
.key.tied.bets{background:var(--tied2)}
.key.band1{background:var(--band1)} .key.band2{background:var(--band2)}
.key.dot{background:var(--blue);border-radius:50%}
.key.running{height:3px;vertical-align:3px;background:var(--blue)}
.key.break-even,.key.diagonal{height:0;border-top:2px dashed var(--mark);border-radius:0;vertical-align:4px}
.key.coin{height:0;border-top:2px dotted var(--muted);border-radius:0;vertical-align:4px}
table{border-collapse:collapse;margin:8px 0 16px;font-size:14px}
caption{text-align:left;font-weight:bold;padding:4px 0}
th,td{padding:3px 10px;border-bottom:1px solid var(--rule);text-align:left}
th{background:#f3f5f8;font-weight:bold;white-space:nowrap}
td.n,th.n{text-align:right;font-variant-numeric:tabular-nums;white-space:nowrap}
td.words{min-width:9em}
td.label{white-space:nowrap}
tfoot td{font-weight:bold;border-top:2px solid var(--ink)}
details summary{cursor:pointer;font-weight:bold;margin:8px 0}
.settings{margin:8px 0;padding:0;list-style:none;color:var(--muted)}
.settings li{display:inline-block;margin-right:18px}
.settings b{color:var(--ink)}
footer{padding:8px 32px 24px;color:var(--muted);font-size:12px}
@page{size:A4;margin:12mm}
@media print{body{font-size:12px} figure svg{max-width:600px} .tile{flex-basis:120px} header,main,footer{padding-left:0;padding-right:0} h2{break-after:avoid}
.scatters{flex-wrap:nowrap} tr{break-inside:avoid}
details::details-content{content-visibility:visible;display:contents} details summary{display:none}}
)css";

}  // namespace

// The content policy refuses every load except inline styles, so a new part of the page has to be
// written into the markup itself: a script, a linked image or a web font would not work. The title
// is plain text and is escaped for both places it appears in; subtitle and body must arrive as
// finished markup.
std::string Document(std::string_view title, std::string_view subtitle_html, std::string_view body_html) {
  return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
         "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src 'unsafe-inline'\">\n"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
         Escape(title) + "</title>\n<style>" + kStyle + "</style>\n</head>\n<body>\n<header><h1>" + Escape(title) +
         "</h1><p class=\"subtitle\">" + std::string(subtitle_html) + "</p></header>\n<main>\n" +
         std::string(body_html) + "</main>\n<footer>Drawn by Zantrel.</footer>\n</body>\n</html>\n";
}

std::string Tiles(const std::vector<Tile>& tiles) {
  std::string out = "<dl class=\"tiles\">\n";
  for (const Tile& t : tiles) {
    // The dd tag stays open here so that a class can still be added before it is closed.
    out += "<div class=\"tile\"><dt>" + Escape(t.name) + "</dt><dd";
    if (!t.css_class.empty()) out += " class=\"" + Escape(t.css_class) + "\"";
    out += ">" + Escape(t.value);
    // The detail sits inside the dd, so its own style rule has to undo the large bold type and any
    // gain or loss colour it would inherit.
    if (!t.detail.empty()) out += "<span class=\"detail\">" + Escape(t.detail) + "</span>";
    out += "</dd></div>\n";
  }
  return out + "</dl>\n";
}

// Reads the sign from the text that will be shown, not from the number, so colour and text cannot
// disagree. Text with neither sign in front gets no class.
std::string MoneyClass(double dollars) {
  const std::string text = MoneyText(dollars);
  return text[0] == '+' ? "gain" : text[0] == '-' ? "loss" : "";
}

// The detail line starts with the number of bets, as in "1 bet" or "0 bets"; a given detail
// follows after a comma.
Tile MoneyTile(double pl, int bets, std::string_view detail) {
  std::string text = std::to_string(bets) + (bets == 1 ? " bet" : " bets");
  if (!detail.empty()) text += ", " + std::string(detail);
  return {"Money", MoneyText(pl), text, MoneyClass(pl)};
}

// A record with no decided game has no rate to show, so the detail says that in words. The class
// stays empty: records are not coloured as gain or loss.
Tile RecordTile(std::string_view name, const Record& r) {
  return {std::string(name), RecordText(r),
          "won-lost-tied, " + (r.Decided() ? RateText(r) + " won" : "none decided yet"), ""};
}

// The note is put together first and escaped once as a whole, so `plays` has to be plain text.
std::string PlayRuleNote(std::string_view plays, bool opposite) {
  std::string note = std::string(plays) + ": " + kPlayRule + ".";
  if (opposite) note += " Their opposite: " + std::string(kOppositeRule) + ".";
  return "<p class=\"note\">" + Escape(note) + "</p>\n";
}

// Escapes the text itself, so callers pass it plain. Without a class the attribute is left out.
std::string Cell(std::string_view text, std::string_view css_class) {
  if (css_class.empty()) return "<td>" + Escape(text) + "</td>";
  return "<td class=\"" + Escape(css_class) + "\">" + Escape(text) + "</td>";
}

// "n" aligns the number to the right and the money class adds the colour, so a loss gets "n loss"
// and an amount without a sign just "n".
std::string MoneyCell(double dollars) {
  const std::string css = MoneyClass(dollars);
  return Cell(MoneyText(dollars), css.empty() ? "n" : "n " + css);
}

// Each row is a string of finished cells without its tr, and so is the foot; captions and headers
// are plain text. Nothing checks that a row has as many cells as there are headers, so callers
// must build both under the same conditions. An empty foot leaves out the tfoot.
std::string Table(std::string_view caption, const std::vector<std::string>& headers,
                  const std::vector<std::string>& rows, const std::string& foot) {
  std::string out = "<table>\n<caption>" + Escape(caption) + "</caption>\n<thead><tr>";
  for (const std::string& h : headers) out += "<th>" + Escape(h) + "</th>";
  out += "</tr></thead>\n<tbody>\n";
  for (const std::string& r : rows) out += "<tr>" + r + "</tr>\n";
  out += "</tbody>\n";
  if (!foot.empty()) out += "<tfoot><tr>" + foot + "</tr></tfoot>\n";
  return out + "</table>\n";
}

std::string SettingsList(const std::vector<Setting>& settings) {
  std::string out = "<ul class=\"settings\">";
  for (const Setting& s : settings) out += "<li>" + Escape(s.name) + ": <b>" + Escape(s.value) + "</b></li>";
  return out + "</ul>\n";
}

namespace {

// Makes two cells, so every use needs two headers, such as "Plays" and "Won".
std::string RecordCells(const Record& r) { return Cell(RecordText(r), "n") + Cell(RateText(r), "n"); }

// Adding the counts lets the foot work out its rate over all weeks together. Averaging the weekly
// rates would differ: 1-0 and 1-2 make 2-2, half of them won, while the mean of 100% and 33% is
// about 67%.
void Add(Record& total, const Record& r) {
  total.won += r.won;
  total.lost += r.lost;
  total.tied += r.tied;
}

}  // namespace

// Without weeks the result is empty text, so a caller can append it without getting a bare table.
std::string WeeksTable(const std::vector<WeekFigures>& weeks, bool with_bets) {
  if (weeks.empty()) return "";
  bool notes = false;
  // One week with a note is enough to give the whole table a notes column; the other weeks then
  // get an empty cell to keep the columns in line.
  for (const WeekFigures& w : weeks) notes = notes || !w.note.empty();
  std::vector<std::string> rows;
  Record plays, bets;
  double running = 0;
  for (const WeekFigures& w : weeks) {
    // Added before the row is made, so the Total column includes the week itself: weeks of +100
    // and -110 show totals of 100 and -10.
    running += w.pl;
    Add(plays, w.plays);
    Add(bets, w.bets);
    std::string row = Cell(std::to_string(w.week), "n") + RecordCells(w.plays);
    if (with_bets) row += RecordCells(w.bets);
    rows.push_back(row + MoneyCell(w.pl) + MoneyCell(running) + (notes ? Cell(w.note, "words") : ""));
  }
  // These follow the order of the cells above, with the same two conditions; a column added in one
  // place must be added in the row, the headers and the foot.
  std::vector<std::string> headers{"Week", "Plays", "Won"};
  if (with_bets) headers.insert(headers.end(), {"Bets", "Won"});
  headers.insert(headers.end(), {"Money", "Total"});
  if (notes) headers.push_back("Notes");
  std::string foot = Cell("All") + RecordCells(plays);
  if (with_bets) foot += RecordCells(bets);
  // After the loop the running sum is the whole season's money and stands under Money. The cell
  // under Total stays blank, as it would only repeat it.
  foot += MoneyCell(running) + Cell("") + (notes ? Cell("") : "");
  return Table("By week (won-lost-tied; the plays " + std::string(kPlayRule) + ")", headers, rows, foot);
}

std::string TeamsTable(const std::vector<TeamFigures>& teams, bool with_bets) {
  if (teams.empty()) return "";
  // By name on every page, so a team is found in the same place whatever
  // numbers a season gives its teams.
  std::vector<const TeamFigures*> by_name;
  // Pointers leave the caller's order untouched and copy no figures. The loop variable must be a
  // reference: the address of a copy would dangle once the loop moved on.
  for (const TeamFigures& t : teams) by_name.push_back(&t);
  // Teams with equal names keep the order they came in.
  std::stable_sort(by_name.begin(), by_name.end(),
                   [](const TeamFigures* a, const TeamFigures* b) { return a->name < b->name; });
  std::vector<std::string> rows;
  for (const TeamFigures* team : by_name) {
    const TeamFigures& t = *team;
    std::string row = Cell(t.name) + Cell(std::to_string(t.games), "n") + Cell(RecordText(t.ats), "n") +
                      Cell(RecordText(t.plays), "n");
    if (with_bets) row += Cell(RecordText(t.bets), "n");
    // The money column is there even without the bets column, and its header below is likewise
    // added in both cases.
    rows.push_back(row + MoneyCell(t.pl));
  }
  std::vector<std::string> headers{"Team", "Games", "Covered", "Plays on it"};
  if (with_bets) headers.push_back("Bets on it");
  headers.push_back("Money on it");
  return Table("By team (won-lost-tied against the spread; the plays on it " + std::string(kPlayRule) + ")", headers,
               rows);
}

namespace {

// A game's result as the table shows it: the replay's reason for leaving
// it out, else the outcome, empty for none.
std::string ResultCell(engine::Outcome result, const std::string& skipped) {
  if (!skipped.empty()) return "skipped: " + skipped;
  return result == engine::Outcome::kNone ? "" : engine::OutcomeText(result);
}

}  // namespace

// The table is folded away on screen behind its summary. The print rules in kStyle show the
// contents and hide the summary, so on paper only the caption names the table, which is why it
// must carry the label as well.
std::string GamesTable(const std::vector<GameRow>& games, bool with_bets, std::string_view label) {
  if (games.empty()) return "";
  bool margins = false;
  // One margin of either method in any game turns on both columns for the whole table.
  for (const GameRow& g : games) margins = margins || g.points_yard_margin || g.sum_averages_margin;
  // A missing margin gives an empty cell, while a margin of 0 is still written out as a
  // prediction.
  const auto margin = [](const std::optional<double>& m) { return Cell(m ? LineText(*m) : "", "n"); };
  std::vector<std::string> rows;
  for (const GameRow& g : games) {
    // Needs both scores; with only one the cell stays empty. The visitor comes first, so 17 at 24
    // reads "17-24", the opposite direction to the margins, which are home minus visitor.
    const bool settled = g.visitor_score && g.home_score;
    std::string row = Cell(std::to_string(g.week), "n") + Cell(g.visitor) + Cell(g.home) +
                      Cell(g.home_line ? LineText(*g.home_line) : "", "n");
    if (margins) row += margin(g.points_yard_margin) + margin(g.sum_averages_margin);
    row += Cell(settled ? std::to_string(*g.visitor_score) + "-" + std::to_string(*g.home_score) : "", "n") +
           Cell(engine::SideText(g.play)) + Cell(ResultCell(g.play_result, g.skipped));
    if (with_bets) {
      const bool bet = g.bet != engine::Side::kNone;
      // A skipped game without a bet leaves the bet's result empty, since the play's result cell
      // already gives the reason. With a bet the reason or outcome is shown here too.
      row += Cell(engine::SideText(g.bet)) + Cell(bet ? StakeText(g.stake) : "", "n") +
             Cell(bet || g.skipped.empty() ? ResultCell(g.bet_result, g.skipped) : "");
    }
    // An unknown amount is left blank, which keeps it apart from a known amount of zero.
    rows.push_back(row + (g.money ? MoneyCell(*g.money) : Cell("", "n")));
  }
  // Built under the same conditions as the cells of each row, in the same order. "Result" stands
  // twice when bets are shown: first for the play, then for the bet.
  std::vector<std::string> headers{"Week", "Visitor", "Home", "Home line"};
  if (margins) headers.insert(headers.end(), {"Points/Yard", "Sum/Averages"});
  headers.insert(headers.end(), {"Score", "Play", "Result"});
  if (with_bets) headers.insert(headers.end(), {"Bet", "Stake", "Result"});
  headers.push_back("Money");
  // For the label "Games" without margins this gives "Games (score: visitor-home)"; with them, the
  // direction of the margins is explained first.
  const std::string caption =
      std::string(label) + (margins ? " (predicted margins: home minus visitor; " : " (") + "score: visitor-home)";
  return "<details><summary>" + Escape(label) + " (" + std::to_string(games.size()) + ")</summary>\n" +
         Table(caption, headers, rows) + "</details>\n";
}

// Each point carries the week's own money, not a running sum.
std::string WeeklyMoneyChart(const std::vector<WeekFigures>& weeks) {
  std::vector<MoneyPoint> points;
  for (const WeekFigures& w : weeks) points.push_back({std::to_string(w.week), w.pl});
  return MoneyChart(points, "Money by week", "week");
}

// Methods without games are passed over. If none is left, the result is empty, so no heading
// appears with nothing beneath it.
std::string MarginScatters(const std::vector<MethodMargins>& methods) {
  std::string scatters;
  for (const MethodMargins& m : methods)
    if (!m.games.empty()) scatters += MarginScatter(m);
  if (scatters.empty()) return "";
  return Section("Predicted against real margin", "<div class=\"scatters\">\n" + scatters + "</div>\n");
}

// The heading is plain text and escaped here; the body has to be finished markup.
std::string Section(std::string_view heading, std::string_view body_html) {
  return "<section>\n<h2>" + Escape(heading) + "</h2>\n" + std::string(body_html) + "</section>\n";
}

}  // namespace report
