#include "season/new_season.h"

#include <filesystem>
#include <optional>
#include <ostream>
#include <system_error>

#include "pc/dos_files.h"
#include "pc/posix_files.h"
#include "season/bundled_data.h"
#include "season/datafiles.h"
#include "season/installed_files.h"
#include "season/season_model.h"

namespace season {

std::vector<std::uint8_t> NewSeasonFile(const std::string& date_key) {
  std::vector<std::uint8_t> file;
  for (int t = 1; t <= kTeams; ++t) {
    Record record;
    TeamRecord{kTeamNames[static_cast<std::size_t>(t)], {}}.Into(record);
    record.AppendTo(file);
  }
  Record date;
  WriteDateText(date, std::string(8, ' '), date_key);
  date.AppendTo(file);

  Record week;
  WeekRecord open_week;
  open_week.WeekSettings = WeekSettingsText(0, 0, 0);
  open_week.Into(week);
  week.AppendTo(file);

  // Game records marked reviewed, so that no week is open: nothing to
  // review and nothing that a re-run would use.
  for (int g = 1; g <= kMaxGames; ++g) {
    Record record;
    GameRecord game;
    game.GamePlayCode = 1;
    game.GameReviewed = "Y";
    game.Into(record);
    record.AppendTo(file);
  }
  Record().AppendTo(file);  // the year record, all zero
  return file;
}

namespace {

// The copy of a bundled file installed with the program replaces the one
// built in (`bytes`); one of another length than the built-in copy, or
// something that is no readable file, is a broken installation, refused
// with a message.
bool InstalledOrBuiltIn(const char* name, std::vector<std::uint8_t>& bytes, std::ostream& err) {
  std::string path;
  std::optional<std::vector<std::uint8_t>> installed;
  try {
    installed = ReadInstalledFile(name, &path);
  } catch (const InstalledFileError& error) {
    err << "zantrel: new-season: " << error.Message() << "; reinstall zantrel; nothing was written\n";
    return false;
  }
  if (!installed) return true;
  if (installed->size() != bytes.size()) {
    err << "zantrel: new-season: " << path << " holds " << installed->size() << " bytes, not " << bytes.size()
        << "; reinstall zantrel; nothing was written\n";
    return false;
  }
  bytes = std::move(*installed);
  return true;
}

}  // namespace

int MakeNewSeason(const std::string& dir, std::ostream& err, const std::string& date_key,
                  const std::function<bool(std::ostream& err)>& before_files, const pc::FaultHook& fault_hook) {
  const std::string who = "zantrel: new-season: ";
  // The bundled files first: a broken installation makes nothing, not even
  // the directory.
  std::vector<std::uint8_t> schedule = BundledSchedule();
  std::vector<std::uint8_t> previous = BundledPreviousSeason();
  if (!InstalledOrBuiltIn(kScheduleFile, schedule, err) || !InstalledOrBuiltIn(kPreviousFile, previous, err)) {
    return 1;
  }
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    err << who << "cannot make the directory " << dir << ": " << ec.message() << "\n";
    return 1;
  }
  pc::PosixDirectory directory(dir, fault_hook);
  if (!directory.Ok()) {
    err << who << "cannot open " << directory.Error() << "\n";
    return 1;
  }
  if (!directory.Lock()) {
    // A lock call that fails is said as it is: no other copy need be running.
    if (directory.LockedElsewhere()) {
      err << who << "another copy of zantrel is using " << dir << "; nothing was written\n";
    } else {
      err << who << directory.Error() << "; nothing was written\n";
    }
    return 1;
  }
  pc::DosFiles dos(directory);
  bool ambiguous = false;
  const auto existing = dos.Resolve(kSeasonFile, &ambiguous);
  if (existing || ambiguous) {
    err << who << dir << " already holds a season file ("
        << (existing ? *existing : std::string("two files named FOOTBALL.DAT but for case"))
        << "); it is never overwritten, and nothing was written\n";
    return 1;
  }
  if (before_files && !before_files(err)) return 1;
  // The season file last: a failure before it leaves no season behind, and
  // running the command again finishes the job.
  const std::pair<const char*, std::vector<std::uint8_t>> files[] = {
      {kScheduleFile, std::move(schedule)},
      {kPreviousFile, std::move(previous)},
      {kSeasonFile, NewSeasonFile(date_key)},
  };
  for (const auto& [name, bytes] : files) {
    std::string error;
    if (!dos.Write(name, bytes, error)) {
      err << who << error << "\n";
      return 1;
    }
  }
  return 0;
}

}  // namespace season
