/*
 * Replays one or several seasons against the spread and reports the figures as text, JSON or an
 * HTML page. Backtest parses the options into a Request, settles which seasons are meant, and
 * hands it to ReplaySeason or ReplaySeasons. These load the facts, run backtest::Replay on them,
 * write the page if one is asked for, and then print. The JSON and text builders between them read
 * finished results and change nothing, so the same figures feed each output. Bad facts and
 * unwritable pages travel as exceptions to the Guarded call at the end.
 */
#include "commands/backtest_command.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ostream>

#include "backtest/backtest.h"
#include "commands/json_number.h"
#include "commands/option_checks.h"
#include "commands/replay_facts.h"
#include "engine/outcome.h"
#include "engine/side.h"
#include "report/from_backtest.h"
#include "report/page_file.h"
#include "report/pages.h"
#include "report/text.h"

namespace commands {

namespace {

using Json = nlohmann::ordered_json;

// What the options ask for: the seasons, the settings, the output.
struct Request {
  backtest::Settings settings;
  int first = 0, last = 0;  ///< the seasons of --season or --seasons; 0: the screens' season
  // Set after parsing, when --seasons has been read and checked; it decides between the two replay
  // functions.
  bool several = false;     ///< --seasons: rows and a total
  std::string format = "text";
  // Matters for several seasons; a single season lists its games whatever this says.
  bool games = false;
  // Empty means no page is drawn.
  std::string html;
};

// A game that was not skipped gives an empty text, so callers test for kNone first and print null
// or a full row instead.
std::string SkipText(backtest::Skip skip) {
  return skip == backtest::Skip::kNoLine ? "no line" : skip == backtest::Skip::kNoData ? "no data" : "";
}

// Money to the cent and figures of one decimal or more, as numbers.
double Cents(double dollars) { return std::round(dollars * 100) / 100; }
double Rounded(double x, double places) { return std::round(x * places) / places; }

std::string Fixed(double x, int decimals) { return FixedText(x, decimals); }
std::string Money(double dollars) { return SignedMoneyText(dollars); }

// A whole percentage drops its decimals: 10 gives "10 %", while 4.5 gives "4.5 %".
std::string PercentOf(double pct) { return (std::floor(pct) == pct ? Fixed(pct, 0) : Fixed(pct, 1)) + " %"; }

/// Notes a reader needs beside the figures.
std::vector<std::string> Notes(const backtest::SeasonResult& r) {
  std::vector<std::string> notes;
  // Text and JSON both take their notes from here, so the wording stays the same in each. With a
  // previous season the list is empty.
  if (!r.previous_season)
    notes.push_back("no previous season in the facts of " + std::to_string(r.settings.season) +
                    ": it is never included");
  return notes;
}

// --- JSON ---------------------------------------------------------------------

Json RecordJson(const backtest::Record& r) {
  // The library turns a brace list of pairs that begin with a string into an object, and
  // ordered_json keeps the keys in the order written.
  Json j{{"won", r.won}, {"lost", r.lost}, {"tied", r.tied}};
  const auto rate = r.Rate();
  // A record without a rate gives null, which a reader can tell from a true rate of 0.
  j["rate"] = rate ? Json(Rounded(*rate, 1e6)) : Json(nullptr);
  return j;
}

Json BetsJson(const backtest::Bets& b) {
  return {{"count", b.count}, {"pl", Cents(b.pl)}, {"roi", Rounded(b.roi, 1e6)}};
}

// Takes plain numbers because a season and a total both pass their errors through it.
Json ErrorJson(double py, double sa, int games) {
  return {{"points_yard", Rounded(py, 1e4)}, {"sum_averages", Rounded(sa, 1e4)}, {"games", games}};
}

Json SettingsJson(const backtest::Settings& s) {
  // The library writes a whole double as 10.0, so a whole vig is stored as an int and appears as
  // 10; 4.5 stays a double. The option's 0-100 range keeps the cast within an int.
  Json vig = std::floor(s.vig_percent) == s.vig_percent ? Json(static_cast<int>(s.vig_percent)) : Json(s.vig_percent);
  return {{"season", s.season},         {"hfa", s.hfa}, {"previous_through", s.previous_through},
          {"stats_from", s.stats_from}, {"vig", vig},   {"stake", s.stake}};
}

Json GameJson(const backtest::SeasonResult& r, const backtest::GameResult& g) {
  // A skipped game has no predicted margins to show. Both become null and "skipped" carries the
  // reason; for a predicted game it is the other way round.
  const bool predicted = g.skip == backtest::Skip::kNone;
  Json j{{"week", g.week},
         {"visitor", r.league.Key(g.visitor)},
         {"home", r.league.Key(g.home)},
         {"home_line", g.home_line ? Json(*g.home_line) : Json(nullptr)},
         {"hfa", g.hfa},
         {"play", engine::SideText(g.play)},
         {"visitor_score", g.visitor_score},
         {"home_score", g.home_score},
         {"result", engine::OutcomeText(g.result)},
         {"play_code", g.play_code},
         {"points_yard_margin", predicted ? Json(g.py_margin) : Json(nullptr)},
         {"sum_averages_margin", predicted ? Json(g.sa_margin) : Json(nullptr)},
         {"real_margin", g.RealMargin()},
         {"skipped", predicted ? Json(nullptr) : Json(SkipText(g.skip))},
         {"previous_included", g.previous_included},
         {"wp_visitor", g.wp_visitor},
         {"wp_home", g.wp_home},
         {"money", Cents(g.money)}};
  return j;
}

Json SeasonJson(const backtest::SeasonResult& r, bool games) {
  Json j{{"settings", SettingsJson(r.settings)},
         {"teams", r.league.size()},
         {"previous_season", r.previous_season},
         {"regular_weeks", r.regular_weeks},
         {"plays", RecordJson(r.plays)},
         {"inverse", RecordJson(r.inverse)},
         {"home", RecordJson(r.home)},
         {"favourite", RecordJson(r.favourite)},
         {"bets", BetsJson(r.bets)},
         {"mean_absolute_error", ErrorJson(r.py_error, r.sa_error, r.predicted)},
         {"skipped", {{"no_line", r.skipped_no_line}, {"no_data", r.skipped_no_data}}},
         {"notes", Notes(r)}};
  // Started as an array on purpose: a default Json is null, and a season without weeks would then
  // print null instead of [].
  Json weeks = Json::array();
  for (const auto& w : r.weeks)
    weeks.push_back({{"week", w.week}, {"plays", RecordJson(w.plays)}, {"pl", Cents(w.pl)}});
  j["weeks"] = weeks;
  // Without the games the key is left out altogether, not written as an empty list.
  if (games) {
    Json list = Json::array();
    for (const auto& g : r.games) list.push_back(GameJson(r, g));
    j["games"] = list;
  }
  return j;
}

// Uses the same keys as SeasonJson for the shared figures, so a reader can treat a season and the
// total alike. Change a name in both places.
Json TotalJson(const backtest::Totals& t) {
  return {{"plays", RecordJson(t.plays)},
          {"inverse", RecordJson(t.inverse)},
          {"home", RecordJson(t.home)},
          {"favourite", RecordJson(t.favourite)},
          {"bets", BetsJson(t.bets)},
          {"mean_absolute_error", ErrorJson(t.py_error, t.sa_error, t.predicted)},
          {"skipped", {{"no_line", t.skipped_no_line}, {"no_data", t.skipped_no_data}}}};
}

// --- text ---------------------------------------------------------------------

std::string SettingsText(const backtest::Settings& s) {
  // 0 or less reads "never", 1 reads "in week 1", and 4 reads "in weeks 1-4".
  std::string previous = s.previous_through <= 0   ? "never"
                         : s.previous_through == 1 ? "in week 1"
                                                   : "in weeks 1-" + std::to_string(s.previous_through);
  return "home-field advantage " + std::to_string(s.hfa) + " (0 at the neutral site), previous season " + previous +
         ", statistics entered from week " + std::to_string(s.stats_from) + ", vig " + PercentOf(s.vig_percent) +
         ", a bet of $" + std::to_string(s.stake) + " on each play";
}

std::string RecordRow(const char* label, const backtest::Record& r) {
  char row[96];
  // The row normally takes 47 characters. snprintf cuts anything beyond the buffer instead of
  // overrunning it, but a cut row would also lose its line break.
  std::snprintf(row, sizeof row, "  %-18s %4d %5d %5d  %7s\n", label, r.won, r.lost, r.tied,
                report::RateText(r).c_str());
  return row;
}

std::string SkippedText(int no_line, int no_data) {
  if (no_line + no_data == 0) return "none";
  return std::to_string(no_line + no_data) + " games (no line " + std::to_string(no_line) + ", no data " +
         std::to_string(no_data) + ")";
}

// The play rule beside the records of the plays and their opposite.
std::string PlayRuleLines() {
  return std::string("  plays: ") + report::kPlayRule + "\n  opposite plays: " + report::kOppositeRule + "\n";
}

template <typename Figures>
std::string FiguresText(const Figures& f, double break_even, double staked) {
  // The headings end in columns 25, 31, 37 and 46, where RecordRow ends its numbers. A change to
  // that format must be made here too.
  std::string out = "                      won  lost  tied     rate\n";
  out += RecordRow("plays", f.plays);
  out += RecordRow("opposite plays", f.inverse);
  out += RecordRow("always home", f.home);
  out += RecordRow("always favourite", f.favourite);
  char row[96];
  std::snprintf(row, sizeof row, "  %-36s %7s\n", "break-even at the vig", report::PercentText(break_even).c_str());
  out += row + PlayRuleLines() + "\n";
  // The money text begins with a sign, which suits a profit or loss but not a stake, so substr(1)
  // drops the first character.
  out += "  bets " + std::to_string(f.bets.count) + ", P/L " + Money(f.bets.pl) + ", return " +
         report::PercentText(f.bets.roi) + " of " + Money(staked).substr(1) + " staked\n";
  out += "  mean absolute error of the predicted margin: Points/Yard " + Fixed(f.py_error, 1) + ", Sum/Averages " +
         Fixed(f.sa_error, 1) + " (" + std::to_string(f.predicted) + " games)\n";
  out += "  skipped: " + SkippedText(f.skipped_no_line, f.skipped_no_data) + "\n";
  return out;
}

std::string GamesText(const backtest::SeasonResult& r) {
  // The team columns are 8 wide, wider only in a season with a longer key.
  int width = 8;
  for (const auto& t : r.league.teams()) width = std::max(width, static_cast<int>(t.key.size()));
  // The extra spaces each team heading needs. A longest key of ten letters gives width 10 and pad
  // 2; since width starts at 8, pad is never negative and the casts to size_t hold.
  const int pad = width - 8;
  std::string out = "\n  week  visitor   " + std::string(static_cast<std::size_t>(pad), ' ') + "home       " +
                    std::string(static_cast<std::size_t>(pad), ' ') +
                    "line  hfa  Pts/Yd  Sum/Av  real  play     score  result\n";
  for (const auto& g : r.games) {
    char row[200];
    const std::string line = g.home_line ? report::LineText(*g.home_line) : "-";
    const std::string score = std::to_string(g.visitor_score) + "-" + std::to_string(g.home_score);
    // A skipped game has no margins or play to print, so its row stops after the home-field
    // advantage and gives the reason.
    if (g.skip != backtest::Skip::kNone) {
      std::snprintf(row, sizeof row, "  %4d  %-*s  %-*s %6s  %3d  skipped: %s\n", g.week, width,
                    r.league.Key(g.visitor).c_str(), width, r.league.Key(g.home).c_str(), line.c_str(), g.hfa,
                    SkipText(g.skip).c_str());
    } else {
      // The temporary strings behind the c_str() calls live until the whole call ends. Keeping
      // such a pointer in a variable beforehand would leave it dangling. The result stays blank
      // when the method made no play.
      std::snprintf(row, sizeof row, "  %4d  %-*s  %-*s %6s  %3d  %6s  %6s  %4d  %-7s  %5s  %s\n", g.week, width,
                    r.league.Key(g.visitor).c_str(), width, r.league.Key(g.home).c_str(), line.c_str(), g.hfa,
                    report::LineText(g.py_margin).c_str(), report::LineText(g.sa_margin).c_str(), g.RealMargin(),
                    engine::SideText(g.play), score.c_str(),
                    g.play == backtest::Side::kNone ? "" : engine::OutcomeText(g.result));
    }
    out += row;
  }
  return out;
}

// The setting is in percent and report::BreakEven takes a fraction, so 10 is passed as 0.1.
double BreakEven(const backtest::Settings& s) { return report::BreakEven(s.vig_percent / 100); }

std::string SeasonText(const backtest::SeasonResult& r) {
  std::string out = "Backtest of the " + std::to_string(r.settings.season) + " season through the program's method\n";
  out += "  " + SettingsText(r.settings) + "\n";
  for (const auto& note : Notes(r)) out += "  " + note + "\n";
  // The money staked is the stake times the number of bets: $100 on 200 bets is $20,000. The cast
  // comes first so that the product is formed as a double.
  out += "\n" + FiguresText(r, BreakEven(r.settings), static_cast<double>(r.settings.stake) * r.bets.count);
  out += "\n  the plays by week, " + std::string(report::kPlayRule) + "\n";
  out += "  week   won  lost  tied     rate          P/L\n";
  for (const auto& w : r.weeks) {
    char row[96];
    // This format has no line break, because a note on skipped games may still follow on the same
    // line.
    std::snprintf(row, sizeof row, "  %4d  %4d  %4d  %4d  %7s  %11s", w.week, w.plays.won, w.plays.lost, w.plays.tied,
                  report::RateText(w.plays).c_str(), Money(w.pl).c_str());
    const std::string note = report::SkippedGamesNote(w.games, w.skipped_no_line, w.skipped_no_data);
    out += row + (note.empty() ? "" : "  " + note) + "\n";
  }
  return out + GamesText(r);
}

// The seasons' table: its record columns are as wide as the widest record
// they show (the forty seasons' total is "3014-3123-176"), ten at least.
struct SeasonsLayout {
  int record = 10;
};

// One row of the seasons' table. Its records are summed the same way for
// a season, a decade and the total.
template <typename Figures>
std::string SeasonRowText(const SeasonsLayout& layout, const std::string& label, const Figures& f) {
  // Pads the record to the shared width and adds its rate, so the four record columns line up
  // under the header that SeveralText builds with the same widths.
  const auto cell = [&](const backtest::Record& r) {
    char text[64];
    std::snprintf(text, sizeof text, "%-*s %6s", layout.record, report::RecordText({r.won, r.lost, r.tied}).c_str(),
                  report::RateText(r).c_str());
    return std::string(text);
  };
  // Both reasons are added into one column, and a row with nothing skipped shows "-". GamesLine
  // gives the split below the table.
  const int skipped = f.skipped_no_line + f.skipped_no_data;
  char row[256];
  std::snprintf(row, sizeof row, "  %-7s %s  %s  %s  %s %5d %12s %8s %8s\n", label.c_str(), cell(f.plays).c_str(),
                cell(f.inverse).c_str(), cell(f.home).c_str(), cell(f.favourite).c_str(), f.bets.count,
                Money(f.bets.pl).c_str(), report::PercentText(f.bets.roi).c_str(),
                skipped ? std::to_string(skipped).c_str() : "-");
  return row;
}

// "10,321": counts of games read as a reader reads them.
std::string Count(int n) {
  const std::string digits = std::to_string(n);
  std::string text;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where a multiple of three digits remains: in 10321 that is at index 2,
    // giving "10,321". The test for '-' keeps -123 from becoming "-,123".
    if (i > 0 && (digits.size() - i) % 3 == 0 && digits[i - 1] != '-') text += ',';
    text += digits[i];
  }
  return text;
}

// What was replayed and what was skipped, and why: "10,258 games replayed,
// 63 skipped: 42 without a line (1987 42); 21 without team data (1985 16,
// 1995 2, ...)".
std::string GamesLine(const std::vector<backtest::SeasonResult>& seasons, const backtest::Totals& total) {
  std::string out = Count(total.predicted) + " games replayed";
  const int skipped = total.skipped_no_line + total.skipped_no_data;
  if (skipped == 0) return out + ", none skipped";
  out += ", " + Count(skipped) + " skipped:";
  // The member pointer selects which skip count to read from each season, so one lambda serves
  // both reasons. The count comes from the total and the years from the seasons, so the total must
  // be summed from this same list. Years with none are left out.
  const auto reason = [&](int count, const char* why, int backtest::SeasonResult::*per_season) {
    if (count == 0) return std::string();
    std::string years;
    for (const auto& r : seasons)
      if (r.*per_season)
        years += (years.empty() ? "" : ", ") + std::to_string(r.settings.season) + " " + std::to_string(r.*per_season);
    return " " + Count(count) + " " + why + " (" + years + ")";
  };
  const std::string no_line = reason(total.skipped_no_line, "without a line", &backtest::SeasonResult::skipped_no_line);
  const std::string no_data =
      reason(total.skipped_no_data, "without team data", &backtest::SeasonResult::skipped_no_data);
  // An empty text means that reason had no games, so the semicolon appears when both reasons are
  // present.
  return out + no_line + (no_line.empty() || no_data.empty() ? "" : ";") + no_data;
}

std::string SeveralText(const std::vector<backtest::SeasonResult>& seasons, const backtest::Totals& total, bool games) {
  // The list must hold at least one season, since front() and back() are undefined on an empty
  // vector. Any season's settings will do for the heading: they differ in the year alone, which
  // SettingsText does not print.
  const backtest::Settings& s = seasons.front().settings;
  std::string out = "Backtest of the seasons " + std::to_string(seasons.front().settings.season) + "-" +
                    std::to_string(seasons.back().settings.season) + " through the program's method\n";
  out += "  " + SettingsText(s) + "\n  break-even at the vig " + report::PercentText(BreakEven(s)) + "\n\n";

  const auto decades = backtest::Decades(seasons);
  SeasonsLayout layout;
  // Every row is measured before the header is printed, because one width serves all four record
  // columns. A total of "3014-3123-176" has 13 characters and widens them from 10 to 13. The
  // parameter is generic because seasons and totals are different types.
  const auto widen = [&](const auto& f) {
    for (const backtest::Record* r : {&f.plays, &f.inverse, &f.home, &f.favourite})
      layout.record = std::max(layout.record, static_cast<int>(report::RecordText({r->won, r->lost, r->tied}).size()));
  };
  for (const auto& r : seasons) widen(r);
  for (const auto& decade : decades) widen(decade.total);
  widen(total);

  char header[256];
  std::snprintf(header, sizeof header, "  %-7s %-*s %6s  %-*s %6s  %-*s %6s  %-*s %6s %5s %12s %8s %8s\n", "season",
                layout.record, "plays", "rate", layout.record, "opposite", "rate", layout.record, "home", "rate",
                layout.record, "favourite", "rate", "bets", "P/L", "return", "skipped");
  out += header;
  // Gathered while the rows are written and added after the table, so that no note breaks up the
  // rows.
  std::string notes;
  for (const auto& r : seasons) {
    out += SeasonRowText(layout, std::to_string(r.settings.season), r);
    for (const auto& note : Notes(r)) notes += "  " + note + "\n";
  }
  if (!decades.empty()) {
    out += "\n";
    for (const auto& decade : decades) out += SeasonRowText(layout, decade.label, decade.total);
  }
  out += SeasonRowText(layout, "total", total);
  out += "\n" + PlayRuleLines();
  out += "\n  mean absolute error of the predicted margin: Points/Yard " + Fixed(total.py_error, 1) +
         ", Sum/Averages " + Fixed(total.sa_error, 1) + " (" + Count(total.predicted) + " games)\n";
  out += "  " + GamesLine(seasons, total) + "\n" + notes;
  if (games) {
    // GamesText begins with a line break, which leaves the year on a line of its own above the
    // games.
    for (const auto& r : seasons) out += "\n  " + std::to_string(r.settings.season) + GamesText(r);
  }
  return out;
}

void WritePage(const std::string& path, const std::string& html) {
  std::string error;
  // Turns the writer's false return and error text into a Failure, so callers need no check and
  // the command ends with kFailed.
  if (!report::WritePage(path, html, error)) throw Failure{kFailed, "backtest: --html: " + error};
}

// One season (the screens' own when none is named): its page, then its
// figures and games on standard output.
int ReplaySeason(const Request& req, const Io& io) {
  backtest::Settings settings = req.settings;
  // With no year named, first is 0 and the settings keep their default season, to go with the
  // facts of ScreensSeason.
  if (req.first) settings.season = req.first;
  const backtest::SeasonResult r =
      backtest::Replay(req.first ? backtest::BundledSeason(req.first) : backtest::ScreensSeason(), settings);
  // The page comes before the printed figures: if it cannot be written, the exception leaves here
  // and standard output stays empty.
  if (!req.html.empty()) WritePage(req.html, report::BacktestPageHtml(report::BacktestFigures(r)));
  if (req.format == "json")
    io.out << SeasonJson(r, true).dump(2) << "\n";
  else
    io.out << SeasonText(r);
  return kDone;
}

// The seasons first to last and their total: the page, then the figures.
int ReplaySeasons(const Request& req, const Io& io) {
  std::vector<backtest::SeasonResult> results;
  for (int year = req.first; year <= req.last; ++year) {
    // Each year starts from a fresh copy of the requested settings, with its own season filled in.
    backtest::Settings settings = req.settings;
    settings.season = year;
    // Nothing is printed until every season has been replayed, so faulty facts in a late year
    // leave no partial table behind.
    results.push_back(backtest::Replay(backtest::BundledSeason(year), settings));
  }
  const backtest::Totals total = backtest::Total(results);
  if (!req.html.empty())
    WritePage(req.html, report::SeasonsPageHtml(report::SeasonsFigures(results, total, req.games)));
  if (req.format == "json") {
    Json list = Json::array();
    for (const auto& r : results) list.push_back(SeasonJson(r, req.games));
    io.out << Json{{"seasons", list}, {"total", TotalJson(total)}}.dump(2) << "\n";
  } else {
    io.out << SeveralText(results, total, req.games);
  }
  return kDone;
}

}  // namespace

int Backtest(const std::vector<std::string>& args, const Io& io, const ToolHooks&) {
  Request req;
  Options options{"Replays real seasons through the program's method and prints its record against the spread.",
                  "backtest"};
  std::string seasons;
  // The seasons are those the facts hold, whatever they are.
  const backtest::SeasonRange carried = backtest::CarriedSeasons();
  // Kept in a variable because --seasons must exclude it and the check after parsing asks whether
  // it was given.
  Option season_option =
      options.Add("--season", req.first, "replay this season (" + carried.Text() + ") from its own facts")
          .TypeName("YEAR");
  // An empty range has no bounds to check against. The option then accepts the year, and the check
  // after parsing reports the missing facts instead.
  if (!carried.Empty()) season_option.Check(WholeIn(carried.first, carried.last, "years"));
  options.Add("--seasons", seasons, "replay the seasons FIRST-LAST (" + carried.Text() + ") and their total")
      .TypeName("FIRST-LAST")
      .Excludes(season_option);
  AddMethodSettings(options, req.settings.hfa, req.settings.previous_through, req.settings.stats_from);
  options.Add("--vig", req.settings.vig_percent, "the vig in percent, 0-100 (default 10)")
      .TypeName("PCT")
      .Check(NumberIn(0, 100));
  options.Add("--stake", req.settings.stake, "dollars bet on each play, 1-99999 (default 100)")
      .TypeName("DOLLARS")
      .Check(WholeIn(1, 99999, "dollars"));
  // Limits the value to these two words, which lets the replay functions test for "json" and treat
  // anything else as text.
  options.Add("--format", req.format, "text or json (default text)").TypeName("text|json").OneOf({"text", "json"});
  options.Flag("--games", req.games, "list every game too (one season always does; with --seasons, each season's)");
  options.Add("--html", req.html, "also draw the figures as one self-contained page in FILE").TypeName("FILE");
  // A result of 0 or more is an exit code and ends the command here; a negative one means carry
  // on.
  if (const int done = options.Parse(args, io); done >= 0) return done;
  // Must come before the range check below, which would otherwise blame the user's years when
  // there are no facts at all. Without a season option the screens' season is used, so this test
  // does not apply.
  if ((season_option.Count() > 0 || !seasons.empty()) && carried.Empty()) return FactsNotFound("backtest", io);
  if (!seasons.empty()) {
    // The parse runs first, and || stops at its failure, so the years are tested only once they
    // have been read. Both ends must be carried: with 1985-2024 held, 1980-1990 is refused for its
    // first year.
    if (!ParseSeasons(seasons, req.first, req.last) || !carried.Holds(req.first) || !carried.Holds(req.last)) {
      io.err << "zantrel: backtest: --seasons: expected FIRST-LAST within " << carried.Text() << ", got '" << seasons
             << "'\n";
      return kBadInput;
    }
    req.several = true;
  } else {
    req.last = req.first;
  }
  // Checked before the replay, so a wrong file name is reported without the work of playing the
  // seasons.
  if (!req.html.empty() && !report::IsPageName(req.html)) {
    io.err << "zantrel: backtest: --html: the page's name must end in .html or .htm, got '" << req.html << "'\n";
    return kBadInput;
  }

  // The inner try turns a facts error into the command's own kind of failure while still inside
  // Guarded, which deals with it and supplies the exit code.
  return Guarded(io, [&] {
    try {
      return req.several ? ReplaySeasons(req, io) : ReplaySeason(req, io);
    } catch (const backtest::FactsError& e) {
      throw FactsFailure("backtest", e);
    }
  });
}

}  // namespace commands
