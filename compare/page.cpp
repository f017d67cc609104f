/*
 * Renders a finished Comparison as one HTML document. ComparisonPageHtml writes the settings list
 * and the tiles, then appends six section builders' output in reading order; each builder takes
 * the Comparison by const reference and returns a string, so none depends on another having run.
 * The break-even rate is worked out once and handed to the sections whose charts are drawn against
 * it. Small helpers turn numbers into fixed-width text and backtest's records into report's, while
 * the tables pair cells with headings by position, so a column added to one must be added to the
 * other.
 */
#include "compare/page.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "report/charts.h"
#include "report/page_parts.h"
#include "report/text.h"

namespace compare {

namespace {

using report::Cell;

// The three counts go over by position, so won, lost, tied must stay in this order.
report::Record Of(const backtest::Record& r) { return {r.won, r.lost, r.tied}; }

// Rounds to the given decimals: 13.456 at 1 gives 13.5. snprintf cuts text beyond 31 characters
// instead of writing past the buffer.
std::string Fixed(double x, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, x);
  return text;
}

// As Fixed, but with the sign always written, so that a bias shows its direction: 1.25 at 3
// decimals gives +1.250.
std::string Signed(double x, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%+.*f", decimals, x);
  return text;
}

// A record's rate as every tool prints one: cut to a tenth.
std::string Rate(const backtest::Record& r) { return report::RateText(r); }

// One pass over the predictors fills both tables: a row of overall figures and a row of mean
// errors by decade.
std::string AccuracySection(const Comparison& c) {
  std::vector<std::string> rows, decade_rows;
  std::vector<std::string> decades{"Predictor"};
  // The decade headings come from the first predictor alone, so every predictor must list the same
  // decades in the same order, or its errors land under the wrong heading.
  if (!c.accuracy.empty())
    for (const DecadeErrors& d : c.accuracy.front().by_decade) decades.push_back(d.decade);
  for (const Accuracy& a : c.accuracy) {
    // An error over no game is none, not 0.
    const auto error = [](const Errors& e, double x) { return Cell(e.games ? Fixed(x, 3) : "-", "n"); };
    // Seven cells, in the order of the headings below. Each cell looks at the game count of its
    // own part, so a predictor with train games but no test games shows a dash only under Test
    // MAE.
    rows.push_back(Cell(PredictorName(a.predictor)) + Cell(std::to_string(a.total.games), "n") +
                   error(a.total, a.total.mae) + error(a.total, a.total.rmse) +
                   Cell(a.total.games ? Signed(a.total.bias, 3) : "-", "n") + error(a.train, a.train.mae) +
                   error(a.test, a.test.mae));
    std::string row = Cell(PredictorName(a.predictor));
    for (const DecadeErrors& d : a.by_decade) row += error(d.errors, d.errors.mae);
    decade_rows.push_back(row);
  }
  return report::Section(
      "Accuracy", report::Table("Predicted minus real home margin in points, over the same " + std::to_string(c.games) +
                                    " games (each prediction from earlier games only)",
                                {"Predictor", "Games", "MAE", "RMSE", "Bias", "Train MAE", "Test MAE"}, rows) +
                      report::Table("Mean absolute error by decade", decades, decade_rows));
}

// A short name for a chart's narrow label.
const char* ShortName(Player p) {
  // Without a default case, a compiler that checks switches over enums can point out a Player
  // added without a label here.
  switch (p) {
    case Player::kProgram: return "plays";
    case Player::kProgramOpposite: return "opposite";
    case Player::kMethodsFollowed: return "followed";
    case Player::kElo: return "Elo";
    case Player::kLeastSquares: return "least sq.";
  }
  // Reached only by a value that is none of the enumerators; it keeps the function from ending
  // without a return.
  return "";
}

// Each way of playing gives one bar, under its short name, and one table row, under its full name.
// The bars and the rows therefore follow the order of c.ats.
std::string AtsSection(const Comparison& c, double break_even) {
  std::vector<report::SeasonRow> slots;
  std::vector<std::string> rows;
  for (const Ats& a : c.ats) {
    report::SeasonRow s;
    s.label = ShortName(a.player);
    s.plays = Of(a.record);
    slots.push_back(s);
    rows.push_back(Cell(PlayerName(a.player)) + Cell(report::RecordText(Of(a.record)), "n") +
                   Cell(Rate(a.record), "n") +
                   Cell(report::PercentText(a.band.low) + " - " + report::PercentText(a.band.high), "n") +
                   report::MoneyCell(a.pl));
  }
  const std::string note =
      "<p>The program's play goes to the side both methods expect to fall short of the line; its opposite is the "
      "side both expect to beat it. The methods followed play the side both margins favour by " +
      Fixed(c.request.threshold, 1) + " points or more, Elo and least squares the side each favours by as much.</p>\n";
  // The chart gets an empty total, unlike the walk-forward one: these ways of playing cover the
  // same games, so their sum would count a game several times.
  return report::Section(
      "Against the spread",
      note +
          report::SeasonRateChart(slots, {}, break_even,
                                  "Win rate of each way of playing over the same games (plays: the program's; "
                                  "opposite: their opposite; followed: the methods followed)") +
          report::Table("Records at a $" + std::to_string(c.request.stake) + " stake on each play (won-lost-tied)",
                        {"Plays", "Record", "Won", "A fair coin, 2 sd", "Money"}, rows));
}

// The table has a row for each way of playing and two cells for each edge bin, empty bins
// included; the chart takes only some of these records, so bars and table cells do not match one
// to one.
std::string EdgeSection(const Comparison& c, double break_even) {
  std::vector<report::LabelledRecord> bars;
  std::vector<std::string> rows;
  for (const Ats& a : c.ats) {
    std::string row = Cell(PlayerName(a.player));
    for (int e = 0; e < kEdges; ++e) {
      // The bin number e picks the record here and the label through EdgeLabel, so by_edge must
      // hold its bins in the order of those labels.
      const backtest::Record& r = a.by_edge[static_cast<std::size_t>(e)];
      row += Cell(report::RecordText(Of(r)), "n") + Cell(Rate(r), "n");
      // The opposite mirrors the plays; a bin without a play draws nothing.
      if (a.player != Player::kProgramOpposite && r.Total() > 0)
        bars.push_back({std::string(ShortName(a.player)) + " " + EdgeLabel(e), Of(r)});
    }
    rows.push_back(row);
  }
  // One heading for the name, then a pair for each bin, in the same order in which the rows above
  // were filled.
  std::vector<std::string> headers{"Plays"};
  for (int e = 0; e < kEdges; ++e) headers.insert(headers.end(), {std::string(EdgeLabel(e)) + " points", "Won"});
  return report::Section(
      "By edge",
      "<p>Each record split by how far the prediction lies from the line (for the method, the nearer of its two "
      "margins). An edge that means something wins more often as it grows.</p>\n" +
          report::RecordChart(bars, break_even, "Win rate by the size of the disagreement with the line") +
          report::Table("By edge (won-lost-tied)", headers, rows));
}

// The first row is a yardstick that needs no games: a constant chance of 0.5 scores (0.5 - 1)^2 =
// (0.5 - 0)^2 = 0.25 in Brier and -ln 0.5 = ln 2 = 0.6931 in log loss, whatever happens. A
// predictor has to score lower than that to have told anything.
std::string CalibrationSection(const Comparison& c) {
  std::vector<std::string> rows{Cell("knowing nothing (always 50 %)") + Cell("", "n") + Cell(Fixed(0.25, 4), "n") +
                                Cell(Fixed(std::log(2.0), 4), "n")};
  std::string charts;
  for (const Calibration& k : c.calibration) {
    // The row is added before the test below skips the chart, so the closing line still appears in
    // the table.
    rows.push_back(Cell(PredictorName(k.predictor)) + Cell(std::to_string(k.games), "n") +
                   Cell(Fixed(k.brier, 4), "n") + Cell(Fixed(k.log_loss, 4), "n"));
    if (k.predictor == Predictor::kClosingLine) continue;  // always 50 %: one dot on the diagonal
    std::vector<report::ReliabilityBin> bins;
    for (const Bin& b : k.bins) bins.push_back({b.games, b.predicted, b.covered});
    charts += report::ReliabilityChart(bins, std::string(PredictorName(k.predictor)) + ": reliability");
  }
  return report::Section(
      "Calibration",
      "<p>Each predictor's chance that the home team covers, &Phi;((predicted + line) / &sigma;) with &sigma; = " +
          Fixed(c.sigma, 3) +
          " points from the train seasons, scored on the test seasons' games that were not a push.</p>\n" +
          report::Table("Brier score and log loss (lower is better)", {"Predictor", "Games", "Brier", "Log loss"},
                        rows) +
          "<div class=\"scatters\">\n" + charts + "</div>\n");
}

// A rate's cell, shaded from red (below 50 %) to green (above), the chosen
// setting's in bold.
std::string RateCell(const backtest::Record& r, bool chosen) {
  // Without a rate the cell gets no shade, and no outline either, even for the chosen setting.
  const auto rate = r.Rate();
  std::string style;
  if (rate) {
    // The shade is full at 8 percentage points from even and stays there beyond. A rate of 0.54
    // gives d = 0.5 and fade = 255 - 55 = 200, a pale green of rgb(200,255,200); 0.58 and more
    // give 145, the strongest green.
    const double d = std::clamp((*rate - 0.5) / 0.08, -1.0, 1.0);
    const int fade = static_cast<int>(std::lround(255 - 110 * std::fabs(d)));
    char colour[48];
    if (d >= 0)
      std::snprintf(colour, sizeof colour, "background:rgb(%d,255,%d)", fade, fade);
    else
      std::snprintf(colour, sizeof colour, "background:rgb(255,%d,%d)", fade, fade);
    style = colour;
    if (chosen) style += ";font-weight:bold;outline:2px solid #1d2430";
  }
  return "<td class=\"n\" style=\"" + style + "\">" + report::Escape(Rate(r)) + "</td>";
}

// Draws one slice of the three-way train grid, with stats_from held fixed: a row for each HFA and
// a column for each previous-through.
std::string GridTable(const SelectionFigures& s, int stats_from, bool opposite) {
  std::vector<std::string> headers{"HFA"};
  for (int p = 0; p < kPreviousSettings; ++p) headers.push_back("P " + std::to_string(p));
  std::vector<std::string> rows;
  for (int h = 0; h < kHfaSettings; ++h) {
    std::string row = Cell(std::to_string(h), "n");
    for (int p = 0; p < kPreviousSettings; ++p) {
      const MethodSetting m{h, p, stats_from};
      // Only the setting is compared, not the side. The caller must therefore pass the chosen
      // candidate's own side as opposite, or the outline would mark a record that was not chosen.
      const bool chosen = s.chosen && s.chosen->setting == m;
      // The grid is one flat list, and GridIndex gives a setting's place in it. It holds the
      // program's own plays only; the opposite's record is derived from them for the cell.
      const backtest::Record& r = s.train_grid[static_cast<std::size_t>(GridIndex(m))];
      row += RateCell(opposite ? Opposite(r) : r, chosen);
    }
    rows.push_back(row);
  }
  return report::Table(std::string(opposite ? "The opposite of the program's plays" : "The program's plays") +
                           " on the train seasons, statistics from week " + std::to_string(stats_from) +
                           ": HFA down, previous-through (P) across",
                       headers, rows);
}

// Shows the selection in the order it was made: the rule, the chosen candidate, its train and test
// records, then the train grids it was chosen from.
std::string SelectionSection(const Comparison& c) {
  const SelectionFigures& s = c.selection;
  // The ranges are written out by hand while the counts come from constants: 7 x 9 x 6 = 378
  // settings. A change to the grid's size has to be made in this text too.
  std::string body =
      "<p>Each of the " + std::to_string(kGridSize) +
      " settings (HFA 0-6, previous-through 0-8, stats-from 1-6), as the program's plays and as their opposite (" +
      std::to_string(kCandidates) + " candidates), replayed on the train seasons " + YearsText(c.train) +
      "; chosen: the highest rate among those with at least " + std::to_string(kLeastDecided) +
      " decided plays, ties to the lower HFA, previous-through, stats-from, then the program's own side.</p>\n";
  // With nothing chosen there is no setting, side or rank to show, and everything below
  // dereferences s.chosen, so the section ends here.
  if (!s.chosen) {
    body += "<p class=\"note\">No candidate has " + std::to_string(kLeastDecided) +
            " decided plays on the train seasons.</p>\n";
    return report::Section("Settings chosen honestly", body);
  }
  body += "<p>Chosen: <b>" + report::Escape(ChoiceText(*s.chosen)) + "</b></p>\n";
  // A rank of 0 stands for no rank and prints as a dash.
  body += report::Tiles(
      {report::RecordTile("On the train seasons", Of(s.train)),
       report::RecordTile("On the test seasons", Of(s.test)),
       {"Among all candidates on the test", s.standing.rank ? "rank " + std::to_string(s.standing.rank) : "-",
        "of " + std::to_string(s.standing.count) + ": lowest " + report::PercentText(s.standing.lowest) + ", median " +
            report::PercentText(s.standing.median) + ", highest " + report::PercentText(s.standing.highest) +
            " (each setting's plays and their opposite mirror each other)",
        ""}});
  // The grid with the chosen setting stands open on the page; the other weeks follow folded away.
  body += GridTable(s, s.chosen->setting.stats_from, s.chosen->opposite);
  std::string others;
  // Stats-from counts from 1, unlike HFA and previous-through, so the loop runs up to and
  // including kStatsFromSettings. The chosen week is left out because its grid is already shown.
  for (int sf = 1; sf <= kStatsFromSettings; ++sf)
    if (sf != s.chosen->setting.stats_from) others += GridTable(s, sf, s.chosen->opposite);
  body += "<details><summary>The other statistics-from weeks</summary>\n" + others + "</details>\n";
  return report::Section("Settings chosen honestly", body);
}

// A season in which no candidate qualified keeps its bar slot and its row, with a note in place of
// the choice, so the years run on without a gap.
std::string WalkSection(const Comparison& c, double break_even) {
  std::vector<report::SeasonRow> slots;
  std::vector<std::string> rows;
  for (const WalkFigures::Season& w : c.walk_forward.seasons) {
    report::SeasonRow s;
    s.label = std::to_string(w.year);
    s.plays = Of(w.record);
    slots.push_back(s);
    rows.push_back(Cell(std::to_string(w.year)) + Cell(w.chosen ? ChoiceText(*w.chosen) : "none qualifies") +
                   Cell(report::RecordText(Of(w.record)), "n") + Cell(Rate(w.record), "n") + report::MoneyCell(w.pl));
  }
  // The total comes ready-made from the walk's figures and is not summed here; the chart's last
  // slot and the table's foot both show it.
  report::SeasonRow total;
  total.label = "All";
  total.plays = Of(c.walk_forward.total);
  // Five cells to match the five headings. The second is blank because the choice may differ from
  // season to season.
  const std::string foot = Cell("All") + Cell("") + Cell(report::RecordText(total.plays), "n") +
                           Cell(Rate(c.walk_forward.total), "n") + report::MoneyCell(c.walk_forward.pl);
  return report::Section(
      "Walk forward",
      "<p>Each test season played with the candidate the same rule chooses on every season before it, from the "
      "first train season on.</p>\n" +
          report::SeasonRateChart(slots, total, break_even, "Walk forward: each test season's win rate") +
          report::Table("Walk forward (won-lost-tied)", {"Season", "Chosen before it", "Record", "Won", "Money"}, rows,
                        foot));
}

}  // namespace

std::string ComparisonPageHtml(const Comparison& c) {
  const Request& q = c.request;
  // The request holds the vig in percent, and BreakEven takes a fraction: 10 becomes 0.1.
  const double break_even = report::BreakEven(q.vig_percent / 100);
  // The program's own plays are expected first in c.ats. With no records at all the pointer is
  // null and the tile is left out.
  const Ats* program = c.ats.empty() ? nullptr : &c.ats.front();
  // A whole vig prints without decimals and any other with one: 10 gives "10 %", 4.5 gives "4.5
  // %".
  std::string body =
      report::SettingsList({{"Seasons", YearsText(q.first, q.last)},
                            {"Train", YearsText(c.train)},
                            {"Test", YearsText(c.test)},
                            {"Vig", Fixed(q.vig_percent, std::floor(q.vig_percent) == q.vig_percent ? 0 : 1) + " %"},
                            {"Threshold", Fixed(q.threshold, 1) + " points"},
                            {"The method", "HFA " + std::to_string(q.setting.hfa) + ", previous-through " +
                                               std::to_string(q.setting.previous_through) + ", stats-from " +
                                               std::to_string(q.setting.stats_from)}});
  std::vector<report::Tile> tiles{{"Games compared", std::to_string(c.games),
                                   "left out: " + std::to_string(c.skipped_no_line) + " without a line, " +
                                       std::to_string(c.skipped_no_data) + " without team data",
                                   ""}};
  if (program) tiles.push_back(report::RecordTile("The program's plays", Of(program->record)));
  tiles.push_back({"Break-even", report::PercentText(break_even), "won, at the vig", ""});
  body += report::Tiles(tiles);
  // The order of this sum is the order of the sections on the page.
  body += AccuracySection(c) + AtsSection(c, break_even) + EdgeSection(c, break_even) + CalibrationSection(c) +
          SelectionSection(c) + WalkSection(c, break_even);
  return report::Document("The method beside the market, " + YearsText(q.first, q.last),
                          "The program's method against the closing line and two of today's raters over the same "
                          "games, with its settings chosen on some seasons and judged on the others.",
                          body);
}

}  // namespace compare
