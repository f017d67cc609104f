// Fuzz target: the whole program run headless from any key script on a
// prepared season (every team's statistics entered, week 2 stored and open
// for its review, the date in week 3, so that every section can be
// reached). The data files are held in memory and start afresh for each
// input; the season's folder on disk (its lock, HISTORY.DB and its journal)
// is emptied before each input, so that every input starts from the same
// state and a finding reproduces from its input alone, and removed when the
// fuzzer ends. Printing is off. A script that is not one, or that waits more
// than ten minutes in all, is not run.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include "frame/frame.h"
#include "fuzz/scratch_folder.h"
#include "headless/script_host.h"
#include "season/bundled_data.h"
#include "season/datafiles.h"
#include "season/fuzz_directory.h"
#include "season/new_season.h"
#include "season/season_model.h"

namespace {

constexpr double kMaxWaitSeconds = 600;

class NullBuffer : public std::streambuf {
 protected:
  int overflow(int c) override { return c; }
};

season::Record RecordOf(const std::vector<std::uint8_t>& file, int r, int length) {
  season::Record record(length);
  std::copy(file.begin() + (r - 1) * length, file.begin() + r * length, record.bytes.begin());
  return record;
}

void PutRecord(std::vector<std::uint8_t>& file, int r, const season::Record& record) {
  std::copy(record.bytes.begin(), record.bytes.end(), file.begin() + (r - 1) * season::kSeasonRecordLength);
}

std::vector<std::uint8_t> PreparedSeason() {
  std::vector<std::uint8_t> file = season::NewSeasonFile(season::kDefaultDateKey);
  const auto schedule = season::BundledSchedule();
  for (int t = 1; t <= season::kTeams; ++t) {
    season::Record record = RecordOf(file, t, season::kSeasonRecordLength);
    auto team = season::TeamRecord::From(record);
    team.stats = {1500.0f + 10 * t, 2500, 1400, 2400.0f - 5 * t, 300, 280.0f + t};
    team.Into(record);
    PutRecord(file, t, record);
  }
  const int first = season::kFirstScheduleGame + season::WeekOffset(2);
  for (int g = 1; g <= season::WeekGames(2); ++g) {
    const auto cal = season::ScheduleGameRecord::From(RecordOf(schedule, first + g - 1, season::kScheduleRecordLength));
    season::GameRecord game;
    game.GameHome = static_cast<float>(cal.SchedHome);
    game.GameVisitor = static_cast<float>(cal.SchedVisitor);
    game.GameSpread = static_cast<float>(g % 7) - 3;
    game.GameHfa = 3;
    game.GameStake = g % 3 == 0 ? 100.0f : 0.0f;
    game.GamePlayCode = static_cast<float>(1 + (g % 3) * 3 + (g % 3 == 0 ? 1 : 0));
    game.GameReviewed = g > 10 ? "Y" : "N";
    season::Record record = RecordOf(file, season::kWeekRecord + g, season::kSeasonRecordLength);
    game.Into(record);
    PutRecord(file, season::kWeekRecord + g, record);
  }
  season::Record week_bytes = RecordOf(file, season::kWeekRecord, season::kSeasonRecordLength);
  auto week = season::WeekRecord::From(week_bytes);
  week.WeekSettings = season::WeekSettingsText(0.1f, 2, 0);
  week.Into(week_bytes);
  PutRecord(file, season::kWeekRecord, week_bytes);
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::vector<std::uint8_t> kSeason = PreparedSeason();
  static const std::vector<std::uint8_t> kSchedule = season::BundledSchedule();
  static const std::vector<std::uint8_t> kPrevious = season::BundledPreviousSeason();
  static const fuzz_support::ScratchFolder kFolder("zantrel-fuzz");

  std::vector<headless::ScriptLine> lines;
  std::string error;
  if (!headless::ParseScript(std::string(reinterpret_cast<const char*>(data), size), lines, error)) return 0;
  double waits = 0;
  for (const auto& line : lines) waits += line.seconds;
  if (waits > kMaxWaitSeconds) return 0;

  frame::ProgramOptions options;
  options.session.dir = kFolder.Emptied();
  options.session.printer = "off";
  options.session.pc.start_date = {1990, 9, 18};
  options.session.pc.start_seconds = 10 * 3600;
  options.run.silent = true;
  frame::RunHooks hooks;
  hooks.session.directory.wrap = [](pc::FileSystem&) {
    auto files = std::make_unique<season::fuzzing::MemoryDirectory>();
    files->files[season::kSeasonFile] = kSeason;
    files->files[season::kScheduleFile] = kSchedule;
    files->files[season::kPreviousFile] = kPrevious;
    return files;
  };
  NullBuffer null_buffer;
  std::ostream null_stream(&null_buffer);
  headless::ScriptHost host(std::move(lines), null_stream);
  const int exit_code = frame::RunProgram(host, options, null_stream, hooks);
  // The prepared season is sound and every write succeeds: only the
  // program's own ends and a script that ran out are expected.
  if (exit_code != 0 && exit_code != 3) __builtin_trap();
  return 0;
}
