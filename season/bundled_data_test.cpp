/*
 * Checks the supplied schedule and previous-season bytes against the CSV files of the source data
 * and against figures written out here. RecordOf cuts fixed-length records out of the bytes for
 * the season types to decode, while CsvRows and TeamNumber turn the CSV text into values to
 * compare with them. The games each team has behind it are recounted from the CSV, so the expected
 * numbers do not rest on the stored ones.
 */
#include "season/bundled_data.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "season/datafiles.h"
#include "season/season_model.h"

namespace season {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Copies record r, counted from 1: with a length of 8, record 22 starts at byte 168. The range is
// not checked here, so the file must hold at least r * length bytes.
Record RecordOf(const Bytes& file, int r, int length) {
  Record record(length);
  const auto start = static_cast<std::size_t>((r - 1) * length);
  std::copy(file.begin() + static_cast<std::ptrdiff_t>(start),
            file.begin() + static_cast<std::ptrdiff_t>(start) + length, record.bytes.begin());
  return record;
}

// The rows of a CSV file of the source data, header left out.
std::vector<std::vector<std::string>> CsvRows(const std::string& name) {
  std::ifstream in(std::string(ZANTREL_SOURCE_DATA) + "/" + name);
  // A missing file is reported here without stopping the test; the caller then gets no rows, and
  // its ASSERT on the row count ends it.
  EXPECT_TRUE(in) << name;
  std::vector<std::vector<std::string>> rows;
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line)) {
    // The carriage return of a CRLF line end would otherwise stick to the last cell and keep a
    // blank line from being skipped.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    std::vector<std::string> cells;
    // Splits at every comma, with no regard for quotes, and drops an empty last cell.
    std::stringstream cells_in(line);
    std::string cell;
    while (std::getline(cells_in, cell, ',')) cells.push_back(cell);
    rows.push_back(cells);
  }
  return rows;
}

// Finds a team's number by its name without trailing blanks. An unknown name fails the test and
// gives 0, which is no team's number.
int TeamNumber(const std::string& key) {
  for (int t = 1; t <= kTeams; ++t) {
    std::string name = kTeamNames[static_cast<std::size_t>(t)];
    // For a name of blanks only, the search gives npos, and npos + 1 wraps to 0, so the whole name
    // is erased.
    name.erase(name.find_last_not_of(' ') + 1);
    if (name == key) return t;
  }
  ADD_FAILURE() << "unknown team " << key;
  return 0;
}

// Binary mode keeps the bytes as stored. A file that cannot be opened gives an empty vector, which
// the size checks on the embedded bytes keep from passing as a match.
Bytes FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(BundledData, TheBuiltFilesAreTheEmbeddedBytes) {
  EXPECT_EQ(FileBytes(std::string(ZANTREL_BUILT_DATA) + "/SCHEDULE.90"), BundledSchedule());
  EXPECT_EQ(FileBytes(std::string(ZANTREL_BUILT_DATA) + "/1989FOOT.DAT"), BundledPreviousSeason());
  // 21 weeks and 224 games make 245 records of 8 bytes, 1960 in all; 28 teams of 32 bytes make
  // 896.
  EXPECT_EQ(BundledSchedule().size(), 245u * 8);
  EXPECT_EQ(BundledPreviousSeason().size(), 28u * 32);
}

TEST(BundledData, CalendarWeeksHoldTheirSundays) {
  const Bytes file = BundledSchedule();
  const auto weeks = CsvRows("weeks-1990.csv");
  ASSERT_EQ(weeks.size(), 21u);
  EXPECT_EQ(ScheduleWeekRecord::From(RecordOf(file, 1, 8)).WeekSunday, 900909);
  EXPECT_EQ(ScheduleWeekRecord::From(RecordOf(file, 17, 8)).WeekSunday, 901230);
  EXPECT_EQ(ScheduleWeekRecord::From(RecordOf(file, 18, 8)).WeekSunday, 910106);
  EXPECT_EQ(ScheduleWeekRecord::From(RecordOf(file, 21, 8)).WeekSunday, 910127);
  for (int w = 1; w <= 21; ++w) {
    const Record r = RecordOf(file, w, 8);
    const auto& date = weeks[static_cast<std::size_t>(w - 1)][1];  // YYYY-MM-DD
    // 1990-09-09 becomes 90 * 10000 + 9 * 100 + 9 = 900909; in January 1991 the year part rises to
    // 91.
    const int yymmdd = (std::stoi(date.substr(0, 4)) - 1900) * 10000 + std::stoi(date.substr(5, 2)) * 100 +
                       std::stoi(date.substr(8, 2));
    EXPECT_EQ(ScheduleWeekRecord::From(r).WeekSunday, static_cast<float>(yymmdd)) << "week " << w;
    EXPECT_EQ(Bytes(r.bytes.begin() + 4, r.bytes.end()), Bytes(4, 0)) << "week " << w;
  }
}

TEST(BundledData, EveryCalendarGameHasItsTeamsAndTheirEarlierGames) {
  // Recount from the CSV: games each team played in the weeks before.
  const Bytes file = BundledSchedule();
  const auto games = CsvRows("schedule-1990.csv");
  ASSERT_EQ(games.size(), 224u);
  std::map<int, std::map<int, int>> games_by_week_and_team;  // week -> team -> games in that week
  for (const auto& g : games) {
    ++games_by_week_and_team[std::stoi(g[0])][TeamNumber(g[1])];
    ++games_by_week_and_team[std::stoi(g[0])][TeamNumber(g[2])];
  }
  auto played_before = [&](int week, int team) {
    int n = 0;
    for (const auto& [w, teams] : games_by_week_and_team) {
      // The map is ordered by week, so the sum can stop at the first week that is not earlier; for
      // week 1 it stays 0.
      if (w >= week) break;
      // A team with a bye has no entry for that week and adds nothing.
      if (auto it = teams.find(team); it != teams.end()) n += it->second;
    }
    return n;
  };
  for (std::size_t i = 0; i < games.size(); ++i) {
    const int week = std::stoi(games[i][0]);
    const int visitor = TeamNumber(games[i][1]), home = TeamNumber(games[i][2]);
    // Rows and records run in the same order: row 0 is record 22 and row 223 is record 245.
    const int r = kFirstScheduleGame + static_cast<int>(i);
    const auto stored = ScheduleGameRecord::From(RecordOf(file, r, 8));
    EXPECT_EQ(stored.SchedVisitor, visitor) << "record " << r;
    EXPECT_EQ(stored.SchedHome, home) << "record " << r;
    EXPECT_EQ(stored.SchedVisitorGames, played_before(week, visitor)) << "record " << r;
    EXPECT_EQ(stored.SchedHomeGames, played_before(week, home)) << "record " << r;
    // The game is where the calendar looks for its week.
    EXPECT_GT(r, 21 + WeekOffset(week)) << "record " << r;
    // For week 4 the two bounds are 21 + 42 = 63, exclusive, and 63 + 12 = 75, so its records are
    // 64 to 75.
    EXPECT_LE(r, 21 + WeekOffset(week) + WeekGames(week)) << "record " << r;
  }
  // Week 1 opens at zero; the 49ers had a week-4 bye, so in week 5 they
  // have 3 games behind them.
  EXPECT_EQ(ScheduleGameRecord::From(RecordOf(file, 22, 8)).SchedHomeGames, 0);
  EXPECT_EQ(played_before(5, 1), 3);
  // Sixteen earlier weeks less the one bye.
  EXPECT_EQ(played_before(17, 1), 15);
}

TEST(BundledData, PreviousSeasonHoldsThe1989Totals) {
  const Bytes file = BundledPreviousSeason();
  for (int t = 1; t <= kTeams; ++t) {
    // Compared with its padding, unlike in TeamNumber.
    EXPECT_EQ(TeamRecord::From(RecordOf(file, t, 32)).TeamRecordName, kTeamNames[static_cast<std::size_t>(t)]);
  }
  const auto niners = TeamRecord::From(RecordOf(file, 1, 32)).stats;
  EXPECT_EQ(niners.RYF, 1966);
  EXPECT_EQ(niners.PYF, 4302);
  EXPECT_EQ(niners.RYA, 1383);
  EXPECT_EQ(niners.PYA, 3235);
  EXPECT_EQ(niners.PTF, 442);
  EXPECT_EQ(niners.PTA, 253);
  const auto bengals = TeamRecord::From(RecordOf(file, 9, 32)).stats;
  EXPECT_EQ(bengals.PTF, 404);
  EXPECT_EQ(bengals.PTA, 285);
  // League totals balance: what one team gains, another allows.
  float rushing_for = 0, rushing_against = 0, points_for = 0, points_against = 0;
  for (int t = 1; t <= kTeams; ++t) {
    const auto s = TeamRecord::From(RecordOf(file, t, 32)).stats;
    rushing_for += s.RYF, rushing_against += s.RYA, points_for += s.PTF, points_against += s.PTA;
  }
  // Exact comparison works because whole numbers of this size, and their sums, fit a float without
  // rounding.
  EXPECT_EQ(rushing_for, 51646);
  EXPECT_EQ(rushing_against, 51646);
  EXPECT_EQ(points_for, 9232);
  EXPECT_EQ(points_against, 9232);
}

}  // namespace
}  // namespace season
