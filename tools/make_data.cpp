// Builds the bundled data files from the season's CSV tables:
//
//   make_data WEEKS.csv SCHEDULE.csv STATS.csv OUT_DIR
//
// writes OUT_DIR/SCHEDULE.90 (the Sunday of weeks 1-21, then the 224 games
// with each team's games played before the week), OUT_DIR/1989FOOT.DAT (the
// previous season's 28 team records) and OUT_DIR/bundled_data.cpp (both
// files' bytes, for new-season). Any fault in the tables — a team key that
// is not one of the program's 28, a week out of order, a count of games
// that does not fit the calendar — stops the build with a message naming
// the file and line.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "season/csv_table.h"
#include "season/datafiles.h"
#include "season/season_model.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

struct Fault {
  std::string message;
};

std::string Trim(const std::string& s) { return season::TrimBlanks(s); }

// A CSV table read by the program's one reader, with the path its faults
// name and the header's columns checked.
struct Table {
  std::string path;
  season::CsvTable csv;
  using Row = season::CsvTable::Row;
  std::vector<Row> rows;

  std::string Where(const Row& row) const { return path + " line " + std::to_string(row.line); }

  const std::string& Cell(const Row& row, const std::string& name) const { return row.cells[*csv.Column(name)]; }
};

Table ReadTable(const std::string& path, const std::vector<std::string_view>& needed) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw Fault{path + ": cannot be read"};
  std::ostringstream text;
  text << in.rdbuf();
  Table table{path, {}, {}};
  std::string error;
  if (!season::ParseCsv(text.str(), table.csv, error)) throw Fault{path + " " + error};
  if (table.csv.header.cells.empty()) throw Fault{path + ": empty"};
  std::vector<std::size_t> columns;
  if (!table.csv.Columns(needed, columns, error)) throw Fault{path + ": " + error};
  if (const auto* row = table.csv.Ragged()) {
    throw Fault{table.Where(*row) + ": " + std::to_string(row->cells.size()) + " cells, the header has " +
                std::to_string(table.csv.header.cells.size())};
  }
  table.rows = std::move(table.csv.rows);
  return table;
}

int WholeNumber(const Table& table, const Table::Row& row, const std::string& name, int low, int high) {
  const std::string& text = table.Cell(row, name);
  const auto value = season::WholeCell(text);
  if (!value || *value < low || *value > high) {
    throw Fault{table.Where(row) + ": " + name + " \"" + text + "\" is not a whole number " + std::to_string(low) +
                "-" + std::to_string(high)};
  }
  return *value;
}

int TeamNumber(const Table& table, const Table::Row& row, const std::string& name) {
  const std::string& key = table.Cell(row, name);
  for (int t = 1; t <= season::kTeams; ++t) {
    if (Trim(season::kTeamNames[static_cast<std::size_t>(t)]) == key) return t;
  }
  throw Fault{table.Where(row) + ": " + name + " \"" + key + "\" is not one of the program's 28 team keys"};
}

// yymmdd of a YYYY-MM-DD date, years from 1900 (1991-01-06 -> 910106).
int YymmddOf(const Table& table, const Table::Row& row, const std::string& name) {
  const std::string& text = table.Cell(row, name);
  int year = 0, month = 0, day = 0;
  char dash1 = 0, dash2 = 0;
  std::istringstream in(text);
  in >> year >> dash1 >> month >> dash2 >> day;
  if (!in || !in.eof() || dash1 != '-' || dash2 != '-' || year < 1900 || year > 1999 || month < 1 || month > 12 ||
      day < 1 || day > 31) {
    throw Fault{table.Where(row) + ": " + name + " \"" + text + "\" is not a date YYYY-MM-DD of 1900-1999"};
  }
  return (year - 1900) * 10000 + month * 100 + day;
}

Bytes BuildSchedule(const Table& weeks, const Table& games) {
  Bytes file;
  if (weeks.rows.size() != season::kWeeks) {
    throw Fault{weeks.path + ": " + std::to_string(weeks.rows.size()) + " weeks, the calendar needs 21"};
  }
  int previous_sunday = 0;
  for (std::size_t i = 0; i < weeks.rows.size(); ++i) {
    const auto& row = weeks.rows[i];
    if (WholeNumber(weeks, row, "week", 1, season::kWeeks) != static_cast<int>(i) + 1) {
      throw Fault{weeks.Where(row) + ": week " + weeks.Cell(row, "week") + " out of order"};
    }
    const int sunday = YymmddOf(weeks, row, "sunday");
    if (sunday <= previous_sunday) throw Fault{weeks.Where(row) + ": the Sundays must increase"};
    previous_sunday = sunday;
    season::Record record(season::kScheduleRecordLength);
    season::ScheduleWeekRecord{static_cast<float>(sunday)}.Into(record);
    record.AppendTo(file);
  }

  // Games played by each team in the weeks before the current one.
  std::vector<int> played_before(season::kTeams + 1, 0), played_so_far(season::kTeams + 1, 0);
  std::vector<int> games_of_week(18, 0);
  int current_week = 1;
  for (const auto& row : games.rows) {
    const int week = WholeNumber(games, row, "week", 1, 17);
    if (week < current_week) throw Fault{games.Where(row) + ": week " + std::to_string(week) + " out of order"};
    if (week > current_week) {
      current_week = week;
      played_before = played_so_far;
    }
    const int visitor = TeamNumber(games, row, "visitor");
    const int home = TeamNumber(games, row, "home");
    if (visitor == home) throw Fault{games.Where(row) + ": a team plays itself"};
    season::Record record(season::kScheduleRecordLength);
    season::ScheduleGameRecord{visitor, home, played_before[static_cast<std::size_t>(visitor)],
                               played_before[static_cast<std::size_t>(home)]}
        .Into(record);
    record.AppendTo(file);
    ++played_so_far[static_cast<std::size_t>(visitor)];
    ++played_so_far[static_cast<std::size_t>(home)];
    ++games_of_week[static_cast<std::size_t>(week)];
  }
  for (int w = 1; w <= 17; ++w) {
    if (games_of_week[static_cast<std::size_t>(w)] != season::WeekGames(w)) {
      throw Fault{games.path + ": week " + std::to_string(w) + " has " +
                  std::to_string(games_of_week[static_cast<std::size_t>(w)]) + " games, the calendar needs " +
                  std::to_string(season::WeekGames(w))};
    }
  }
  return file;
}

Bytes BuildPreviousSeason(const Table& stats) {
  if (stats.rows.size() != season::kTeams) {
    throw Fault{stats.path + ": " + std::to_string(stats.rows.size()) + " teams, the program has 28"};
  }
  Bytes file;
  for (std::size_t i = 0; i < stats.rows.size(); ++i) {
    const auto& row = stats.rows[i];
    const int t = static_cast<int>(i) + 1;
    if (TeamNumber(stats, row, "team") != t) {
      throw Fault{stats.Where(row) + ": team \"" + stats.Cell(row, "team") + "\" where team " + std::to_string(t) +
                  " (" + Trim(season::kTeamNames[i + 1]) + ") belongs: the rows must be in team-number order"};
    }
    auto number = [&](const char* column) {
      return static_cast<float>(WholeNumber(stats, row, column, -99999, 99999));
    };
    season::TeamRecord team;
    team.TeamRecordName = season::kTeamNames[i + 1];
    team.stats.RYF = number("rushing_for");
    team.stats.PYF = number("passing_for");
    team.stats.RYA = number("rushing_against");
    team.stats.PYA = number("passing_against");
    team.stats.PTF = number("points_for");
    team.stats.PTA = number("points_against");
    season::Record record;
    team.Into(record);
    record.AppendTo(file);
  }
  return file;
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  const auto temp = path.string() + ".new";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw Fault{temp + ": cannot be written"};
  }
  std::filesystem::rename(temp, path);
}

std::string AsString(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

std::string ByteArray(const char* name, const Bytes& bytes) {
  std::string out = "const std::uint8_t " + std::string(name) + "[" + std::to_string(bytes.size()) + "] = {";
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i % 16 == 0) out += "\n   ";
    char cell[8];
    std::snprintf(cell, sizeof cell, " 0x%02X,", bytes[i]);
    out += cell;
  }
  return out + "\n};\n";
}

std::string BundledSource(const Bytes& schedule, const Bytes& previous) {
  return "// Generated by tools/make_data from data/*.csv; do not edit.\n"
         "#include \"season/bundled_data.h\"\n\n"
         "namespace season {\n\nnamespace {\n" +
         ByteArray("kSchedule", schedule) + ByteArray("kPreviousSeason", previous) +
         "}  // namespace\n\n"
         "std::vector<std::uint8_t> BundledSchedule() { return {std::begin(kSchedule), std::end(kSchedule)}; }\n"
         "std::vector<std::uint8_t> BundledPreviousSeason() {\n"
         "  return {std::begin(kPreviousSeason), std::end(kPreviousSeason)};\n}\n\n"
         "}  // namespace season\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: make_data WEEKS.csv SCHEDULE.csv STATS.csv OUT_DIR\n";
    return 2;
  }
  try {
    const Table weeks = ReadTable(argv[1], {"week", "sunday"});
    const Table games = ReadTable(argv[2], {"week", "visitor", "home"});
    const Table stats = ReadTable(argv[3], {"team", "rushing_for", "passing_for", "rushing_against", "passing_against",
                                            "points_for", "points_against"});
    const Bytes schedule = BuildSchedule(weeks, games);
    const Bytes previous = BuildPreviousSeason(stats);
    const std::filesystem::path out = argv[4];
    std::filesystem::create_directories(out);
    WriteFile(out / season::kScheduleFile, AsString(schedule));
    WriteFile(out / season::kPreviousFile, AsString(previous));
    WriteFile(out / "bundled_data.cpp", BundledSource(schedule, previous));
  } catch (const Fault& fault) {
    std::cerr << "make_data: " << fault.message << "\n";
    return 1;
  } catch (const std::exception& e) {
    std::cerr << "make_data: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
