/*
 * Prints the season's games, one record per game, as a table, as CSV or as JSON. History checks
 * the options, has ReadHistory fill a vector of GameRow, and hands it to one of three writers;
 * nothing is printed before the reading has succeeded. CSV and JSON both take their fields from
 * Columns, so they agree on names, order and values. The text writer lays out its own columns and
 * adds up the season's record and money as it goes. Throughout, an empty optional means "not
 * known" and is kept apart from zero and from "none".
 */
#include "commands/history.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <optional>
#include <ostream>

#include "commands/json_number.h"
#include "commands/season_dir.h"
#include "engine/record.h"
#include "history/history.h"
#include "report/text.h"
#include "season/season_model.h"

namespace commands {

namespace {

using history::GameRow;
using history::Outcome;
using history::Side;
using Json = nlohmann::ordered_json;

// --- csv and json: one record per game, the history's columns --------------

// The columns in their order, each a game's value as JSON (null when not
// known).
std::vector<std::pair<const char*, Json>> Columns(const GameRow& row) {
  // Serves any optional, whatever it holds. A default Json is null, which becomes an empty field
  // in CSV and null in JSON.
  auto maybe = [](const auto& value) { return value ? Json(*value) : Json(); };
  auto outcome = [](const std::optional<Outcome>& o) { return o ? Json(history::OutcomeText(*o)) : Json(); };
  // The four predicted scores share one optional, so they are known together or null together.
  const auto& p = row.predicted;
  return {{"week", row.week},
          {"game", row.game},
          {"visitor", row.visitor_name},
          {"home", row.home_name},
          {"home_line", JsonNumber(row.home_line)},
          {"hfa", JsonNumber(row.hfa)},
          {"points_yard_visitor", p ? JsonNumber(p->points_yard_visitor) : Json()},
          {"points_yard_home", p ? JsonNumber(p->points_yard_home) : Json()},
          {"sum_averages_visitor", p ? JsonNumber(p->sum_averages_visitor) : Json()},
          {"sum_averages_home", p ? JsonNumber(p->sum_averages_home) : Json()},
          {"play", history::SideText(row.play)},
          {"bet", history::SideText(row.bet)},
          {"stake", JsonNumber(row.stake)},
          {"vig_percent", row.vig_percent},
          {"settled", row.settled},
          {"visitor_score", maybe(row.visitor_score)},
          {"home_score", maybe(row.home_score)},
          {"play_result", outcome(row.play_result)},
          {"bet_result", outcome(row.bet_result)},
          {"money", row.money ? JsonNumber(*row.money) : Json()}};
}

// Tells the kinds apart by the type Columns gave them. Whole numbers are printed as integers, so a
// stake of 40 reads "40"; what is left at the end is a fraction such as 24.25.
std::string CsvText(const Json& value) {
  if (value.is_null()) return "";
  // The text goes out without quoting, so a new column whose words may hold a comma or a quote
  // would need quoting here.
  if (value.is_string()) return value.get<std::string>();  // names and words: no commas, no quotes
  if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
  if (value.is_number_integer()) return std::to_string(value.get<long long>());
  return ShortestText(value.get<double>());
}

void WriteCsv(const std::vector<GameRow>& rows, std::ostream& out) {
  // An empty row is enough for the header, since the names do not depend on the values. Taking
  // them from Columns keeps header and fields in step when a column is added.
  const auto header = Columns(GameRow{});
  for (std::size_t i = 0; i < header.size(); ++i) out << (i ? "," : "") << header[i].first;
  out << "\n";
  for (const auto& row : rows) {
    const auto columns = Columns(row);
    for (std::size_t i = 0; i < columns.size(); ++i) out << (i ? "," : "") << CsvText(columns[i].second);
    out << "\n";
  }
}

void WriteJson(const std::vector<GameRow>& rows, std::ostream& out) {
  // Made an array from the start, so a season without games prints [] and not null.
  Json games = Json::array();
  for (const auto& row : rows) {
    Json game = Json::object();
    // The vector is a temporary that lives as long as the loop, so its values can be moved out.
    // The ordered JSON type keeps the keys in the order of Columns.
    for (auto& [key, value] : Columns(row)) game[key] = std::move(value);
    games.push_back(std::move(game));
  }
  out << Json{{"games", games}}.dump(2) << "\n";
}

// --- text: a table as the screens name the teams ------------------------------

// The visiting team in title case, the home team in capitals, as every
// screen shows a game.
std::string Visitor(const GameRow& row) {
  // Works on a copy because CapitaliseName changes the name in place; the row keeps its capitals.
  std::string name = row.visitor_name;
  season::CapitaliseName(name);
  return name;
}

std::string TeamOf(const GameRow& row, Side side) {
  if (side == Side::kHome) return row.home_name;
  if (side == Side::kVisitor) return Visitor(row);
  return "-";
}

// A negative number brings its own sign and zero gets none: 3.5 gives "+3.5", -2.5 stays "-2.5", 0
// stays "0".
std::string Signed(double value) { return (value > 0 ? "+" : "") + ShortestText(value); }

// Predicted scores as the screens and the JSON give them: 24-21.
std::string Scores(double visitor, double home) { return ShortestText(visitor) + "-" + ShortestText(home); }

std::string Money(double value) {
  char buf[40];
  // Unlike Signed, this puts a plus before zero as well, so a settled game without a bet shows
  // +0.00.
  std::snprintf(buf, sizeof buf, "%+.2f", value);
  return buf;
}

// "7-5-1 (58.3 %)": the rate leaves the ties out and is cut, not rounded,
// to a tenth, as the review shows the year's rate (3 of 7 is 42.8 there, so
// it is here).
std::string RecordWithRate(const engine::Record& record) {
  // Without a rate the brackets are left out too, and the bare record stands.
  const auto rate = engine::CutRateText(record);
  return engine::RecordText(record) + (rate ? " (" + *rate + ")" : "");
}

// An unknown result is passed over, so the record may count fewer games than were settled.
void Add(engine::Record& record, const std::optional<Outcome>& outcome) {
  if (outcome) record.Add(*outcome);
}

// One line of the table, without the blanks of the empty columns at its end.
void PutLine(std::ostream& out, std::string line) {
  // Also removes the line end that the row format carries, so that exactly one is written below. A
  // line of blanks would become empty.
  line.erase(line.find_last_not_of(" \n") + 1);
  out << line << "\n";
}

void WriteText(const std::vector<GameRow>& rows, std::ostream& out) {
  // Returns before the header and the totals, so an empty season prints this one sentence.
  if (rows.empty()) {
    out << "No week saved yet.\n";
    return;
  }
  // The widths add up to 123 characters and a line end, which leaves room for longer fields.
  // snprintf cuts anything beyond the buffer, and PutLine would still end such a line.
  char line[200];
  std::snprintf(line, sizeof line, "%4s %4s  %-9s %-9s %5s %4s  %-11s  %-11s  %-9s %-14s %-7s %-5s %-5s %9s\n", "Week",
                "Game", "Visitor", "Home", "Line", "HFA", "Points/Yard", "Sum/Avg", "Play", "Bet", "Score", "Play",
                "Bet", "Money");
  PutLine(out, line);
  engine::Record plays, bets;
  double money = 0;
  int settled = 0, unknown = 0;
  for (const auto& row : rows) {
    const auto& p = row.predicted;
    const std::string bet = row.bet == Side::kNone ? "-" : TeamOf(row, row.bet) + " $" + ShortestText(row.stake);
    // An open game keeps these values: the word "open" and three empty texts, whose blanks PutLine
    // then trims.
    std::string score = "open", play_result, bet_result, money_text;
    if (row.settled) {
      ++settled;
      score = row.visitor_score && row.home_score
                  ? std::to_string(*row.visitor_score) + "-" + std::to_string(*row.home_score)
                  : "?";
      // "?" means settled with an unknown result, while a known result of no play reads "none".
      play_result = row.play_result ? history::OutcomeText(*row.play_result) : "?";
      bet_result = row.bet_result ? history::OutcomeText(*row.bet_result) : "?";
      money_text = row.money ? Money(*row.money) : "?";
      if (row.money) money += *row.money;
      // A rebuilt game without a play or a bet knows its (empty) results
      // but not its score: it is unknown too.
      if (!row.visitor_score || !row.home_score) ++unknown;
      Add(plays, row.play_result);
      Add(bets, row.bet_result);
    }
    // The widths must match those of the header above. The temporary strings behind the c_str()
    // calls live until the call has returned.
    std::snprintf(line, sizeof line, "%4d %4d  %-9s %-9s %5s %4s  %-11s  %-11s  %-9s %-14s %-7s %-5s %-5s %9s\n",
                  row.week, row.game, Visitor(row).c_str(), row.home_name.c_str(), Signed(row.home_line).c_str(),
                  ShortestText(row.hfa).c_str(), p ? Scores(p->points_yard_visitor, p->points_yard_home).c_str() : "-",
                  p ? Scores(p->sum_averages_visitor, p->sum_averages_home).c_str() : "-",
                  TeamOf(row, row.play).c_str(), bet.c_str(), score.c_str(), play_result.c_str(), bet_result.c_str(),
                  money_text.c_str());
    PutLine(out, line);
  }
  // The settled count includes games whose results are unknown; the two records and the money do
  // not, which the note below explains.
  out << "\n"
      << settled << " of " << rows.size() << " games settled. Plays " << RecordWithRate(plays) << ", bets "
      << RecordWithRate(bets) << ", money " << Money(money) << ".\n";
  if (unknown != 0) {
    out << unknown << (unknown == 1 ? " settled game's score is" : " settled games' scores are")
        << " not known (the history was rebuilt from FOOTBALL.DAT): the figures above count only the games whose "
           "results the history knows.\n";
  }
  out << "Plays: " << report::kPlayRule << ".\n";
}

}  // namespace

int History(const std::vector<std::string>& args, const Io& io, const ToolHooks& hooks) {
  Options options{
      "Lists every game of every week saved this season, and how each was settled, from the season's "
      "history (HISTORY.DB). Reads only; works while the program runs.",
      "history"};
  std::string dir = ".", format = "text";
  options.Add("--dir", dir, "season directory (default: the current one)");
  options.Add("--format", format, "text (a table and the season's record), csv or json").OneOf({"text", "csv", "json"});
  // A code of 0 or more means that the run ends here, such as 2 for a bad option. A negative one
  // lets the command go on.
  if (const int code = options.Parse(args, io); code >= 0) return code;

  // Turns a Failure thrown inside into the message and exit code, so the body can give up from any
  // depth.
  return Guarded(io, [&] {
    SeasonDir season_dir(dir, hooks.directory);
    std::vector<GameRow> rows;
    std::string error;
    // Takes the season file as a function and opens it through season_dir when ReadHistory asks
    // for it. On false, error holds the message for the user.
    if (!history::ReadHistory(
            dir, [&] { return season_dir.OpenSeasonFile(); }, rows, error)) {
      throw Failure{kFailed, error};
    }
    // OneOf has already refused other words, so the last branch can only be text.
    if (format == "csv")
      WriteCsv(rows, io.out);
    else if (format == "json")
      WriteJson(rows, io.out);
    else
      WriteText(rows, io.out);
    return kDone;
  });
}

}  // namespace commands
