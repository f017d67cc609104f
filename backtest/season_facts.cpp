/*
 * Turns a season's CSV tables into one SeasonFacts and throws FactsError as soon as something in
 * them disagrees. ParseSeasonFacts runs the readers in a fixed order, since each leans on what the
 * earlier ones stored in the facts: the league resolves team keys, the last week bounds week
 * numbers, and the schedule vouches for the results. Table does the cell reading and words the
 * faults. ScreensSeason and BundledSeason gather the tables the program carries and parse them
 * through ParseCarried, which rewrites a fault to name the installed copy it came from.
 */
#include "backtest/season_facts.h"

#include <cassert>
#include <charconv>
#include <cmath>
#include <optional>
#include <utility>

#include "engine/half_point.h"
#include "engine/stat_names.h"
#include "season/bundled_facts.h"
#include "season/csv_table.h"
#include "season/installed_files.h"

namespace backtest {

namespace {

// The six statistics as the tables name them, in TeamStats' order.
std::vector<std::string_view> StatColumnNames() {
  std::vector<std::string_view> names;
  for (const engine::StatName& stat : engine::kStatNames) names.emplace_back(stat.name);
  return names;
}

// A facts table read by the program's CSV reader, its columns found once
// by name, and its cells read with faults that name the table and line.
// The facts are plain CSV (no quoted cells).
class Table {
 public:
  using Row = season::CsvTable::Row;

  // Checks run from coarse to fine: the text parses, there is a header, the needed columns exist,
  // and every row is as wide as the header. Extra columns are allowed and ignored, such as sunday
  // or over_under. The names in needed are kept as views in columns_, so they must outlive the
  // table; the callers pass literals and the statistics' own names.
  Table(std::string name, std::string_view text, const std::vector<std::string_view>& needed) : name_(std::move(name)) {
    std::string error;
    if (!season::ParseCsv(text, csv_, error)) throw FactsError{name_ + " " + error};
    if (csv_.header.cells.empty()) throw FactsError{name_ + " is empty"};
    std::vector<std::size_t> columns;
    if (!csv_.Columns(needed, columns, error)) throw FactsError{name_ + ": " + error};
    for (std::size_t i = 0; i < needed.size(); ++i) columns_.emplace_back(needed[i], columns[i]);
    // Refusing rows of another width here is what lets the cell readers below, and callers using
    // row.cells directly, index a cell without a bounds check.
    if (const Row* row = csv_.Ragged())
      throw FactsError{name_ + " line " + std::to_string(row->line) + ": " + std::to_string(row->cells.size()) +
                       " cells, the header has " + std::to_string(csv_.header.cells.size())};
  }

  const std::vector<Row>& rows() const { return csv_.rows; }

  /// The index of a column named when the table was read (asserted).
  std::size_t Column(std::string_view name) const {
    for (const auto& [known, index] : columns_)
      if (known == name) return index;
    assert(!"a column the table was not read with");
    return 0;
  }

  FactsError Fault(const Row& row, const std::string& what) const {
    return FactsError{name_ + " line " + std::to_string(row.line) + ": " + what};
  }

  // Both bounds are inclusive. Callers lean on the range when they use the result as an index or
  // compare it with a week already read.
  int Whole(const Row& row, std::size_t column, int low, int high) const {
    const std::string& text = row.cells[column];
    const auto value = season::WholeCell(text);
    if (!value || *value < low || *value > high)
      throw Fault(row, Name(column) + " \"" + text + "\" is not a whole number " + std::to_string(low) + "-" +
                           std::to_string(high));
    return *value;
  }

  float Number(const Row& row, std::size_t column) const {
    const std::string& text = row.cells[column];
    const auto value = season::NumberCell(text);
    if (!value) throw Fault(row, Name(column) + " \"" + text + "\" is not a number");
    return *value;
  }

  // A day as YYYY-MM-DD, returned as the number YYYYMMDD (so days order as
  // numbers do).
  int Date(const Row& row, std::size_t column) const {
    const std::string& text = row.cells[column];
    int year = 0, month = 0, day = 0;
    const char* p = text.data();
    const char* end = text.data() + text.size();
    // Reads one part of exactly the given number of digits and moves p past it and its dash; the
    // last part must instead end the text. from_chars stops at the first character that is no
    // digit, so comparing stop with the expected end refuses "19x0".
    const auto part = [&](int& value, std::size_t digits, bool last) {
      if (static_cast<std::size_t>(end - p) < digits) return false;
      const auto [stop, ec] = std::from_chars(p, p + digits, value);
      if (ec != std::errc{} || stop != p + digits) return false;
      p += digits;
      if (last) return p == end;
      return p != end && *p++ == '-';
    };
    // The three calls must run left to right because each starts where the one before left p; the
    // || gives that order and stops at the first part that fails. "1990-09-11" gives 1990, 9 and
    // 11, and so 19900911 below.
    if (!part(year, 4, false) || !part(month, 2, false) || !part(day, 2, true) || month < 1 || month > 12 || day < 1 ||
        day > 31)
      throw Fault(row, Name(column) + " \"" + text + "\" is not a day YYYY-MM-DD");
    return year * 10000 + month * 100 + day;
  }

  int Team(const Row& row, std::size_t column, const engine::League& teams) const {
    const std::string& key = row.cells[column];
    // NumberOf's 0 means no such key, which works as a marker because ReadTeams accepts no team
    // number below 1.
    if (const int number = teams.NumberOf(key)) return number;
    throw Fault(row, Name(column) + " \"" + key + "\" is not one of the season's " + std::to_string(teams.size()) +
                         " team keys");
  }

  // columns must come from StatColumns: entry i is the column of statistic i in kStatNames, whose
  // value is the pointer to the TeamStats member that receives the number. The columns' order in
  // the CSV therefore doesn't matter.
  season::TeamStats Stats(const Row& row, const std::vector<std::size_t>& columns) const {
    season::TeamStats s;
    for (std::size_t i = 0; i < columns.size(); ++i) s.*engine::kStatNames[i].value = Number(row, columns[i]);
    return s;
  }

  std::vector<std::size_t> StatColumns() const {
    std::vector<std::size_t> columns;
    for (const engine::StatName& stat : engine::kStatNames) columns.push_back(Column(stat.name));
    return columns;
  }

 private:
  std::string Name(std::size_t column) const { return csv_.header.cells[column]; }

  std::string name_;
  season::CsvTable csv_;
  std::vector<std::pair<std::string_view, std::size_t>> columns_;
};

std::vector<std::string_view> With(std::vector<std::string_view> first, const std::vector<std::string_view>& rest) {
  first.insert(first.end(), rest.begin(), rest.end());
  return first;
}

engine::League ReadTeams(std::string_view text) {
  const Table table("teams", text, {"number", "key", "name", "franchise"});
  const std::size_t number = table.Column("number"), key = table.Column("key"), name = table.Column("name"),
                    franchise = table.Column("franchise");
  std::vector<engine::Team> teams;
  for (const auto& row : table.rows()) {
    engine::Team team{table.Whole(row, number, 1, 999), row.cells[key], row.cells[name], row.cells[franchise]};
    // Strictly increasing, so a repeated number is refused too; gaps such as 3 then 7 are fine.
    // The tables indexed by team number simply leave the gap unused.
    if (!teams.empty() && team.number <= teams.back().number)
      throw table.Fault(row, "the numbers are not in increasing order");
    if (team.key.empty()) throw table.Fault(row, "the team has no key");
    // Keys are how the other tables refer to a team, so one key for two numbers would make their
    // rows ambiguous.
    for (const engine::Team& other : teams)
      if (other.key == team.key) throw table.Fault(row, "the key \"" + team.key + "\" is there twice");
    teams.push_back(std::move(team));
  }
  if (teams.size() < 2) throw FactsError{"teams: a league needs two teams or more"};
  return engine::League(std::move(teams));
}

// The weeks table: the season's last week (weeks 1 to it, in order).
void ReadWeeks(std::string_view text, SeasonFacts& facts) {
  const Table weeks("weeks", text, {"week", "sunday"});
  const std::size_t week_column = weeks.Column("week");
  for (const auto& row : weeks.rows()) {
    // last_week starts at 0 and doubles as the count of rows accepted, so each row must hold the
    // next week: 1, 2, 4 fails at the third row, where 3 is expected. This leaves weeks 1 to
    // last_week with no gap, and later readers take last_week as their upper bound.
    if (weeks.Whole(row, week_column, 1, 99) != facts.last_week + 1)
      throw weeks.Fault(row, "the weeks are not in order");
    ++facts.last_week;
  }
  if (facts.last_week == 0) throw FactsError{"weeks: no week"};
}

// A game of the regular season's calendar.
struct Scheduled {
  int week, visitor, home;
};

// The schedule: the regular season's games in order, and its last week.
std::vector<Scheduled> ReadSchedule(std::string_view text, SeasonFacts& facts) {
  // Needs the league and last_week already in the facts. The rows keep their order because
  // ReadGames matches the results against them one by one.
  const Table schedule("schedule", text, {"week", "visitor", "home"});
  std::vector<Scheduled> scheduled;
  const std::size_t week = schedule.Column("week"), visitor = schedule.Column("visitor"),
                    home = schedule.Column("home");
  for (const auto& row : schedule.rows()) {
    const int w = schedule.Whole(row, week, 1, facts.last_week);
    // Weeks may repeat or skip but not go back. regular_weeks follows the latest row, so it ends
    // as the schedule's last week; an empty schedule leaves it 0, and every game then counts as a
    // play-off game.
    if (w < facts.regular_weeks) throw schedule.Fault(row, "the weeks are not in order");
    facts.regular_weeks = w;
    scheduled.push_back({w, schedule.Team(row, visitor, facts.league), schedule.Team(row, home, facts.league)});
  }
  return scheduled;
}

// The results and the lines, row by row the same games: every game played,
// the regular ones the schedule's in its order.
void ReadGames(const SeasonTables& tables, const std::vector<Scheduled>& scheduled, SeasonFacts& facts) {
  const engine::League& teams = facts.league;
  const Table results("results", tables.results,
                      {"week", "date", "visitor", "home", "visitor_score", "home_score", "neutral_site"});
  const Table lines("lines", tables.lines, {"week", "visitor", "home", "home_line"});
  // Compared before the loop, which reads row i of both tables without checking the second.
  if (lines.rows().size() != results.rows().size())
    throw FactsError{"lines: " + std::to_string(lines.rows().size()) + " games, the results have " +
                     std::to_string(results.rows().size())};
  const std::size_t r_week = results.Column("week"), r_date = results.Column("date"),
                    r_visitor = results.Column("visitor"), r_home = results.Column("home"),
                    r_visitor_score = results.Column("visitor_score"), r_home_score = results.Column("home_score"),
                    r_neutral = results.Column("neutral_site");
  const std::size_t l_week = lines.Column("week"), l_visitor = lines.Column("visitor"), l_home = lines.Column("home"),
                    l_line = lines.Column("home_line");
  // The schedule's next game to be matched. It moves on only for regular-season games, so play-off
  // games need no schedule entry.
  std::size_t regular = 0;
  facts.games.reserve(results.rows().size());
  for (std::size_t i = 0; i < results.rows().size(); ++i) {
    const auto& row = results.rows()[i];
    FactGame game;
    game.week = results.Whole(row, r_week, 1, facts.last_week);
    game.date = results.Date(row, r_date);
    game.visitor = results.Team(row, r_visitor, teams);
    game.home = results.Team(row, r_home, teams);
    game.visitor_score = results.Whole(row, r_visitor_score, 0, 99);
    game.home_score = results.Whole(row, r_home_score, 0, 99);
    game.neutral_site = row.cells[r_neutral] == "yes";
    // Week order is a rule CountGamesBefore depends on: it walks the games once and never looks
    // back.
    if (!facts.games.empty() && game.week < facts.games.back().week)
      throw results.Fault(row, "the weeks are not in order");
    if (game.visitor == game.home) throw results.Fault(row, "a team plays itself");

    // Same week, visitor and home as the schedule's next entry, so a missing, extra, swapped or
    // reordered game is refused at the first row that differs.
    if (game.week <= facts.regular_weeks) {
      if (regular >= scheduled.size() || scheduled[regular].week != game.week ||
          scheduled[regular].visitor != game.visitor || scheduled[regular].home != game.home)
        throw results.Fault(row, "the game is not the schedule's next game");
      ++regular;
    }

    const auto& line_row = lines.rows()[i];
    if (lines.Whole(line_row, l_week, 1, facts.last_week) != game.week ||
        lines.Team(line_row, l_visitor, teams) != game.visitor || lines.Team(line_row, l_home, teams) != game.home)
      throw lines.Fault(line_row, "the game is not the one in the same row of the results");
    // An empty cell leaves home_line without a value, which is different from a line of 0.
    if (!line_row.cells[l_line].empty()) {
      const float line = lines.Number(line_row, l_line);
      if (!engine::IsHalfPointLine(line)) throw lines.Fault(line_row, "home_line is not a whole or half point");
      game.home_line = line;
    }
    facts.games.push_back(game);
  }
  // The loop has refused any regular game the schedule lacks; this catches the opposite, scheduled
  // games left over when the results end.
  if (regular != scheduled.size())
    throw FactsError{"schedule: " + std::to_string(scheduled.size() - regular) + " games are not in the results"};
}

// The totals before each week: one row for every team in every week.
void ReadTotals(std::string_view text, SeasonFacts& facts) {
  const std::size_t size = facts.TableSize();
  const Table totals("totals", text, With({"week", "team"}, StatColumnNames()));
  // One entry more than there are weeks, so that a week number is the index directly; entry 0
  // stays unused.
  facts.totals.assign(static_cast<std::size_t>(facts.last_week) + 1, TeamTable(size));
  const std::size_t week = totals.Column("week"), team = totals.Column("team");
  const std::vector<std::size_t> stats = totals.StatColumns();
  // Kept apart from the totals because a row of all zeros is a real row, as for a team that has
  // not played yet, and can't be told from a missing one by its values.
  std::vector<std::vector<bool>> seen(facts.totals.size(), std::vector<bool>(size));
  for (const auto& row : totals.rows()) {
    const auto w = static_cast<std::size_t>(totals.Whole(row, week, 1, facts.last_week));
    const auto t = static_cast<std::size_t>(totals.Team(row, team, facts.league));
    if (seen[w][t]) throw totals.Fault(row, "the team's week is there twice");
    seen[w][t] = true;
    facts.totals[w][t] = totals.Stats(row, stats);
  }
  // Walks the league's teams rather than the numbers up to size, so numbers no team holds are not
  // demanded.
  for (int w = 1; w <= facts.last_week; ++w)
    for (const engine::Team& t : facts.league.teams())
      if (!seen[static_cast<std::size_t>(w)][static_cast<std::size_t>(t.number)])
        throw FactsError{"totals: no row for " + t.key + " in week " + std::to_string(w)};
}

// The previous season's totals, a row a team at most.
void ReadPrevious(std::string_view text, SeasonFacts& facts) {
  const std::size_t size = facts.TableSize();
  const Table previous("previous", text, With({"team"}, StatColumnNames()));
  const std::size_t team = previous.Column("team");
  const std::vector<std::size_t> stats = previous.StatColumns();
  TeamTable table(size);
  for (const auto& row : previous.rows()) {
    const auto t = static_cast<std::size_t>(previous.Team(row, team, facts.league));
    // has_previous is also the check for a repeated team, so the caller must have sized it to the
    // league and set it to false beforehand.
    if (facts.has_previous[t]) throw previous.Fault(row, "the team is there twice");
    facts.has_previous[t] = true;
    table[t] = previous.Stats(row, stats);
  }
  // A team without a row is a franchise new this season: it brings no
  // previous season, and its totals stay zero.
  facts.previous = std::move(table);
}

// The calendar's games before each regular week, as the screens' calendar
// counts them for the games-played figures.
void CountGamesBefore(SeasonFacts& facts) {
  // Keeps a running count per team and copies it at the start of each regular week, before that
  // week's games are added. A team playing in weeks 1 and 3 of four gets 0, 1, 1, 2. Play-off
  // games are never reached, because the weeks stop at regular_weeks.
  const std::size_t size = facts.TableSize();
  facts.games_before.assign(static_cast<std::size_t>(facts.regular_weeks) + 1, TeamCounts(size));
  TeamCounts played(size);
  std::size_t next = 0;
  for (int w = 1; w <= facts.regular_weeks; ++w) {
    facts.games_before[static_cast<std::size_t>(w)] = played;
    // next carries over from week to week, so each game is visited once; a week without games
    // leaves it where it is.
    for (; next < facts.games.size() && facts.games[next].week == w; ++next) {
      ++played[static_cast<std::size_t>(facts.games[next].visitor)];
      ++played[static_cast<std::size_t>(facts.games[next].home)];
    }
  }
}

}  // namespace

SeasonFacts ParseSeasonFacts(int year, const SeasonTables& tables) {
  SeasonFacts facts;
  facts.year = year;
  // The league comes first: team keys are resolved against it and TableSize, which sizes every
  // per-team table, is taken from its highest number.
  facts.league = tables.teams ? ReadTeams(*tables.teams) : engine::ProgramLeague();
  ReadWeeks(tables.weeks, facts);
  const std::vector<Scheduled> scheduled = ReadSchedule(tables.schedule, facts);
  ReadGames(tables, scheduled, facts);
  ReadTotals(tables.totals, facts);
  // Sized even without a previous table, so has_previous can be indexed by team number in either
  // case; it then says false for everyone.
  facts.has_previous.assign(facts.TableSize(), false);
  if (tables.previous) ReadPrevious(*tables.previous, facts);
  CountGamesBefore(facts);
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

// For tables a season can't do without: an absent one is a fault here, where Facts leaves the
// decision to its caller.
std::string_view Bundled(const std::string& name) {
  const auto text = Facts(name);
  if (text) return *text;
  // A season's table gone from the folder the seasons are read from is a
  // piece of the installation missing: name where it was looked for.
  const std::string dir = season::SeasonsFactsDir();
  // rfind with position 0 tests whether the name starts with "seasons/".
  if (!dir.empty() && name.rfind("seasons/", 0) == 0) {
    const std::string path = dir + "/" + name;
    throw FactsError{path + " is missing", path};
  }
  throw FactsError{"the program carries no table " + name};
}

// The tables of one season with the labels the faults name them by.
struct Carried {
  SeasonTables tables;
  std::vector<std::pair<std::string, std::string>> names;  ///< label, name under data/
};

// With dir "seasons/1990/" and year "1990" the first name is "seasons/1990/weeks-1990.csv"; with
// an empty dir it is "weeks-1990.csv". The labels must equal the names the readers give their
// tables, since ParseCarried finds the faulty table by them.
Carried CarriedTables(const std::string& dir, const std::string& year) {
  Carried carried;
  for (const char* label : {"weeks", "schedule", "results", "lines", "totals"})
    carried.names.emplace_back(label, dir + label + "-" + year + ".csv");
  const auto table = [&](std::size_t k) { return Bundled(carried.names[k].second); };
  // Filled by position, so the labels above must stay in the order of SeasonTables' members. The
  // two empty entries are previous and teams, which the callers add along with their names.
  carried.tables = {table(0), table(1), table(2), table(3), table(4), std::nullopt, std::nullopt};
  return carried;
}

// A fault in a table read from the installed copies names that copy, for
// the installation is what is broken.
SeasonFacts ParseCarried(int year, const Carried& carried) {
  try {
    return ParseSeasonFacts(year, carried.tables);
  } catch (const FactsError& error) {
    const std::string m = error.Message();
    for (const auto& [label, name] : carried.names) {
      if (m.compare(0, label.size(), label) != 0 || m.size() == label.size() ||
          (m[label.size()] != ':' && m[label.size()] != ' '))
        continue;
      if (const auto path = season::InstalledFactsPath(name)) throw FactsError{*path + m.substr(label.size()), *path};
      break;
    }
    // Reached when no label matches or the table has no installed copy; the original fault goes on
    // unchanged.
    throw;
  }
}

}  // namespace

SeasonFacts ScreensSeason() {
  Carried carried = CarriedTables("", "1990");
  carried.names.emplace_back("previous", "stats-1989.csv");
  // Fetched through Bundled, so the previous season is required here, while BundledSeason can do
  // without it. No teams table is set, which makes the league the program's own.
  carried.tables.previous = Bundled("stats-1989.csv");
  return ParseCarried(1990, carried);
}

std::string SeasonRange::Text() const { return std::to_string(first) + "-" + std::to_string(last); }

SeasonRange CarriedSeasons() {
  const std::vector<int> years = season::SeasonsInFacts();
  // No seasons gives the range 0-0, which Empty recognises by its first year. Otherwise the years
  // are taken to be in ascending order.
  if (years.empty()) return {};
  return {years.front(), years.back()};
}

SeasonFacts BundledSeason(int year) {
  const SeasonRange range = CarriedSeasons();
  // Tested before Holds, which is false for an empty range as well; the reader is told that the
  // facts are not there rather than that the year is out of range.
  if (range.Empty()) {
    const std::string dir = season::SeasonsFactsDir();
    throw FactsError{"the facts of the real seasons are not found" +
                         (dir.empty() ? std::string() : " (no folder " + dir + "/seasons)"),
                     season::InstalledDataDir().empty() ? std::string() : dir + "/seasons"};
  }
  if (!range.Holds(year))
    throw FactsError{"the program carries the seasons " + range.Text() + ", not " + std::to_string(year)};
  const std::string y = std::to_string(year), dir = "seasons/" + y + "/";
  Carried carried = CarriedTables(dir, y);
  const std::string teams = dir + "teams-" + y + ".csv";
  carried.tables.teams = Bundled(teams);
  carried.names.emplace_back("teams", teams);
  const std::string previous = dir + "stats-" + std::to_string(year - 1) + ".csv";
  // The previous season's table sits in this season's own folder, for 1990 as
  // "seasons/1990/stats-1989.csv". Without one the season still loads, with previous left empty.
  if (const auto text = Facts(previous)) {
    carried.tables.previous = *text;
    carried.names.emplace_back("previous", previous);
  }
  return ParseCarried(year, carried);
}

}  // namespace backtest
