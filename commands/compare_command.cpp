/*
 * Turns the words after the command's name into a compare::Request, loads the seasons' facts,
 * hands both to compare::Compare and prints the Comparison that comes back. The JSON and the text
 * are built by two parallel sets of helpers, one helper for a section of the figures, which
 * ComparisonJson and ComparisonText join; a new figure usually needs a place in both. The helpers
 * only round, pad and word what the Comparison holds, apart from the break-even rate. Bad options
 * end with kBadInput before the comparison runs, and what fails during it goes through Guarded.
 */
#include "commands/compare_command.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <ostream>

#include "backtest/season_facts.h"
#include "commands/json_number.h"
#include "commands/option_checks.h"
#include "commands/replay_facts.h"
#include "compare/comparison.h"
#include "compare/page.h"
#include "engine/record.h"
#include "report/figures.h"
#include "report/page_file.h"
#include "report/text.h"

namespace commands {

namespace {

using Json = nlohmann::ordered_json;
using compare::Comparison;

// `places` is the power of ten to keep, not a number of digits: Rounded(0.52381, 1e4) is
// round(5238.1) / 1e4 = 0.5238. Halves go away from zero, as std::round takes them.
double Rounded(double x, double places) { return std::round(x * places) / places; }
// Rounding to the cent hides the binary fractions that adding doubles leaves behind.
double Cents(double dollars) { return Rounded(dollars, 100); }

std::string Fixed(double x, int decimals) { return FixedText(x, decimals); }
std::string Money(double dollars) { return SignedMoneyText(dollars); }

std::string Percent(std::optional<double> rate) { return report::PercentText(rate); }

std::string SideKey(const compare::Choice& c) { return c.opposite ? "opposite" : "program"; }

// Gives for example "H3 P5 S2 opposite", 17 characters, which fits the 22 that the walk-forward
// table keeps for this column.
std::string ShortChoice(const compare::Choice& c) {
  return "H" + std::to_string(c.setting.hfa) + " P" + std::to_string(c.setting.previous_through) + " S" +
         std::to_string(c.setting.stats_from) + (c.opposite ? " opposite" : " program");
}

// --- JSON ---------------------------------------------------------------------

Json RateJson(const backtest::Record& r) {
  // The rate may be absent; null then tells a reader "no rate" apart from a rate of 0.
  const auto rate = r.Rate();
  return rate ? Json(Rounded(*rate, 1e4)) : Json(nullptr);
}

// Callers merge this object into a row with update(). The row is an ordered_json, so the four keys
// are printed after those it already has.
Json RecordJson(const backtest::Record& r) {
  return {{"won", r.won}, {"lost", r.lost}, {"tied", r.tied}, {"rate", RateJson(r)}};
}

// Errors over no game are null.
Json ErrorsJson(const compare::Errors& e) {
  // The test is on the game count, so the three errors become null together; otherwise each keeps
  // three decimals.
  const auto error = [&](double x) { return e.games ? Json(Rounded(x, 1e3)) : Json(nullptr); };
  return {{"games", e.games}, {"mae", error(e.mae)}, {"rmse", error(e.rmse)}, {"bias", error(e.bias)}};
}

// Without a choice the whole object is null, not an object of nulls, so readers have one thing to
// test.
Json ChoiceJson(const std::optional<compare::Choice>& c) {
  if (!c) return nullptr;
  return {{"hfa", c->setting.hfa},
          {"previous_through", c->setting.previous_through},
          {"stats_from", c->setting.stats_from},
          {"side", SideKey(*c)}};
}

// A whole value becomes a JSON integer, so a vig of 10 prints as 10 and not 10.0, while 2.5 stays
// a fraction. The options' ranges, up to 100 and 50, keep the cast well within long long.
Json Number(double x) { return std::floor(x) == x ? Json(static_cast<long long>(x)) : Json(x); }

// Each predictor's error of the margin, overall, train, test and by decade.
Json AccuracyJson(const Comparison& c) {
  // A plain Json starts as null; Json::array() makes an empty result print as a list.
  Json accuracy = Json::array();
  for (const compare::Accuracy& a : c.accuracy) {
    Json row = {{"predictor", compare::PredictorKey(a.predictor)}};
    // The totals go straight into the row, but train, test and the decades are nested: they have
    // the same keys, and update() would overwrite the totals with them.
    row.update(ErrorsJson(a.total));
    row["train"] = ErrorsJson(a.train);
    row["test"] = ErrorsJson(a.test);
    Json decades = Json::array();
    for (const compare::DecadeErrors& d : a.by_decade) {
      Json dj = {{"decade", d.decade}};
      dj.update(ErrorsJson(d.errors));
      decades.push_back(dj);
    }
    row["by_decade"] = decades;
    accuracy.push_back(row);
  }
  return accuracy;
}

// Each predictor's cover probabilities: scores and reliability bins.
Json CalibrationJson(const Comparison& c) {
  Json calibration = Json::array();
  for (const compare::Calibration& k : c.calibration) {
    Json bins = Json::array();
    // An empty bin stays in the list with 0 games and null shares, so the bins keep their
    // positions for every predictor. Its edges are kept to one decimal, the probabilities to four.
    for (const compare::Bin& b : k.bins)
      bins.push_back({{"from", Rounded(b.from, 10)},
                      {"to", Rounded(b.to, 10)},
                      {"games", b.games},
                      {"predicted", b.games ? Json(Rounded(b.predicted, 1e4)) : Json(nullptr)},
                      {"covered", b.games ? Json(Rounded(b.covered, 1e4)) : Json(nullptr)}});
    calibration.push_back({{"predictor", compare::PredictorKey(k.predictor)},
                           {"sigma", Rounded(k.sigma, 1e3)},
                           {"games", k.games},
                           {"brier", Rounded(k.brier, 1e4)},
                           {"log_loss", Rounded(k.log_loss, 1e4)},
                           {"bins", bins}});
  }
  return calibration;
}

// The settings chosen on the train seasons, the test's verdict and the grid.
Json SelectionJson(const Comparison& c) {
  const compare::SelectionFigures& s = c.selection;
  Json grid = Json::array();
  // The index links the two: GridSetting(i) is the setting whose train record stands at
  // train_grid[i].
  for (int i = 0; i < compare::kGridSize; ++i) {
    const compare::MethodSetting m = compare::GridSetting(i);
    Json g = {{"hfa", m.hfa}, {"previous_through", m.previous_through}, {"stats_from", m.stats_from}};
    g.update(RecordJson(s.train_grid[static_cast<std::size_t>(i)]));
    grid.push_back(g);
  }
  // Without a choice, train and test are null along with it. The spread of the candidates' rates
  // depends on its own count instead, and a rank of 0 is written as null.
  return {{"chosen", ChoiceJson(s.chosen)},
          {"train", s.chosen ? RecordJson(s.train) : Json(nullptr)},
          {"test", s.chosen ? RecordJson(s.test) : Json(nullptr)},
          {"candidates",
           {{"count", s.standing.count},
            {"lowest", s.standing.count ? Json(Rounded(s.standing.lowest, 1e4)) : Json(nullptr)},
            {"median", s.standing.count ? Json(Rounded(s.standing.median, 1e4)) : Json(nullptr)},
            {"highest", s.standing.count ? Json(Rounded(s.standing.highest, 1e4)) : Json(nullptr)},
            {"chosen_rank", s.standing.rank ? Json(s.standing.rank) : Json(nullptr)}}},
          {"train_grid", grid}};
}

// Each test season with the candidate chosen on the seasons before it.
Json WalkForwardJson(const Comparison& c) {
  Json walk = Json::array();
  for (const auto& w : c.walk_forward.seasons) {
    // A season for which no candidate was chosen still gets its row, with "chosen" null.
    Json row = {{"season", w.year}, {"chosen", ChoiceJson(w.chosen)}};
    row.update(RecordJson(w.record));
    row["pl"] = Cents(w.pl);
    walk.push_back(row);
  }
  // The total is taken from the comparison and not added up from the rows, whose money is already
  // rounded.
  Json total = RecordJson(c.walk_forward.total);
  total["pl"] = Cents(c.walk_forward.pl);
  return {{"seasons", walk}, {"total", total}};
}

Json ComparisonJson(const Comparison& c) {
  const compare::Request& q = c.request;
  Json j;
  j["settings"] = {{"seasons", compare::YearsText(q.first, q.last)},
                   {"train", compare::YearsText(c.train)},
                   {"test", compare::YearsText(c.test)},
                   {"vig", Number(q.vig_percent)},
                   {"threshold", Number(q.threshold)},
                   {"hfa", q.setting.hfa},
                   {"previous_through", q.setting.previous_through},
                   {"stats_from", q.setting.stats_from}};
  j["games"] = c.games;
  j["skipped"] = {{"no_line", c.skipped_no_line}, {"no_data", c.skipped_no_data}};

  j["accuracy"] = AccuracyJson(c);

  // One pass fills two flat lists: a row per player in `ats`, and kEdges rows per player in
  // `edges`, told apart there by the predictor and edge keys.
  Json ats = Json::array(), edges = Json::array();
  for (const compare::Ats& a : c.ats) {
    Json row = {{"predictor", compare::PlayerKey(a.player)}};
    row.update(RecordJson(a.record));
    row["pl"] = Cents(a.pl);
    row["band"] = {{"low", Rounded(a.band.low, 1e4)}, {"high", Rounded(a.band.high, 1e4)}};
    ats.push_back(row);
    for (int e = 0; e < compare::kEdges; ++e) {
      Json ej = {{"predictor", compare::PlayerKey(a.player)}, {"edge", compare::EdgeLabel(e)}};
      ej.update(RecordJson(a.by_edge[static_cast<std::size_t>(e)]));
      edges.push_back(ej);
    }
  }
  j["ats"] = ats;
  j["by_edge"] = edges;

  j["calibration"] = CalibrationJson(c);
  j["selection"] = SelectionJson(c);
  j["walk_forward"] = WalkForwardJson(c);
  return j;
}

// --- text ---------------------------------------------------------------------

std::string Row(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Formats one table row or cell. The buffer holds 511 characters and vsnprintf cuts what is
// longer, so long sentences are joined as strings instead. A std::string must be passed as its
// c_str(); the format attribute above lets the compiler check the arguments against the format.
std::string Row(const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  return text;
}

// The widths add up to 13 + 1 + 6 = 20, the width the by-edge headings are padded to; change them
// together.
std::string Cell(const backtest::Record& r) {
  return Row("%-13s %6s", engine::RecordText(r).c_str(), report::RateText(r).c_str());
}

// The heading: the seasons, the train and test split, the games compared.
std::string HeadingText(const Comparison& c) {
  const compare::Request& q = c.request;
  std::string out;
  out += "The method beside the closing line and two raters, seasons " + compare::YearsText(q.first, q.last) + "\n";
  out += "  train " + compare::YearsText(c.train) + ", test " + compare::YearsText(c.test) +
         "; the method at home-field advantage " + std::to_string(q.setting.hfa) + ", previous season through week " +
         std::to_string(q.setting.previous_through) + ", statistics from week " + std::to_string(q.setting.stats_from) +
         "\n";
  out += "  " + std::to_string(c.games) + " games compared (every game with a closing line the method predicts; " +
         "left out: " + std::to_string(c.skipped_no_line) + " without a line, " + std::to_string(c.skipped_no_data) +
         " without team data)\n";
  return out;
}

// Each predictor's error of the margin, overall and by decade.
std::string AccuracyText(const Comparison& c) {
  std::string out;
  out += "\nAccuracy: predicted minus real home margin, points\n";
  out +=
      Row("  %-14s %6s %7s %7s %7s  %9s %9s\n", "predictor", "games", "MAE", "RMSE", "bias", "train MAE", "test MAE");
  // An error over no game is none, not 0.
  const auto error = [](const compare::Errors& e, double x, bool sign = false) {
    // With `sign`, 0 or more gets a plus and a negative value brings its own minus: 0.25 prints as
    // +0.250. For the bias a plus means the home team was predicted too high, since the error is
    // predicted minus real.
    return e.games ? (sign && x >= 0 ? "+" : "") + Fixed(x, 3) : std::string("-");
  };
  for (const compare::Accuracy& a : c.accuracy)
    out += Row("  %-14s %6d %7s %7s %7s  %9s %9s\n", compare::PredictorName(a.predictor), a.total.games,
               error(a.total, a.total.mae).c_str(), error(a.total, a.total.rmse).c_str(),
               error(a.total, a.total.bias, true).c_str(), error(a.train, a.train.mae).c_str(),
               error(a.test, a.test.mae).c_str());
  // The decade headings are taken from the first predictor, so there must be one. The rows beneath
  // line up only while all predictors list the same decades in the same order.
  if (!c.accuracy.empty()) {
    out += "\n  MAE by decade  ";
    for (const auto& d : c.accuracy.front().by_decade) out += Row(" %7s", d.decade.c_str());
    out += "\n";
    for (const compare::Accuracy& a : c.accuracy) {
      out += Row("  %-14s", compare::PredictorName(a.predictor));
      for (const auto& d : a.by_decade) out += Row(" %7s", error(d.errors, d.errors.mae).c_str());
      out += "\n";
    }
  }
  return out;
}

// Each player's record against the spread, overall and by edge.
std::string AtsText(const Comparison& c) {
  const compare::Request& q = c.request;
  // The request holds the vig in percent, BreakEven takes a fraction. At 10 percent a play risks
  // 110 to win 100, so it breaks even at 110 / 210 = 52.4 %.
  const double break_even = report::BreakEven(q.vig_percent / 100);
  std::string out;
  // A whole vig is printed without decimals (10), another with one (7.5).
  out += "\nAgainst the spread: $" + std::to_string(q.stake) + " on each play at a " +
         Fixed(q.vig_percent, std::floor(q.vig_percent) == q.vig_percent ? 0 : 1) + " % vig, break-even " +
         Percent(break_even) + "\n";
  out +=
      "  The program's play goes to the side both methods expect to fall short of the line; the methods\n"
      "  followed play the side both favour by " +
      Fixed(q.threshold, 1) + " points or more, Elo and least squares the side each favours by as much.\n";
  out += Row("  %-22s %-13s %6s  %-15s %12s\n", "plays", "won-lost-tied", "rate", "fair coin 2 sd", "P/L");
  for (const compare::Ats& a : c.ats)
    out += Row("  %-22s %s  %5.1f-%4.1f %% %12s\n", compare::PlayerName(a.player), Cell(a.record).c_str(),
               a.band.low * 100, a.band.high * 100, Money(a.pl).c_str());

  out += "\nBy edge: points between the prediction and the line (the method: the nearer of its two margins)\n";
  out += Row("  %-22s", "plays");
  for (int e = 0; e < compare::kEdges; ++e) out += Row("  %-20s", compare::EdgeLabel(e));
  out += "\n";
  for (const compare::Ats& a : c.ats) {
    out += Row("  %-22s", compare::PlayerName(a.player));
    for (const auto& r : a.by_edge) out += "  " + Cell(r);
    out += "\n";
  }
  return out;
}

// Each predictor's cover probabilities: scores and reliability bins.
std::string CalibrationText(const Comparison& c) {
  std::string out;
  // Predicted plus line is the home team's margin beyond the line. Predicted to win by 7 at a line
  // of -3 it has 4 points to spare and a probability above one half; predicted to win by 1 it is 2
  // short and below one half.
  out += "\nCalibration: the home team's cover probability Phi((predicted + line) / sigma), sigma " +
         Fixed(c.sigma, 3) + " from the train seasons;\n  scored over the test seasons' games that were not a push\n";
  out += Row("  %-14s %6s %7s %9s\n", "predictor", "games", "Brier", "log loss");
  // The yardstick for the rows that follow: saying 0.5 for every game scores (1 - 0.5)^2 = 0.25
  // whichever side covers, and a log loss of -ln 0.5 = ln 2, about 0.6931. Lower figures are
  // better.
  out += Row("  %-14s %6s %7.4f %9.4f\n", "knowing nothing", "", 0.25, std::log(2.0));
  for (const compare::Calibration& k : c.calibration)
    out += k.games ? Row("  %-14s %6d %7.4f %9.4f\n", compare::PredictorName(k.predictor), k.games, k.brier, k.log_loss)
                   : Row("  %-14s %6d %7s %9s\n", compare::PredictorName(k.predictor), 0, "-", "-");
  out += "\n  reliability by bin of the cover probability: games, mean probability, share covered\n";
  out += Row("  %-9s", "bin");
  for (const compare::Calibration& k : c.calibration) out += Row(" %-18s", compare::PredictorName(k.predictor));
  out += "\n";
  // Bins run down and predictors across, so the first predictor's bins give the rows and their
  // edges for all. This needs at least one predictor, and as many bins in each of the others.
  for (std::size_t b = 0; b < c.calibration.front().bins.size(); ++b) {
    const compare::Bin& bin = c.calibration.front().bins[b];
    out += Row("  %-9s", (Fixed(bin.from, 1) + "-" + Fixed(bin.to, 1)).c_str());
    for (const compare::Calibration& k : c.calibration) {
      const compare::Bin& x = k.bins[b];
      // Both forms are 19 characters wide, 1 + 5 + 1 + 5 + 1 + 5 + 1 and 1 + 18, so an empty bin
      // does not shift the columns to its right.
      out += x.games ? Row(" %5d %5.3f %5.3f ", x.games, x.predicted, x.covered) : Row(" %-18s", "    -");
    }
    out += "\n";
  }
  return out;
}

// The settings the rule chooses on the train seasons, judged on the test ones.
std::string SelectionText(const Comparison& c) {
  std::string out;
  const compare::SelectionFigures& s = c.selection;
  // The ranges are spelled out in this sentence while the counts come from constants, so a change
  // to the grid must be made here too. The ranges as written give 7 x 9 x 6 = 378 settings, and
  // 756 candidates with both sides.
  out += "\nSettings chosen honestly: " + std::to_string(compare::kGridSize) +
         " settings (HFA 0-6 x previous-through " +
         "0-8 x stats-from 1-6), each as the\n  program's plays and as their opposite (" +
         std::to_string(compare::kCandidates) +
         " candidates), replayed on the train seasons; the highest rate\n"
         "  among those with at least " +
         std::to_string(compare::kLeastDecided) + " decided plays\n";
  // With no candidate chosen there is nothing to judge, so the train, test and ranking lines are
  // left out.
  if (!s.chosen) {
    out += "  no candidate has " + std::to_string(compare::kLeastDecided) + " decided plays on the train seasons\n";
  } else {
    out += "  chosen: " + compare::ChoiceText(*s.chosen) + "\n";
    out += "  train " + Cell(s.train) + "    test " + Cell(s.test) + "\n";
    // The mirror in numbers: a setting that goes 30-20 has 60 %, its opposite goes 20-30 and has
    // 40 %. Such pairs pull the median towards 50 % whatever the method is worth, so the chosen
    // one's rank says more than the median does.
    if (s.standing.count)
      out += "  the test rates of all " + std::to_string(s.standing.count) + " candidates: lowest " +
             Percent(s.standing.lowest) + ", median " + Percent(s.standing.median) + ", highest " +
             Percent(s.standing.highest) + "; the chosen one ranks " + std::to_string(s.standing.rank) + "\n" +
             "  (each setting's plays and their opposite mirror each other about 50 %)\n";
  }
  return out;
}

// Each test season played with the candidate chosen on the seasons before it.
std::string WalkForwardText(const Comparison& c) {
  std::string out;
  out += "\nWalk forward: each test season played with the candidate the rule chooses on every season before it\n";
  out += Row("  %-6s %-22s %-13s %6s %12s\n", "season", "chosen", "won-lost-tied", "rate", "P/L");
  // The temporary strings behind c_str() live until the end of the whole expression, which covers
  // the call of Row. A pointer stored in a variable beforehand would dangle.
  for (const auto& w : c.walk_forward.seasons)
    out += Row("  %-6d %-22s %s %12s\n", w.year, w.chosen ? ShortChoice(*w.chosen).c_str() : "none qualifies",
               Cell(w.record).c_str(), Money(w.pl).c_str());
  out +=
      Row("  %-6s %-22s %s %12s\n", "total", "", Cell(c.walk_forward.total).c_str(), Money(c.walk_forward.pl).c_str());
  return out;
}

// `text` with no line ending in blanks (the columns are padded).
std::string WithoutTrailingBlanks(const std::string& out) {
  std::string trimmed;
  // The text must end in a newline, as each section does: without one `end` would be npos, and end
  // + 1 would wrap to 0 and start again from the top.
  for (std::size_t start = 0; start < out.size();) {
    const std::size_t end = out.find('\n', start);
    std::string line = out.substr(start, end - start);
    // For a line of blanks only, or an empty one, find_last_not_of gives npos; npos + 1 is 0, so
    // the whole line is erased and just its newline remains.
    line.erase(line.find_last_not_of(' ') + 1);
    trimmed += line + "\n";
    start = end + 1;
  }
  return trimmed;
}

std::string ComparisonText(const Comparison& c) {
  // Trimming happens once, over the joined sections, so each of them can pad its last column
  // freely.
  return WithoutTrailingBlanks(HeadingText(c) + AccuracyText(c) + AtsText(c) + CalibrationText(c) + SelectionText(c) +
                               WalkForwardText(c));
}

}  // namespace

// The checks run in a fixed order: options, facts, seasons, train range, page name. The train
// range is measured against q.first and q.last, which --seasons may just have changed, so it has
// to come after them. The hooks have no name because this command uses none of them.
int Compare(const std::vector<std::string>& args, const Io& io, const ToolHooks&) {
  compare::Request q;
  // The first season the program carries is the raters' warm-up, and the
  // method has no previous season for it: it is never compared.
  const backtest::SeasonRange carried = backtest::CarriedSeasons();
  // With facts from 1985 on, the comparison can start at 1986.
  const int first_compared = carried.first + 1;
  q.first = first_compared;
  q.last = carried.last;
  std::string seasons, train, format = "text", html;
  const std::string span = compare::YearsText(first_compared, carried.last);
  Options options{
      "Compares the program's method with the closing line and two of today's raters over the real "
      "seasons, and chooses its settings on some seasons to judge them on the others.",
      "compare"};
  options.Add("--seasons", seasons, "the compared seasons FIRST-LAST (default " + span + ")").TypeName("FIRST-LAST");
  options
      .Add("--train", train,
           "the seasons the settings are chosen on (default 1986-1994, or the first nine compared); the rest are "
           "the test")
      .TypeName("FIRST-LAST");
  options.Add("--vig", q.vig_percent, "the vig in percent, 0-100 (default 10)").TypeName("PCT").Check(NumberIn(0, 100));
  options.Add("--threshold", q.threshold, "points a predictor must differ from the line by to play (default 3)")
      .TypeName("T")
      .Check(NumberIn(0, 50));
  AddMethodSettings(options, q.setting.hfa, q.setting.previous_through, q.setting.stats_from);
  options.Add("--format", format, "text or json (default text)").TypeName("text|json").OneOf({"text", "json"});
  options.Add("--html", html, "also draw the figures as one self-contained page in FILE").TypeName("FILE");
  // A result of 0 or more is an exit code to end with, as after --help; a negative one means go
  // on. Checking for the facts only afterwards keeps --help working without them.
  if (const int done = options.Parse(args, io); done >= 0) return done;
  // A single carried season would be used up as the warm-up and leave none to compare, so it
  // counts as no facts.
  if (carried.Empty() || carried.first == carried.last) return FactsNotFound("compare", io);

  // ParseSeasons fills q.first and q.last, so it must stand before the tests that read them. When
  // the option is not given, the defaults set above remain.
  if (!seasons.empty() &&
      (!ParseSeasons(seasons, q.first, q.last) || q.first < first_compared || q.last > carried.last)) {
    io.err << "zantrel: compare: --seasons: expected FIRST-LAST within " << span << " (" << carried.first
           << " is the raters' warm-up), got '" << seasons << "'\n";
    return kBadInput;
  }
  // For example, comparing 1990-2000 trains on 1990-1994. Comparing 1995-2010 would give
  // 1995-1994, an empty range, so the first nine are taken, 1995-2003. Comparing 2010-2012 stops
  // at its last season and trains on 2010-2012.
  if (train.empty()) {
    // 1986-1994 where the compared seasons hold them, else their first nine.
    q.train_first = std::max(q.first, 1986);
    q.train_last = std::min(q.last, 1994);
    // The comma puts both assignments under this one if.
    if (q.train_first > q.train_last) q.train_first = q.first, q.train_last = std::min(q.last, q.first + 8);
  } else if (!ParseSeasons(train, q.train_first, q.train_last) || q.train_first < q.first || q.train_last > q.last) {
    io.err << "zantrel: compare: --train: expected FIRST-LAST within the compared seasons "
           << compare::YearsText(q.first, q.last) << ", got '" << train << "'\n";
    return kBadInput;
  }
  // Checked before the replay, so that a wrong name is refused at once and no file is written.
  if (!html.empty() && !report::IsPageName(html)) {
    io.err << "zantrel: compare: --html: the page's name must end in .html or .htm, got '" << html << "'\n";
    return kBadInput;
  }

  return Guarded(io, [&] {
    try {
      std::vector<backtest::SeasonFacts> facts;
      // Loading starts at the first carried season even when the comparison starts later, because
      // Compare is told that facts[0] is carried.first. For --seasons 2000-2005 with facts from
      // 1985 that makes 21 seasons; those after q.last are not loaded.
      for (int year = carried.first; year <= q.last; ++year) facts.push_back(backtest::BundledSeason(year));
      const Comparison c = compare::Compare(facts, carried.first, q);
      // The page is written before anything is printed: if that fails, the command ends with
      // kFailed and a message, and standard output stays empty.
      if (!html.empty()) {
        std::string error;
        if (!report::WritePage(html, compare::ComparisonPageHtml(c), error))
          throw Failure{kFailed, "compare: --html: " + error};
      }
      if (format == "json")
        io.out << ComparisonJson(c).dump(2) << "\n";
      else
        io.out << ComparisonText(c);
      return kDone;
    } catch (const backtest::FactsError& e) {
      // FactsFailure is given the command's name here, since Guarded does not know which command
      // it runs.
      throw FactsFailure("compare", e);
    }
  });
}

}  // namespace commands
