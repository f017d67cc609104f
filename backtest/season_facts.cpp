#include "backtest/season_facts.h"

#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <utility>

#include "season/bundled_facts.h"
#include "season/installed_files.h"

namespace backtest {

namespace {

std::string_view Trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// A facts table: its header's columns by name and its rows with their line
// numbers. The facts are plain CSV (no quoted cells).
class Table {
 public:
  Table(std::string name, std::string_view text, const std::vector<std::string>& needed) : name_(std::move(name)) {
    int line = 0;
    bool header = true;
    while (!text.empty()) {
      const auto end = text.find('\n');
      const std::string_view raw = text.substr(0, end);
      text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
      ++line;
      if (Trim(raw).empty()) continue;
      std::vector<std::string> cells;
      for (std::string_view rest = raw;;) {
        const auto comma = rest.find(',');
        cells.emplace_back(Trim(rest.substr(0, comma)));
        if (comma == std::string_view::npos) break;
        rest = rest.substr(comma + 1);
      }
      if (header) {
        for (std::size_t i = 0; i < cells.size(); ++i) columns_[cells[i]] = i;
        for (const auto& column : needed)
          if (!columns_.count(column)) throw FactsError{name_ + ": the header has no column \"" + column + "\""};
        width_ = cells.size();
        header = false;
        continue;
      }
      if (cells.size() != width_)
        throw FactsError{name_ + " line " + std::to_string(line) + ": " + std::to_string(cells.size()) +
                         " cells, the header has " + std::to_string(width_)};
      rows_.push_back({line, std::move(cells)});
    }
    if (header) throw FactsError{name_ + " is empty"};
  }

  struct Row {
    int line;
    std::vector<std::string> cells;
  };
  const std::vector<Row>& rows() const { return rows_; }

  const std::string& Cell(const Row& row, const std::string& column) const { return row.cells[columns_.at(column)]; }

  FactsError Fault(const Row& row, const std::string& what) const {
    return FactsError{name_ + " line " + std::to_string(row.line) + ": " + what};
  }

  int Whole(const Row& row, const std::string& column, int low, int high) const {
    const std::string& text = Cell(row, column);
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size() || value < low || value > high)
      throw Fault(row, column + " \"" + text + "\" is not a whole number " + std::to_string(low) + "-" +
                           std::to_string(high));
    return value;
  }

  float Number(const Row& row, const std::string& column) const {
    const std::string& text = Cell(row, column);
    float value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(value))
      throw Fault(row, column + " \"" + text + "\" is not a number");
    return value;
  }

  // A day as YYYY-MM-DD, returned as the number YYYYMMDD (so days order as
  // numbers do).
  int Date(const Row& row, const std::string& column) const {
    const std::string& text = Cell(row, column);
    int year = 0, month = 0, day = 0;
    const char* p = text.data();
    const char* end = text.data() + text.size();
    const auto part = [&](int& value, std::size_t digits, bool last) {
      if (static_cast<std::size_t>(end - p) < digits) return false;
      const auto [stop, ec] = std::from_chars(p, p + digits, value);
      if (ec != std::errc{} || stop != p + digits) return false;
      p += digits;
      if (last) return p == end;
      return p != end && *p++ == '-';
    };
    if (!part(year, 4, false) || !part(month, 2, false) || !part(day, 2, true) || month < 1 || month > 12 || day < 1 ||
        day > 31)
      throw Fault(row, column + " \"" + text + "\" is not a day YYYY-MM-DD");
    return year * 10000 + month * 100 + day;
  }

  int Team(const Row& row, const std::string& column) const {
    const std::string& key = Cell(row, column);
    for (int t = 1; t <= season::kTeams; ++t)
      if (TeamKey(t) == key) return t;
    throw Fault(row, column + " \"" + key + "\" is not one of the program's 28 team keys");
  }

 private:
  std::string name_;
  std::map<std::string, std::size_t> columns_;
  std::size_t width_ = 0;
  std::vector<Row> rows_;
};

const std::vector<std::string> kStatColumns = {"rushing_for",     "passing_for", "rushing_against",
                                               "passing_against", "points_for",  "points_against"};

season::TeamStats Stats(const Table& table, const Table::Row& row) {
  season::TeamStats s;
  float* fields[] = {&s.RYF, &s.PYF, &s.RYA, &s.PYA, &s.PTF, &s.PTA};
  for (std::size_t i = 0; i < kStatColumns.size(); ++i) *fields[i] = table.Number(row, kStatColumns[i]);
  return s;
}

std::vector<std::string> With(std::vector<std::string> first, const std::vector<std::string>& rest) {
  first.insert(first.end(), rest.begin(), rest.end());
  return first;
}

// The screens take a line only as a whole number or one ending in .5.
bool HalfPoints(float line) { return std::floor(line * 2) == line * 2; }

}  // namespace

std::string TeamKey(int team) { return std::string(Trim(season::kTeamNames[static_cast<std::size_t>(team)])); }

SeasonFacts ParseSeasonFacts(int year, const SeasonTables& tables) {
  SeasonFacts facts;
  facts.year = year;

  const Table weeks("weeks", tables.weeks, {"week", "sunday"});
  for (const auto& row : weeks.rows()) {
    if (weeks.Whole(row, "week", 1, 99) != facts.last_week + 1) throw weeks.Fault(row, "the weeks are not in order");
    ++facts.last_week;
  }
  if (facts.last_week == 0) throw FactsError{"weeks: no week"};

  const Table schedule("schedule", tables.schedule, {"week", "visitor", "home"});
  for (const auto& row : schedule.rows()) {
    const int week = schedule.Whole(row, "week", 1, facts.last_week);
    if (week < facts.regular_weeks) throw schedule.Fault(row, "the weeks are not in order");
    facts.regular_weeks = week;
  }

  const Table results("results", tables.results,
                      {"week", "date", "visitor", "home", "visitor_score", "home_score", "neutral_site"});
  const Table lines("lines", tables.lines, {"week", "visitor", "home", "home_line"});
  if (lines.rows().size() != results.rows().size())
    throw FactsError{"lines: " + std::to_string(lines.rows().size()) + " games, the results have " +
                     std::to_string(results.rows().size())};
  std::size_t regular = 0;
  for (std::size_t i = 0; i < results.rows().size(); ++i) {
    const auto& row = results.rows()[i];
    FactGame game;
    game.week = results.Whole(row, "week", 1, facts.last_week);
    game.date = results.Date(row, "date");
    game.visitor = results.Team(row, "visitor");
    game.home = results.Team(row, "home");
    game.visitor_score = results.Whole(row, "visitor_score", 0, 99);
    game.home_score = results.Whole(row, "home_score", 0, 99);
    game.neutral_site = results.Cell(row, "neutral_site") == "yes";
    if (!facts.games.empty() && game.week < facts.games.back().week)
      throw results.Fault(row, "the weeks are not in order");
    if (game.visitor == game.home) throw results.Fault(row, "a team plays itself");

    if (game.week <= facts.regular_weeks) {
      if (regular >= schedule.rows().size() ||
          schedule.Whole(schedule.rows()[regular], "week", 1, facts.last_week) != game.week ||
          schedule.Team(schedule.rows()[regular], "visitor") != game.visitor ||
          schedule.Team(schedule.rows()[regular], "home") != game.home)
        throw results.Fault(row, "the game is not the schedule's next game");
      ++regular;
    }

    const auto& line_row = lines.rows()[i];
    if (lines.Whole(line_row, "week", 1, facts.last_week) != game.week || lines.Team(line_row, "visitor") != game.visitor ||
        lines.Team(line_row, "home") != game.home)
      throw lines.Fault(line_row, "the game is not the one in the same row of the results");
    if (!lines.Cell(line_row, "home_line").empty()) {
      const float line = lines.Number(line_row, "home_line");
      if (!HalfPoints(line)) throw lines.Fault(line_row, "home_line is not a whole or half point");
      game.home_line = line;
    }
    facts.games.push_back(game);
  }
  if (regular != schedule.rows().size())
    throw FactsError{"schedule: " + std::to_string(schedule.rows().size() - regular) +
                     " games are not in the results"};

  const Table totals("totals", tables.totals, With({"week", "team"}, kStatColumns));
  facts.totals.assign(static_cast<std::size_t>(facts.last_week) + 1, TeamTable{});
  std::vector<std::array<bool, season::kTeams + 1>> seen(facts.totals.size());
  for (const auto& row : totals.rows()) {
    const auto week = static_cast<std::size_t>(totals.Whole(row, "week", 1, facts.last_week));
    const auto team = static_cast<std::size_t>(totals.Team(row, "team"));
    if (seen[week][team]) throw totals.Fault(row, "the team's week is there twice");
    seen[week][team] = true;
    facts.totals[week][team] = Stats(totals, row);
  }
  for (int w = 1; w <= facts.last_week; ++w)
    for (int t = 1; t <= season::kTeams; ++t)
      if (!seen[static_cast<std::size_t>(w)][static_cast<std::size_t>(t)])
        throw FactsError{"totals: no row for " + TeamKey(t) +
                         " in week " + std::to_string(w)};

  if (tables.previous) {
    const Table previous("previous", *tables.previous, With({"team"}, kStatColumns));
    TeamTable table{};
    std::array<bool, season::kTeams + 1> found{};
    for (const auto& row : previous.rows()) {
      const auto team = static_cast<std::size_t>(previous.Team(row, "team"));
      if (found[team]) throw previous.Fault(row, "the team is there twice");
      found[team] = true;
      table[team] = Stats(previous, row);
    }
    for (int t = 1; t <= season::kTeams; ++t)
      if (!found[static_cast<std::size_t>(t)])
        throw FactsError{"previous: no row for " + TeamKey(t)};
    facts.previous = table;
  }

  // The calendar's games before each regular week, as the screens' calendar
  // counts them for the games-played figures.
  facts.games_before.assign(static_cast<std::size_t>(facts.regular_weeks) + 1, {});
  std::array<int, season::kTeams + 1> played{};
  std::size_t next = 0;
  for (int w = 1; w <= facts.regular_weeks; ++w) {
    facts.games_before[static_cast<std::size_t>(w)] = played;
    for (; next < facts.games.size() && facts.games[next].week == w; ++next) {
      ++played[static_cast<std::size_t>(facts.games[next].visitor)];
      ++played[static_cast<std::size_t>(facts.games[next].home)];
    }
  }
  return facts;
}

namespace {

// A table the program carries, nullopt when it carries none of that name;
// an installed copy that cannot be read is a fault naming it.
std::optional<std::string_view> Facts(const std::string& name) {
  try {
    return season::BundledFacts(name);
  } catch (const season::InstalledFileError& error) {
    throw FactsError{error.Message(), error.path};
  }
}

std::string_view Bundled(const std::string& name) {
  const auto text = Facts(name);
  if (!text) throw FactsError{"the program carries no table " + name};
  return *text;
}

// The tables of one season with the labels the faults name them by.
struct Carried {
  SeasonTables tables;
  std::vector<std::pair<std::string, std::string>> names;  ///< label, name under data/
};

Carried CarriedTables(const std::string& dir, const std::string& year) {
  Carried carried;
  for (const char* label : {"weeks", "schedule", "results", "lines", "totals"})
    carried.names.emplace_back(label, dir + label + "-" + year + ".csv");
  const auto table = [&](std::size_t k) { return Bundled(carried.names[k].second); };
  carried.tables = {table(0), table(1), table(2), table(3), table(4), std::nullopt};
  return carried;
}

// A fault in a table read from the installed copies names that copy, for
// the installation is what is broken.
SeasonFacts ParseCarried(int year, const Carried& carried) {
  try {
    return ParseSeasonFacts(year, carried.tables);
  } catch (FactsError& error) {
    for (const auto& [label, name] : carried.names) {
      const std::string& m = error.message;
      if (m.compare(0, label.size(), label) != 0 || m.size() == label.size() ||
          (m[label.size()] != ':' && m[label.size()] != ' '))
        continue;
      if (const auto path = season::InstalledFactsPath(name)) {
        error.message = *path + m.substr(label.size());
        error.installed = *path;
      }
      break;
    }
    throw;
  }
}

}  // namespace

SeasonFacts ScreensSeason() {
  Carried carried = CarriedTables("", "1990");
  carried.names.emplace_back("previous", "stats-1989.csv");
  carried.tables.previous = Bundled("stats-1989.csv");
  return ParseCarried(1990, carried);
}

SeasonFacts BundledSeason(int year) {
  if (year < kFirstSeason || year > kLastSeason)
    throw FactsError{"the program carries the seasons " + std::to_string(kFirstSeason) + "-" +
                     std::to_string(kLastSeason) + ", not " + std::to_string(year)};
  const std::string y = std::to_string(year), dir = "seasons/" + y + "/";
  Carried carried = CarriedTables(dir, y);
  const std::string previous = dir + "stats-" + std::to_string(year - 1) + ".csv";
  if (const auto text = Facts(previous)) {
    carried.tables.previous = *text;
    carried.names.emplace_back("previous", previous);
  }
  return ParseCarried(year, carried);
}

}  // namespace backtest
