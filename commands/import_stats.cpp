#include "commands/import_stats.h"

#include <cerrno>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <optional>
#include <ostream>

#include "commands/season_dir.h"
#include "commands/stat_columns.h"
#include "engine/teams.h"
#include "season/bundled_facts.h"
#include "season/checks.h"
#include "season/csv_table.h"
#include "season/damaged_file.h"
#include "season/installed_files.h"
#include "season/records.h"
#include "season/season_model.h"
#include "services/quoted_text.h"

namespace commands {

namespace {

using season::CsvTable;
using season::ParseCsv;
using season::TrimBlanks;

constexpr char kBundledTotals[] = "totals-1990.csv";
// Further faults are only counted: 12 errors print as ten messages and "... and 2 more".
constexpr std::size_t kErrorsShown = 10;

// Carries the text together with where it came from, because the same fault is bad input in a
// user's file but a damaged installation in the carried table.
struct StatsText {
  std::string label;  ///< the file as the messages name it
  std::string text;
  bool carried = false;  ///< the program's own table: the user cannot mend it
};

// `team` runs from 1 to season::kTeams and is also the number of the team's record in
// FOOTBALL.DAT.
struct TeamRow {
  int team = 0;
  int line = 0;
  season::TeamStats stats;
};

// ImportStats cuts the first five characters, "team,", off this text for its help line, so the
// first name cannot change here alone.
std::string HeaderNeeded() {
  std::string names = "team";
  for (const auto& column : kStatColumns) names += std::string(",") + column.name;
  return names;
}

const std::string& TeamKey(int t) { return engine::TeamKey(t); }

std::string TeamList() { return engine::ProgramLeague().KeyList(); }

int TeamNumber(const std::string& key) { return engine::ProgramLeague().NumberOf(key); }

// Accepts a text only when all of it is a number: "7" passes, while "7.0", " 7", "+7" and an empty
// cell give nullopt.
std::optional<int> WholeNumber(const std::string& text) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// A cell as the number it stores, checked as the record layer writes a
// number, as FOOTBALL.DAT is checked when it is opened, and as the
// statistics form takes a total (a whole number, 0 only where it allows
// one); nullopt with `why`.
std::optional<float> StoredValue(const std::string& text, const StatColumn& column, std::string& why) {
  const std::string quoted = services::QuotedText(text);
  if (text.empty()) {
    why = "is empty";
    return std::nullopt;
  }
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec == std::errc::result_out_of_range) {
    why = quoted + " is out of the range of a stored number";
    return std::nullopt;
  }
  if (ec != std::errc() || end != text.data() + text.size()) {
    why = quoted + " is not a number";
    return std::nullopt;
  }
  if (!std::isfinite(value)) {
    why = quoted + " is not a finite number";
    return std::nullopt;
  }
  if (value < 0) {
    why = quoted + " is negative; a total of yards or points never is";
    return std::nullopt;
  }
  if (value != std::floor(value)) {
    why = quoted + " is not a whole number; a total of yards or points always is";
    return std::nullopt;
  }
  season::Record scratch;
  bool storable = value <= FLT_MAX;  // a double beyond it has no single
  if (storable) {
    try {
      scratch.SetNumber(0, static_cast<float>(value));
    } catch (const season::WriteError&) {
      storable = false;
    }
  }
  if (!storable) {
    why = quoted + " is too large to be stored (a stored number stays below 2^127)";
    return std::nullopt;
  }
  const float stored = scratch.Number(0);
  if (!season::IsStoredStatistic(stored)) {
    why = quoted + " is more than " + std::to_string(season::kMaxStoredCount) + ", the largest total a season holds";
    return std::nullopt;
  }
  if (stored == 0 && column.zero_refused != nullptr) {
    why = "is 0, and the statistics form refuses " + std::string(column.zero_refused);
    return std::nullopt;
  }
  return stored;
}

// True only if each of the listed cells parses as zero, "0.0" included. An empty or malformed cell
// makes it false, so a broken row is not taken for one from before the first game.
bool AllZero(const CsvTable::Row& row, const std::vector<std::size_t>& columns) {
  for (std::size_t c : columns) {
    double value = 1;
    const std::string& text = row.cells[c];
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value != 0) return false;
  }
  return true;
}

// A fault in the file; in the program's own table it is none of the user's
// input but a damaged installation (exit 1).
Failure Bad(const StatsText& file, const std::string& message) {
  if (!file.carried) return Failure{kBadInput, message};
  return Failure{kFailed, message + "\nzantrel: the program's own copy of the table is faulty: reinstall the program"};
}

// Where the header puts the team, the six statistics (in kStatColumns'
// order) and the week, if it has one.
struct StatsColumns {
  std::size_t team = 0;
  std::vector<std::size_t> stats;
  std::optional<std::size_t> week;
};

// The header's columns; throws Failure when one is missing, or when the
// week column and --week (`week`) do not come together.
StatsColumns ColumnsOf(const StatsText& file, const CsvTable& table, std::optional<int> week) {
  const std::string header_line = file.label + " line " + std::to_string(table.header.line) + ": ";
  const auto team_column = table.Column("team");
  StatsColumns columns;
  for (const auto& column : kStatColumns) {
    const auto found = table.Column(column.name);
    if (!team_column || !found) {
      throw Bad(file, header_line + "the header has no " + (team_column ? column.name : "team") + " column; it needs " +
                          HeaderNeeded());
    }
    columns.stats.push_back(*found);
  }
  columns.team = *team_column;
  columns.week = table.Column("week");
  if (columns.week && !week) {
    throw Bad(file, file.label + " has a week column: pick that week's rows with --week N");
  }
  if (!columns.week && week) {
    throw Bad(file, file.label + " has no week column for --week to pick by; leave --week out");
  }
  return columns;
}

// What the checks of the rows found.
struct RowFaults {
  std::vector<std::string> errors;
  bool all_zero = true;         ///< every total of the rows read is 0
  std::size_t zero_errors = 0;  ///< of the errors, the refused totals of 0
};

// The six statistics of `team`'s row, each as the statistics form would
// store it; a refused cell goes to `faults`.
TeamRow StatsOf(const StatsText& file, const CsvTable::Row& row, const StatsColumns& columns, int team,
                RowFaults& faults) {
  TeamRow team_row{team, row.line, {}};
  for (std::size_t k = 0; k < kStatColumns.size(); ++k) {
    std::string why;
    const auto value = StoredValue(row.cells[columns.stats[k]], kStatColumns[k], why);
    if (!value) {
      const bool zero = why.starts_with("is 0");
      // A cell's fault names its column too (counted from 1, as a
      // spreadsheet shows it).
      faults.errors.push_back(file.label + " line " + std::to_string(row.line) + ", column " +
                              std::to_string(columns.stats[k] + 1) + ": " + TeamKey(team) + " " + kStatColumns[k].name +
                              " " + why + (zero && !file.carried ? ": give the team's total" : ""));
      faults.zero_errors += zero ? 1 : 0;
      continue;
    }
    team_row.stats.*kStatColumns[k].value = *value;
  }
  return team_row;
}

// Throws Failure when the rows cannot be imported: none, every total 0, or
// faults (the first kErrorsShown of them listed).
void RefuseFaulty(const StatsText& file, std::optional<int> week, bool no_rows, const RowFaults& faults) {
  const std::vector<std::string>& errors = faults.errors;
  const std::string of_week = week ? " of week " + std::to_string(*week) : "";
  if (errors.empty() && no_rows) throw Bad(file, file.label + " holds no team rows" + of_week);
  if (!no_rows && faults.all_zero && faults.zero_errors == errors.size()) {
    // Before a season's first games every total is 0, which no season can
    // hold: the program then predicts from the previous season's figures.
    throw Failure{kBadInput, file.label + ": every total" + of_week +
                                 " is 0, as before a team's first game, and the statistics form refuses a "
                                 "yardage or points against of 0, so there is nothing to import; leave the "
                                 "statistics as they are and answer Yes to the previous season's statistics "
                                 "when the week is set up"};
  }
  if (errors.empty()) return;
  std::string message;
  for (std::size_t i = 0; i < errors.size() && i < kErrorsShown; ++i) message += errors[i] + "\nzantrel: ";
  if (errors.size() > kErrorsShown) {
    message += "... and " + std::to_string(errors.size() - kErrorsShown) + " more\nzantrel: ";
  }
  // The real totals hold a 0 where a team allowed no points yet (before
  // week 2): no one can mend that table, so say what to do instead.
  const std::string instead = file.carried && faults.zero_errors == errors.size()
                                  ? "; its totals" + of_week +
                                        " hold a 0 the statistics form refuses: leave the "
                                        "statistics as the reviews left them and answer Yes to the previous season's "
                                        "statistics when the week is set up"
                                  : "";
  const std::string refused = message + file.label + " was not imported; nothing was written";
  if (faults.zero_errors != errors.size()) throw Bad(file, refused);
  throw Failure{kBadInput, refused + instead};
}

// The rows of the file (of `week` when it has a week column), every one
// checked; throws Failure (exit 2) listing what is wrong.
std::vector<TeamRow> ReadRows(const StatsText& file, std::optional<int> week) {
  CsvTable table;
  std::string error;
  if (!ParseCsv(file.text, table, error)) throw Bad(file, file.label + " " + error);
  if (table.header.cells.empty()) throw Bad(file, file.label + " is empty; it needs the header " + HeaderNeeded());
  const StatsColumns columns = ColumnsOf(file, table, week);

  RowFaults faults;
  std::vector<std::string>& errors = faults.errors;
  std::vector<TeamRow> rows;
  std::vector<int> first_line(season::kTeams + 1, 0);
  for (const auto& row : table.rows) {
    const std::string where = file.label + " line " + std::to_string(row.line) + ": ";
    auto at = [&](std::size_t column) {
      return file.label + " line " + std::to_string(row.line) + ", column " + std::to_string(column + 1) + ": ";
    };
    if (row.cells.size() != table.header.cells.size()) {
      errors.push_back(where + std::to_string(row.cells.size()) + " cells, but the header has " +
                       std::to_string(table.header.cells.size()));
      continue;
    }
    if (columns.week) {
      const auto row_week = WholeNumber(row.cells[*columns.week]);
      if (!row_week) {
        errors.push_back(at(*columns.week) + "week " + services::QuotedText(row.cells[*columns.week]) +
                         " is not a whole number");
        continue;
      }
      if (*row_week != *week) continue;
    }
    const std::string& key = row.cells[columns.team];
    const int team = TeamNumber(key);
    if (team == 0) {
      errors.push_back(at(columns.team) + "unknown team " + services::QuotedText(key) + "; the teams are " +
                       TeamList());
      continue;
    }
    if (first_line[static_cast<std::size_t>(team)] != 0) {
      errors.push_back(at(columns.team) + TeamKey(team) + " again (first on line " +
                       std::to_string(first_line[static_cast<std::size_t>(team)]) + ")");
      continue;
    }
    first_line[static_cast<std::size_t>(team)] = row.line;
    faults.all_zero = faults.all_zero && AllZero(row, columns.stats);
    rows.push_back(StatsOf(file, row, columns, team, faults));
  }
  RefuseFaulty(file, week, rows.empty(), faults);
  return rows;
}

// The real 1990 totals the program carries: the installed copy, named by
// its path, when there is one, else the copy built in.
StatsText CarriedTotals(const FactsSource& facts_source) {
  const std::filesystem::path installed = std::filesystem::path(season::InstalledDataDir()) / kBundledTotals;
  std::error_code ec;
  const bool is_installed = !season::InstalledDataDir().empty() && std::filesystem::exists(installed, ec);
  std::optional<std::string> text;
  try {
    if (facts_source) {
      text = facts_source(kBundledTotals);
    } else if (const auto facts = season::BundledFacts(kBundledTotals)) {
      text.emplace(*facts);
    }
  } catch (const std::exception& error) {
    const auto* broken = dynamic_cast<const season::InstalledFileError*>(&error);
    throw Failure{kFailed, "cannot read the program's own copy of " +
                               (is_installed ? installed.string() : kBundledTotals) + " (" +
                               (broken ? broken->reason : std::string(error.what())) + "): reinstall the program"};
  }
  if (!text) throw Failure{kFailed, std::string("internal error: the program carries no ") + kBundledTotals};
  return {is_installed ? installed.string() : std::string(kBundledTotals) + " (bundled)", *text, true};
}

StatsText ReadStatsFile(const std::string& path) {
  std::error_code ec;
  // Some systems let fopen open a directory and fail only at the first read, so it is caught
  // beforehand with a message of its own.
  if (std::filesystem::is_directory(path, ec)) throw Failure{kBadInput, "import-stats: " + path + " is a directory"};
  // Why the file cannot be read, so the user knows what to mend: absent,
  // no permission, a read error.
  auto cannot_read = [&path](int error) {
    return Failure{kBadInput, "import-stats: cannot read " + path + ": " + std::strerror(error)};
  };
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) throw cannot_read(errno);
  std::string text;
  char chunk[4096];
  std::size_t n = 0;
  while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) text.append(chunk, n);
  // fread returns 0 both at the end of the file and on an error, and ferror tells them apart.
  // errno is saved before fclose, which may overwrite it.
  const int error = std::ferror(file) != 0 ? errno : 0;
  std::fclose(file);
  if (error != 0) throw cannot_read(error);
  return {path, text};
}

// Lists the columns whose value differs, as old -> new. An empty result means the team needs no
// write, and the caller relies on that. The exact comparison of floats is sound because the new
// values have already been through the stored format.
std::string Changes(const season::TeamStats& before, const season::TeamStats& after) {
  std::string text;
  for (const auto& column : kStatColumns) {
    const float was = before.*column.value, now = after.*column.value;
    if (was == now) continue;
    text += std::string(text.empty() ? "" : ", ") + column.name + " " + season::ValueText(was) + " -> " +
            season::ValueText(now);
  }
  return text;
}

}  // namespace

int ImportStats(const std::vector<std::string>& args, const Io& io, const ToolHooks& hooks) {
  Options options{
      "Writes teams' year-to-date statistics from a CSV file into the season's FOOTBALL.DAT, "
      "as the statistics form would.",
      "import-stats"};
  std::string path, dir = ".";
  int week = 0, bundled = 0;
  Option file_option = options.Add("FILE", path, "CSV file: team," + HeaderNeeded().substr(5));
  Option week_option = options.Add("--week", week, "the week's rows of a file with a week column");
  Option bundled_option =
      options.Add("--bundled", bundled, "the real 1990 totals before week WEEK (1-21)").OptionText("WEEK");
  bundled_option.Excludes(file_option).Excludes(week_option);
  options.Add("--dir", dir, "season directory (default: the current one)");
  if (const int code = options.Parse(args, io); code >= 0) return code;

  return Guarded(io, [&] {
    if (path.empty() && bundled_option.Count() == 0) {
      throw Failure{kBadInput, "import-stats: give a FILE.csv or --bundled WEEK (see zantrel import-stats --help)"};
    }
    StatsText file;
    std::optional<int> picked;
    if (bundled_option.Count() > 0) {
      if (bundled < 1 || bundled > season::kWeeks) {
        throw Failure{kBadInput, "import-stats: --bundled: the real totals are of weeks 1-" +
                                     std::to_string(season::kWeeks) + ", not " + std::to_string(bundled)};
      }
      file = CarriedTotals(hooks.facts);
      picked = bundled;
    } else {
      file = ReadStatsFile(path);
      if (week_option.Count() > 0) picked = week;
    }
    const std::vector<TeamRow> rows = ReadRows(file, picked);

    SeasonDir season_dir(dir, hooks.directory);
    season_dir.Lock();
    season::RecordFile season_file = season_dir.OpenSeasonFile();
    std::vector<std::string> changed;
    for (const TeamRow& row : rows) {
      season::Record record = season_file.Read(row.team);
      season::TeamRecord team = season::TeamRecord::From(record);
      const std::string changes = Changes(team.stats, row.stats);
      if (changes.empty()) continue;
      changed.push_back(TeamKey(row.team) + ": " + changes);
      team.stats = row.stats;
      team.Into(record);
      season_file.Write(row.team, record);
    }
    // What is about to be written passes the check FOOTBALL.DAT passes when
    // it is opened, so that the season written always opens again.
    try {
      season::CheckSeasonFile(season_file);
    } catch (const season::DamagedFile& damage) {
      throw Failure{kBadInput, file.label + " was not imported: " + season_file.name() + " would not open (" +
                                   damage.fault + "); nothing was written"};
    }
    // One unit: every team of the file or, when a write fails, none.
    season_file.Commit();
    for (const auto& line : changed) io.out << line << "\n";
    const std::size_t unchanged = rows.size() - changed.size();
    if (changed.empty()) {
      io.out << "every team already held these values; nothing was written\n";
    } else {
      io.out << changed.size() << (changed.size() == 1 ? " team" : " teams") << " changed";
      if (unchanged > 0) io.out << ", " << unchanged << " unchanged";
      io.out << " in " << season_dir.path() << "/" << season_file.name() << "\n";
    }
    return kDone;
  });
}

}  // namespace commands
