/*
 * Turns report figures into SVG charts, each returned as an HTML figure with its legend in the
 * caption. The charts share one course: input with nothing to draw ends early in EmptyFigure, then
 * a Frame sets the plot area, linear scales turn values into pixels, and Figure wraps the finished
 * drawing. Later marks cover earlier ones, so the order of the drawing calls matters. Marks carry
 * CSS class names instead of colours, and Key uses the same names for the legend swatches.
 */
#include "report/charts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "report/scale.h"
#include "report/svg.h"
#include "report/text.h"

namespace report {

namespace {

// The drawing area of a chart inside its SVG.
struct Frame {
  // The SVG's size in pixels; the plot's edges below are measured from its top left corner, so
  // bottom is larger than top. The margin around the plot holds the labels.
  int width, height;
  double left, right, top, bottom;
};

// Only css_class is escaped here. The drawing and the caption go in as markup, so callers must
// escape plain text first, as Caption and Key do.
std::string Figure(std::string_view css_class, std::string_view svg, std::string_view caption_html) {
  return "<figure class=\"" + Escape(css_class) + "\">\n" + std::string(svg) + "<figcaption>" +
         std::string(caption_html) + "</figcaption>\n</figure>\n";
}

std::string EmptyFigure(std::string_view caption, std::string_view note) {
  return "<figure class=\"empty\"><figcaption>" + Escape(caption) + "</figcaption><p class=\"note\">" + Escape(note) +
         "</p></figure>\n";
}

// A legend entry: a swatch in the colour of a chart class, then its meaning.
std::string Key(std::string_view css_class, std::string_view meaning) {
  return "<span class=\"key " + Escape(css_class) + "\"></span>" + Escape(meaning) + " ";
}

std::string Caption(std::string_view caption) { return "<b>" + Escape(caption) + "</b> "; }

// Horizontal grid lines with their labels left of the plot.
template <typename Label>
void YAxis(Svg& svg, const Frame& f, const Ticks& ticks, const LinearScale& y, Label label) {
  // The labels end 6 pixels left of the plot, and their baseline is 4 pixels below the grid line
  // so that the figures look centred on it.
  for (double v : ticks.values) {
    svg.Line(f.left, y(v), f.right, y(v), "grid");
    svg.Text(f.left - 6, y(v) + 4, label(v), "tick", "end");
  }
}

std::string PercentTick(double fraction) {
  char text[16];
  std::snprintf(text, sizeof text, "%.0f %%", fraction * 100);
  return text;
}

}  // namespace

// The standard deviation of a fair coin's win rate over that many games, the square root of 0.5 *
// 0.5 / n: 100 games give 0.05. The count must be above 0; the callers here first check that the
// row has a win rate.
double CoinSpread(int decided) { return 0.5 / std::sqrt(static_cast<double>(decided)); }

// Returns the smallest listed step at which neighbouring labels fit. Seven characters need 7 * 7 +
// 6 = 55 pixels, so slots of 40 pixels give step 2, a label every 80 pixels. If no step is wide
// enough, the answer is still 100.
int LabelStride(double slot, std::size_t longest) {
  // A tick label is about 7 pixels a character, with room to breathe.
  const double needed = 7.0 * static_cast<double>(longest) + 6;
  for (const int stride : {1, 2, 5, 10, 20, 50, 100})
    if (stride * slot >= needed) return stride;
  return 100;
}

std::string MoneyChart(const std::vector<MoneyPoint>& points, std::string_view caption, std::string_view period) {
  if (points.empty()) return EmptyFigure(caption, "No " + std::string(period) + " settled yet.");
  const Frame f{760, 300, 76, 744, 16, 262};
  std::vector<double> running;
  // The range starts at 0 on both sides, so the zero line is on the chart even when all weeks won
  // or all lost. It takes in single amounts as well as running sums because bars and line share
  // one axis.
  double sum = 0, lo = 0, hi = 0;
  for (const MoneyPoint& p : points) {
    sum += p.amount;
    running.push_back(sum);
    lo = std::min({lo, p.amount, sum});
    hi = std::max({hi, p.amount, sum});
  }
  const Ticks ticks = NiceTicks(lo, hi, 5, 1);
  const LinearScale y(ticks.lo, ticks.hi, f.bottom, f.top);
  const int n = static_cast<int>(points.size());
  const double slot = (f.right - f.left) / n;

  std::size_t longest = 0;
  for (const MoneyPoint& p : points) longest = std::max(longest, p.label.size());
  const int stride = LabelStride(slot, longest);

  Svg svg(f.width, f.height, caption);
  YAxis(svg, f, ticks, y, MoneyTickText);
  std::vector<Point> line;
  for (int i = 0; i < n; ++i) {
    const double x = SlotCentre(i, n, f.left, f.right);
    const double amount = points[i].amount;
    const double bar = std::min(slot * 0.6, 56.0);
    // The bar starts at the zero line and its height is signed: pixels grow downwards, so a gain
    // passes a negative height and a loss a positive one. Svg::Rect has to accept both.
    svg.Rect(x - bar / 2, y(0), bar, y(amount) - y(0), amount < 0 ? "bar loss" : "bar gain");
    if (i % stride == 0) svg.Text(x, f.bottom + 18, points[i].label, "tick", "middle");
    line.push_back({x, y(running[i])});
  }
  // The zero line over the bars, so a loss and a gain read from one base.
  svg.Line(f.left, y(0), f.right, y(0), "zero");
  // A single point makes no line, so only its dot is drawn.
  if (n > 1) svg.Polyline(line, "running");
  for (int i = 0; i < n; ++i)
    svg.Circle(line[i].x, line[i].y, 4, "dot",
               std::string(period) + " " + points[i].label + ": " + MoneyText(points[i].amount) + ", total " +
                   MoneyText(running[i]));
  const double last_y = line.back().y;
  // The final total stands above its dot, or below it when negative. With several points the text
  // ends near the last dot and runs back into the plot; a lone point has room to its right, so the
  // text starts there.
  svg.Text(std::min(line.back().x + 8, f.right - 2), last_y + (running.back() < 0 ? 16 : -8), MoneyText(running.back()),
           "value", n > 1 ? "end" : "start");
  return Figure("chart money", svg.Finish(),
                Caption(caption) + Key("gain", "the " + std::string(period) + "'s money won") + Key("loss", "lost") +
                    Key("running", "the running total"));
}

std::string RecordChart(const std::vector<LabelledRecord>& records, double break_even, std::string_view caption) {
  if (records.empty()) return EmptyFigure(caption, "No record yet.");
  const int row_height = 42;
  // The height grows with the rows: three records give 40 + 3 * 42 + 24 = 190 pixels, with the
  // plot from 28 to 166.
  const int height = 40 + static_cast<int>(records.size()) * row_height + 24;
  const Frame f{760, height, 200, 570, 28, static_cast<double>(height - 24)};
  const LinearScale x(0, 1, f.left, f.right);

  Svg svg(f.width, f.height, caption);
  for (double v : {0.0, 0.25, 0.5, 0.75, 1.0}) {
    svg.Line(x(v), f.top, x(v), f.bottom, "grid");
    svg.Text(x(v), f.bottom + 16, PercentTick(v), "tick", "middle");
  }
  for (std::size_t i = 0; i < records.size(); ++i) {
    const Record& r = records[i].record;
    const double top = f.top + 8 + static_cast<double>(i) * row_height;
    const double bar = 24;
    svg.Text(f.left - 10, top + 17, records[i].label, "label", "end");
    const auto rate = WinRate(r);
    std::string figures = RecordText(r);
    if (rate) {
      // The two parts fill the whole bar because ties are not in the rate. A record of 9-7-1 has
      // rate 9/16 = 0.5625, so the won part ends at 200 + 370 * 0.5625, about 408, and the lost
      // part runs on to 570.
      svg.Rect(x(0), top, x(*rate) - x(0), bar, "won");
      svg.Rect(x(*rate), top, x(1) - x(*rate), bar, "lost");
      figures += "   " + RateText(r);
    } else {
      // Without a decided game there is no rate to split by, so the full bar is drawn in a class
      // of its own and not as all lost.
      svg.Rect(x(0), top, x(1) - x(0), bar, "none");
      figures += "   no decided game";
    }
    svg.Text(f.right + 12, top + 17, figures, "figure");
  }
  svg.Line(x(break_even), f.top - 4, x(break_even), f.bottom, "break-even");
  svg.Text(x(break_even), f.top - 10, "break-even " + PercentText(break_even), "mark", "middle");
  return Figure("chart record", svg.Finish(),
                Caption(caption) + Key("won", "won") + Key("lost", "lost, of the games decided (ties are no action)") +
                    Key("break-even", "the win rate that breaks even at the vig"));
}

std::string WeeklyChart(const std::vector<WeekFigures>& weeks, bool with_bets, std::string_view caption) {
  if (weeks.empty()) return EmptyFigure(caption, "No week settled yet.");
  const Frame f{760, 260, 56, 744, 16, 222};
  int most = 0;
  // Bets count towards the height only when they are drawn; otherwise a week with many bets would
  // flatten the columns of plays.
  for (const WeekFigures& w : weeks) most = std::max({most, w.plays.Total(), with_bets ? w.bets.Total() : 0});
  // At least 1 is used as the top, so weeks without a play still give a range that can be scaled.
  const Ticks ticks = NiceTicks(0, std::max(most, 1), 4, 1);
  const LinearScale y(ticks.lo, ticks.hi, f.bottom, f.top);
  const int n = static_cast<int>(weeks.size());
  const double slot = (f.right - f.left) / n;
  // Two columns of 0.36 of a slot leave a gap to the next week. With 17 weeks a slot is about 40
  // pixels, so a column is about 14.6 wide with bets and 24.3 without.
  const double column = std::min(with_bets ? slot * 0.36 : slot * 0.6, 28.0);

  Svg svg(f.width, f.height, caption);
  YAxis(svg, f, ticks, y, [](double v) { return std::to_string(static_cast<int>(v)); });
  // Stacks one record upwards from zero, with base counting the games already drawn: 3-4-1 puts
  // won at 0 to 3, lost at 3 to 7 and tied at 7 to 8. Zero counts are skipped so that no empty
  // rectangle is written.
  auto stack = [&](double x, const Record& r, std::string_view kind) {
    double base = 0;
    const std::pair<int, const char*> parts[] = {{r.won, "won"}, {r.lost, "lost"}, {r.tied, "tied"}};
    for (const auto& [count, css] : parts) {
      if (count == 0) continue;
      svg.Rect(x, y(base + count), column, y(base) - y(base + count), std::string(css) + " " + std::string(kind));
      base += count;
    }
  };
  for (int i = 0; i < n; ++i) {
    const double centre = SlotCentre(i, n, f.left, f.right);
    if (with_bets) {
      stack(centre - column - 1, weeks[i].plays, "plays");
      stack(centre + 1, weeks[i].bets, "bets");
    } else {
      stack(centre - column / 2, weeks[i].plays, "plays");
    }
    svg.Text(centre, f.bottom + 18, std::to_string(weeks[i].week), "tick", "middle");
  }
  svg.Line(f.left, y(0), f.right, y(0), "zero");
  std::string legend =
      Caption(caption) + Key("won plays", "plays won") + Key("lost plays", "lost") + Key("tied plays", "tied");
  if (with_bets)
    legend += Key("won bets", "bets won") + Key("lost bets", "lost") + Key("tied bets", "tied") +
              "(plays left, bets right, by week)";
  return Figure("chart weekly", svg.Finish(), legend);
}

std::string MarginScatter(const MethodMargins& method) {
  const std::string caption = method.name + ": predicted against real margin";
  if (method.games.empty()) return EmptyFigure(caption, "No game settled.");
  const Frame f{380, 380, 50, 366, 14, 330};
  // Starting at 1 keeps the range from collapsing when the margins are all 0. The range is
  // symmetric and both axes use the same ticks on a plot 316 pixels square, so equal margins lie
  // on the true diagonal.
  double most = 1;
  for (const Margin& g : method.games) most = std::max({most, std::fabs(g.predicted), std::fabs(g.real)});
  const Ticks ticks = NiceTicks(-most, most, 6, 1);
  const LinearScale x(ticks.lo, ticks.hi, f.left, f.right);
  const LinearScale y(ticks.lo, ticks.hi, f.bottom, f.top);

  Svg svg(f.width, f.height, caption);
  for (double v : ticks.values) {
    svg.Line(x(v), f.top, x(v), f.bottom, "grid");
    svg.Line(f.left, y(v), f.right, y(v), "grid");
    svg.Text(x(v), f.bottom + 16, LineText(v), "tick", "middle");
    svg.Text(f.left - 6, y(v) + 4, LineText(v), "tick", "end");
  }
  svg.Line(x(0), f.top, x(0), f.bottom, "zero");
  svg.Line(f.left, y(0), f.right, y(0), "zero");
  svg.Line(x(ticks.lo), y(ticks.lo), x(ticks.hi), y(ticks.hi), "diagonal");
  // A dot above the diagonal is a game in which the home team did better than predicted, since
  // margins are home minus visitor.
  for (const Margin& g : method.games) svg.Circle(x(g.predicted), y(g.real), 3, "scatter");
  svg.Text(f.right - 4, f.bottom - 6, "predicted", "axis", "end");
  svg.Text(f.left + 6, f.top + 14, "real", "axis");
  char mae[96];
  // The dereference relies on the early return for an empty list above; MeanAbsoluteError must
  // give a value whenever there are games.
  std::snprintf(mae, sizeof mae, "mean absolute error %.1f points over %zu games", *MeanAbsoluteError(method),
                method.games.size());
  return Figure("chart scatter", svg.Finish(),
                Caption(caption) + Escape(mae) + " (margin: home minus visitor; on the " + Key("diagonal", "line") +
                    "the prediction was exact)");
}

std::string SeasonRateChart(const std::vector<SeasonRow>& seasons, const SeasonRow& total, double break_even,
                            std::string_view caption) {
  // The slots point into the caller's seasons and total, so nothing is copied and a slot can later
  // be compared by address with best and worst.
  std::vector<const SeasonRow*> slots;
  for (const SeasonRow& s : seasons) slots.push_back(&s);
  // The total gets a slot only with a decided play and at least one season beside it; it is then
  // the last slot.
  const bool with_total = total.plays.Decided() > 0 && !seasons.empty();
  if (with_total) slots.push_back(&total);
  if (slots.empty()) return EmptyFigure(caption, "No season replayed.");
  // The right gutter holds the names of the two lines across the plot.
  const Frame f{760, 320, 60, 628, 24, 272};

  // Both reference lines are inside the range from the start. Each row with a rate then widens it
  // by its dot and its two-deviation band: 100 decided plays reach from 0.4 to 0.6.
  double lo = std::min(0.5, break_even), hi = std::max(0.5, break_even);
  for (const SeasonRow* s : slots) {
    const auto rate = WinRate(s->plays);
    if (!rate) continue;
    const double spread = 2 * CoinSpread(s->plays.Decided());
    lo = std::min({lo, *rate, 0.5 - spread});
    hi = std::max({hi, *rate, 0.5 + spread});
  }
  // A margin of one point keeps marks off the edge, and the limits stop the requested range at 0 %
  // and 100 %.
  const Ticks ticks = NiceTicks(std::max(0.0, lo - 0.01), std::min(1.0, hi + 0.01), 5, 0.01);
  const LinearScale y(ticks.lo, ticks.hi, f.bottom, f.top);
  const int n = static_cast<int>(slots.size());
  const double slot = (f.right - f.left) / n;
  // Many seasons make narrow slots: then every few seasons are named below
  // the axis, and only the best and the worst season's rate beside its dot
  // (the others are in each dot's title and in the table).
  std::size_t longest = 0;
  for (const SeasonRow& s : seasons) longest = std::max(longest, s.label.size());
  const int stride = LabelStride(slot, longest);
  // Six characters need 48 pixels. The plot is 568 wide, so 11 slots, the total included, still
  // show each rate, and 12 do not.
  const bool every_value = LabelStride(slot, 6) == 1;
  const SeasonRow *best = nullptr, *worst = nullptr;
  for (const SeasonRow& s : seasons) {
    const auto rate = WinRate(s.plays);
    if (!rate) continue;
    // The strict comparisons keep the earlier season on a tie. The total is not a candidate, and
    // with just one rated season best and worst are the same.
    if (!best || *rate > *WinRate(best->plays)) best = &s;
    if (!worst || *rate < *WinRate(worst->plays)) worst = &s;
  }

  Svg svg(f.width, f.height, caption);
  YAxis(svg, f, ticks, y, PercentTick);
  for (int i = 0; i < n; ++i) {
    const SeasonRow& s = *slots[i];
    const double centre = SlotCentre(i, n, f.left, f.right);
    const bool is_total = with_total && i == n - 1;
    if (is_total) svg.Line(centre - slot / 2, f.top, centre - slot / 2, f.bottom, "separator");
    if (is_total || i % stride == 0)
      svg.Text(centre, f.bottom + 18, s.label, is_total ? "tick total" : "tick", "middle");
    const auto rate = WinRate(s.plays);
    if (!rate) {
      // A slot too narrow for the words gets the tables' mark for no rate,
      // so that neighbouring seasons without plays are not written over.
      svg.Text(centre, y(0.5), LabelStride(slot, 8) == 1 ? "no plays" : "-", "tick", "middle");
      continue;
    }
    const double sd = CoinSpread(s.plays.Decided());
    const double width = std::min(slot * 0.56, 44.0);
    // The wider band must go first, or it would cover the narrower one. Each rectangle starts at
    // its higher rate, which is the smaller pixel value, so the heights come out positive.
    svg.Rect(centre - width / 2, y(0.5 + 2 * sd), width, y(0.5 - 2 * sd) - y(0.5 + 2 * sd), "band2");
    svg.Rect(centre - width / 2, y(0.5 + sd), width, y(0.5 - sd) - y(0.5 + sd), "band1");
    svg.Circle(centre, y(*rate), 5, "dot",
               s.label + ": " + RecordText(s.plays) + ", " + RateText(s.plays) + " of " +
                   std::to_string(s.plays.Decided()) + " decided");
    // The rate as the tables give it, without its sign.
    std::string label = RateText(s.plays);
    // Cuts from the space on, so "58.8 %" becomes "58.8". The text must contain a space: without
    // one, erase would throw out_of_range.
    label.erase(label.find(' '));
    // The total's figure goes under its dot, clear of the lines' names.
    if (is_total)
      svg.Text(centre, y(*rate) + 20, label, "value", "middle");
    else if (every_value || &s == best || &s == worst)
      svg.Text(centre + 8, y(*rate) + 4, label + (every_value ? "" : " (" + s.label + ")"), "value");
  }
  svg.Line(f.left, y(0.5), f.right, y(0.5), "coin");
  svg.Line(f.left, y(break_even), f.right, y(break_even), "break-even");
  // Lines less than 12 pixels apart would have overlapping names. One name then moves up and the
  // other down, leaving at least 14 pixels between their baselines when break-even is at or above
  // 50 %.
  const bool apart = std::fabs(y(break_even) - y(0.5)) >= 12;
  svg.Text(f.right + 6, y(break_even) + (apart ? 4 : -2), "break-even " + PercentText(break_even), "mark");
  svg.Text(f.right + 6, y(0.5) + (apart ? 4 : 12), "a fair coin", "axis");
  return Figure("chart seasons", svg.Finish(),
                Caption(caption) + Key("dot", "the plays' win rate") +
                    Key("band1", "a fair coin's rate within one standard deviation") +
                    Key("band2", "within two (over as many decided plays)") + Key("break-even", "break-even") +
                    Key("coin", "50 %"));
}

std::string ReliabilityChart(const std::vector<ReliabilityBin>& bins, std::string_view caption) {
  int most = 0, games = 0;
  for (const ReliabilityBin& b : bins) most = std::max(most, b.games), games += b.games;
  // Testing the sum of games, not the list, also catches bins that are all empty, and it keeps
  // most above 0 for the division below.
  if (games == 0) return EmptyFigure(caption, "No game to score.");
  const Frame f{340, 320, 52, 314, 16, 276};
  const LinearScale x(0, 1, f.left, f.right);
  const LinearScale y(0, 1, f.bottom, f.top);
  Svg svg(f.width, f.height, caption);
  for (double v : {0.0, 0.25, 0.5, 0.75, 1.0}) {
    svg.Line(x(v), f.top, x(v), f.bottom, "grid");
    svg.Line(f.left, y(v), f.right, y(v), "grid");
    svg.Text(x(v), f.bottom + 16, PercentTick(v), "tick", "middle");
    svg.Text(f.left - 6, y(v) + 4, PercentTick(v), "tick", "end");
  }
  svg.Line(x(0), y(0), x(1), y(1), "diagonal");
  for (const ReliabilityBin& b : bins) {
    if (b.games == 0) continue;
    // The square root makes the dot's size follow its games more gently than a plain ratio. The
    // fullest bin gets radius 10, one with a quarter of its games 6.25, and the 2.5 keeps small
    // bins visible.
    const double r = 2.5 + 7.5 * std::sqrt(static_cast<double>(b.games) / most);
    svg.Circle(x(b.predicted), y(b.observed), r, "dot",
               std::to_string(b.games) + " games: predicted " + PercentText(b.predicted) + ", came true " +
                   PercentText(b.observed));
  }
  svg.Text(f.right - 4, f.bottom - 6, "predicted", "axis", "end");
  svg.Text(f.left + 6, f.top + 14, "came true", "axis");
  return Figure("chart reliability", svg.Finish(),
                Caption(caption) + Key("dot", "a bin of games (the larger, the more games)") +
                    Key("diagonal", "where the prediction is as often right as it says") +
                    Escape("(over " + std::to_string(games) + " games)"));
}

}  // namespace report
