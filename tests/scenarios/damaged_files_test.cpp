// The damaged-file sweep: every way the three data files can be spoiled —
// cut at every length, numbers out of range, huge numbers, something other
// than a file in their place — ends the run with a clear message naming
// the file, exit 1, nothing written and no hang. Each run is a child
// process of its own with a time limit. The sweep comes in parts (a file's
// cuts a range of lengths at a time, then its fields), each a test of its
// own, so that the parts run side by side.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "tests/testing/program_run.h"
#include "tests/testing/scenario.h"

namespace {

using scenario::Bytes;

constexpr unsigned kLimitSeconds = 30;

// Week 1 stored and open: game 1 (49ERS at BEARS, a play on the home team)
// waits for its review; the rest were reviewed and hold no teams.
void StoreOpenWeekOne(const std::string& dir) {
  scenario::SeasonFile file(dir);
  for (int g = 1; g <= 14; ++g) {
    season::GameRecord game;
    game.GamePlayCode = 1;
    game.GameReviewed = "Y";
    if (g == 1) {
      game.GameHome = 5;
      game.GameVisitor = 1;
      game.GameHfa = 3;
      game.GamePlayCode = 4;
      game.GameReviewed = "N";
    }
    file.SetGame(g, game);
  }
  season::WeekRecord week = file.Week();
  week.WeekSettings = season::WeekSettingsText(0.1f, 1, 0);
  file.SetWeek(week);
  // The date the set-up confirms is stored already, so that a run that
  // gets past it leaves the file byte for byte as it was.
  season::Record date = file.Get(season::kDateRecord);
  season::WriteDateText(date, "09/09/90", season::kDefaultDateKey);
  file.Put(season::kDateRecord, date);
  file.Save();
}

const std::string kToTheMenuAndOut = scenario::PassWeekSetup() + "keys F10\nkeys Enter\n";
const std::string kIntoTheReview = scenario::PassWeekSetup() + "keys F4\nkeys Enter\nkeys F10\nkeys Enter\n";
// The game selection's first game, brought up with last season's totals.
const std::string kIntoAGameRun =
    scenario::PassWeekSetup() + "keys F2\nkeys Enter\nkeys a Enter\nkeys F10\nkeys Enter\n";

struct DamageCase {
  std::string what;                               ///< for failure messages
  std::function<void(const std::string&)> spoil;  ///< spoils the season directory
  std::string message;                            ///< standard error's line, or its start when `prefix`
  bool prefix = false;
};

// The directory's names but the history's own files, which the start-up
// brings up to date before any data file is checked.
std::vector<std::string> DataNames(const scenario::TempDir& dir) {
  std::vector<std::string> names;
  for (const auto& name : dir.List())
    if (name.rfind("HISTORY.DB", 0) != 0) names.push_back(name);
  return names;
}

// One part of the sweep: the cuts of `file` to the lengths first to last - 1,
// or (last 0) its fields and what is not a file in its place.
struct SweepPart {
  const char* file;
  std::size_t first = 0, last = 0;
};

class DamagedFilesTest : public ::testing::TestWithParam<SweepPart> {
 protected:
  void SetUp() override {
    scenario::MakeSeason(pristine.path());
    StoreOpenWeekOne(pristine.path());
    // Team data to predict with, so that the game run gets as far as last
    // season's file.
    if (GetParam().file == std::string(season::kPreviousFile)) {
      scenario::SeasonFile file(pristine.path());
      for (int t = 1; t <= 28; ++t) {
        auto team = file.Team(t);
        team.stats = {1500, 2500, 1400, 2400, 300, 280};
        file.SetTeam(t, team);
      }
      file.Save();
    }
  }

  // Runs the script on a fresh copy of the season spoiled by the case and
  // checks the clear end: the message, exit 1, every file as it was.
  void Expect(const DamageCase& c, const std::string& script) {
    scenario::TempDir dir;
    for (const char* name : {season::kSeasonFile, season::kScheduleFile, season::kPreviousFile})
      dir.Write(name, pristine.Read(name));
    c.spoil(dir.path());
    std::vector<std::pair<std::string, Bytes>> before;
    for (const auto& name : dir.List()) {
      const std::string path = dir.PathOf(name);
      if (std::filesystem::is_regular_file(path) && ::access(path.c_str(), R_OK) == 0)
        before.push_back({name, dir.Read(name)});
    }
    const std::vector<std::string> names_before = DataNames(dir);

    scenario::ScenarioOptions options;
    options.silent = true;
    const auto run = scenario::RunScriptInChild(dir.path(), script, options, kLimitSeconds);

    ++runs;
    ASSERT_FALSE(run.timed_out) << c.what << ": hangs";
    ASSERT_EQ(run.signal, 0) << c.what << ": killed by signal " << run.signal;
    EXPECT_EQ(run.exit_code, 1) << c.what;
    if (c.prefix)
      EXPECT_EQ(run.err.substr(0, c.message.size()), c.message) << c.what << ": " << run.err;
    else
      EXPECT_EQ(run.err, c.message + "\n") << c.what;
    EXPECT_EQ(DataNames(dir), names_before) << c.what << ": no file made or left";
    for (const auto& [name, bytes] : before) EXPECT_EQ(dir.Read(name), bytes) << c.what << ": " << name;
  }

  scenario::TempDir pristine;
  int runs = 0;
};

// Spoilers shared by the three files.
std::function<void(const std::string&)> CutTo(const char* name, std::size_t size) {
  return [=](const std::string& dir) { std::filesystem::resize_file(dir + "/" + name, size); };
}

std::function<void(const std::string&)> PutNumber(int record, int offset, float value) {
  return [=](const std::string& dir) {
    scenario::SeasonFile file(dir);
    season::Record r = file.Get(record);
    r.SetNumber(offset, value);
    file.Put(record, r);
    file.Save();
  };
}

std::function<void(const std::string&)> PutBytes(const char* name, int record_length, int record, int offset,
                                                 Bytes bytes) {
  return [=](const std::string& dir) {
    scenario::SeasonFile file(dir, name, record_length);
    season::Record r = file.Get(record);
    std::copy(bytes.begin(), bytes.end(), r.bytes.begin() + offset);
    file.Put(record, r);
    file.Save();
  };
}

// Something that is not an ordinary file in the file's place, and a file
// that cannot be read.
std::vector<DamageCase> NotFiles(const char* name) {
  const std::string file = name;
  // clang-format off
  std::vector<DamageCase> cases = {
      {"a directory", [=](const std::string& dir) {
         std::filesystem::remove(dir + "/" + file);
         std::filesystem::create_directory(dir + "/" + file);
       }, "zantrel: " + file + ": is a directory, not an ordinary file"},
      {"a FIFO", [=](const std::string& dir) {
         std::filesystem::remove(dir + "/" + file);
         ::mkfifo((dir + "/" + file).c_str(), 0644);
       }, "zantrel: " + file + ": is a FIFO, not an ordinary file"},
      {"a dangling link", [=](const std::string& dir) {
         std::filesystem::remove(dir + "/" + file);
         std::filesystem::create_symlink(dir + "/GONE", dir + "/" + file);
       }, "zantrel: " + file + ": is a dangling link, not an ordinary file"},
  };
  // clang-format on
  // Root reads whatever the permissions say; the case needs another user.
  if (::geteuid() != 0) {
    cases.push_back({"no read permission", [=](const std::string& dir) { ::chmod((dir + "/" + file).c_str(), 0); },
                     "zantrel: " + file + ": cannot be read: Permission denied"});
  }
  return cases;
}

std::vector<DamageCase> Cuts(const char* name, std::size_t first, std::size_t last) {
  std::vector<DamageCase> cases;
  for (std::size_t size = first; size < last; ++size)
    cases.push_back(
        {"cut to " + std::to_string(size), CutTo(name, size), "zantrel: " + std::string(name) + ": record ", true});
  return cases;
}

std::vector<DamageCase> SeasonFileFields() {
  std::vector<DamageCase> cases;
  using namespace season;
  const float kHuge = 1e30f;
  const std::vector<std::tuple<int, int, float, std::string>> numbers = {
      {31, game_field::kPlayCode, 0, "record 31 holds play code 0, not 1-9"},
      {31, game_field::kPlayCode, 10, "record 31 holds play code 10, not 1-9"},
      {31, game_field::kPlayCode, 4.5f, "record 31 holds play code 4.5, not 1-9"},
      {31, game_field::kHfa, kHuge, "record 31 holds home-field advantage 1e+30, not 0-10"},
      {31, game_field::kStake, -kHuge, "record 31 holds stake -1e+30, beyond 1e+12 dollars"},
      {30, week_field::kWeekBetTies, kHuge, "record 30 holds WeekBetTies 1e+30, not 0-1000000000"},
      {30, week_field::kWeekPickTies, -1, "record 30 holds WeekPickTies -1, not 0-1000000000"},
      {30, week_field::kYearBetsWon, kHuge, "record 30 holds YearBetsWon 1e+30, not 0-1000000000"},
      {30, week_field::kYearPL, kHuge, "record 30 holds YearPL 1e+30, beyond 1e+12 dollars"},
      {7, team_field::kPTF, kHuge, "record 7 holds PTF 1e+30, not 0-1000000000"},
      {28, team_field::kRYA, -5, "record 28 holds RYA -5, not 0-1000000000"},
      {45, year_field::kYearPicks, kHuge, "record 45 holds YearPicks 1e+30, not 0-1000000000"},
  };
  for (const auto& [record, offset, value, fault] : numbers)
    cases.push_back({fault, PutNumber(record, offset, value), "zantrel: FOOTBALL.DAT: " + fault});
  // The largest magnitude a stored number has (exponent and fraction all
  // ones), in every number field of a record.
  const Bytes kLargest = {0xFF, 0xFF, 0xFF, 0xFF};
  const std::vector<std::pair<int, std::vector<int>>> number_fields = {
      {3, {8, 12, 16, 20, 24, 28}},
      {30, {8, 12, 16, 24, 28}},
      {31, {game_field::kHfa, game_field::kStake, game_field::kPlayCode}},
      {45, {8, 12, 16, 20, 24}},
  };
  for (const auto& [record, offsets] : number_fields)
    for (int offset : offsets)
      cases.push_back({"largest number at record " + std::to_string(record) + " byte " + std::to_string(offset),
                       PutBytes(kSeasonFile, 32, record, offset, kLargest),
                       "zantrel: FOOTBALL.DAT: record " + std::to_string(record) + " holds ", true});
  const std::vector<std::pair<std::string, std::string>> texts = {
      {" 23", "record 30 holds week \"23\", not 0-22"},
      {"1-1", "record 30 holds week \"-1\", not 0-22"},
      {"1.5", "record 30 holds week \".5\", not 0-22"},
  };
  for (const auto& [text, fault] : texts)
    cases.push_back({fault, PutBytes(kSeasonFile, 32, 30, week_field::kWeekSettings, Bytes(text.begin(), text.end())),
                     "zantrel: FOOTBALL.DAT: " + fault});
  cases.push_back({"counts", PutBytes(kSeasonFile, 32, 30, 0, {'-', '1'}),
                   "zantrel: FOOTBALL.DAT: record 30 holds PicksWon \"-1\", not 0-99"});
  for (auto& c : NotFiles(kSeasonFile)) cases.push_back(c);
  return cases;
}

std::vector<DamageCase> CalendarFields() {
  std::vector<DamageCase> cases;
  const std::vector<std::tuple<int, Bytes, std::string>> fields = {
      {0, {0, 0}, "record 100 holds visiting team 0, not 1-28"},
      {2, {29, 0}, "record 100 holds home team 29, not 1-28"},
      {2, {0xFF, 0xFF}, "record 100 holds home team -1, not 1-28"},
      {4, {0xFF, 0x7F}, "record 100 holds visiting games played 32767, not 0-16"},
      {6, {0x00, 0x80}, "record 100 holds home games played -32768, not 0-16"},
  };
  for (const auto& [offset, bytes, fault] : fields)
    cases.push_back({fault, PutBytes(season::kScheduleFile, 8, 100, offset, bytes), "zantrel: SCHEDULE.90: " + fault});
  for (auto& c : NotFiles(season::kScheduleFile)) cases.push_back(c);
  return cases;
}

std::vector<DamageCase> PreviousSeasonFileFields() {
  std::vector<DamageCase> cases;
  cases.push_back({"huge points",
                   [](const std::string& dir) {
                     scenario::SeasonFile file(dir, season::kPreviousFile);
                     auto team = file.Team(9);
                     team.stats.PTA = 1e30f;
                     file.SetTeam(9, team);
                     file.Save();
                   },
                   "zantrel: 1989FOOT.DAT: record 9 holds PTA 1e+30, not 0-1000000000"});
  for (auto& c : NotFiles(season::kPreviousFile)) cases.push_back(c);
  return cases;
}

TEST_P(DamagedFilesTest, EndsTheRunWithAClearMessage) {
  const SweepPart& part = GetParam();
  const std::string file = part.file;
  // Last season's file is read when a game run predicts.
  const std::string& script = file == season::kPreviousFile ? kIntoAGameRun : kToTheMenuAndOut;
  std::vector<DamageCase> cases;
  if (part.last > 0)
    cases = Cuts(part.file, part.first, part.last);
  else if (file == season::kSeasonFile)
    cases = SeasonFileFields();
  else if (file == season::kScheduleFile)
    cases = CalendarFields();
  else
    cases = PreviousSeasonFileFields();
  for (const auto& c : cases) Expect(c, script);

  if (file == season::kSeasonFile && part.last == 0) {
    // Team numbers are checked when the review is about to use them.
    for (auto [offset, value, fault] : {std::tuple{season::game_field::kHome, 0.0f, "home team 0"},
                                        std::tuple{season::game_field::kVisitor, 29.0f, "visiting team 29"},
                                        std::tuple{season::game_field::kHome, 1e30f, "home team 1e+30"}})
      Expect({fault, PutNumber(31, offset, value),
              std::string("zantrel: FOOTBALL.DAT: record 31 holds ") + fault + ", not 1-28"},
             kIntoTheReview);
  }
  std::cout << file << ": " << runs << " damaged-file runs\n";
}

// Each file's cuts in ranges of this many lengths, then its fields.
constexpr std::size_t kCutsAPart = 256;

std::vector<SweepPart> Parts() {
  std::vector<SweepPart> parts;
  const std::pair<const char*, std::size_t> files[] = {
      {season::kSeasonFile, 45 * 32}, {season::kScheduleFile, 245 * 8}, {season::kPreviousFile, 28 * 32}};
  for (const auto& [file, size] : files) {
    for (std::size_t first = 0; first < size; first += kCutsAPart)
      parts.push_back({file, first, std::min(size, first + kCutsAPart)});
    parts.push_back({file, 0, 0});
  }
  return parts;
}

// "FOOTBALL_DAT_cut_0_to_255", "SCHEDULE_90_fields".
std::string PartName(const ::testing::TestParamInfo<SweepPart>& info) {
  std::string name = info.param.file;
  for (char& c : name)
    if (c == '.') c = '_';
  if (info.param.last == 0) return name + "_fields";
  return name + "_cut_" + std::to_string(info.param.first) + "_to_" + std::to_string(info.param.last - 1);
}

// The part as its test's name has it (never its bytes).
void PrintTo(const SweepPart& part, std::ostream* out) {
  *out << part.file;
  if (part.last > 0) *out << " cut to " << part.first << "-" << part.last - 1;
}

INSTANTIATE_TEST_SUITE_P(Sweep, DamagedFilesTest, ::testing::ValuesIn(Parts()), PartName);

// A lock call or a directory listing that fails is said as it is: never
// "another copy is running", never "missing".
TEST(SeasonDirectoryFaults, AFailedLockOrListingSaysWhatHappened) {
  struct Case {
    const char* call;
    int nth, error, exit_code;
    std::string message;
  };
  scenario::TempDir dir;
  scenario::MakeSeason(dir.path());
  // clang-format off
  const Case cases[] = {
      {"lock", 1, ENOLCK, 1,
       "zantrel: cannot lock " + dir.path() + ": No locks available; the season directory cannot be kept to one program\n"},
      // The first listing is the sweep of stale temporary files; the second
      // looks for FOOTBALL.DAT.
      {"list", 2, EIO, 1, "zantrel: cannot list the directory " + dir.path() + ": Input/output error\n"},
  };
  // clang-format on
  for (const auto& c : cases) {
    const auto before = dir.Read(season::kSeasonFile);
    scenario::ScenarioOptions options;
    options.silent = true;
    auto seen = std::make_shared<int>(0);
    options.fault_hook = [&c, seen](const char* call, const std::string&) {
      return std::string(call) == c.call && ++*seen == c.nth ? c.error : 0;
    };
    const auto run = scenario::RunScript(dir.path(), kToTheMenuAndOut, options);
    EXPECT_EQ(run.exit_code, c.exit_code) << c.call;
    EXPECT_EQ(run.err, c.message) << c.call;
    EXPECT_EQ(dir.Read(season::kSeasonFile), before) << c.call;
  }
}

}  // namespace
