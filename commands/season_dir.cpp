#include "commands/season_dir.h"

#include "season/checks.h"
#include "season/records.h"

namespace commands {

SeasonDir::SeasonDir(const std::string& path, const season::DirectoryHooks& hooks) : session_(path, hooks) {
  if (!session_.Ok()) throw Failure{kBadInput, "--dir: " + session_.Error()};
}

void SeasonDir::Lock() {
  if (session_.KeepToThisRun() != session::Session::Kept::kKept) {
    throw Failure{kFailed, "another copy of the program is running in " + path() +
                               "; end it and try again (nothing was written)"};
  }
}

season::RecordFile SeasonDir::OpenSeasonFile() {
  bool ambiguous = false;
  if (!dos().Resolve(season::kSeasonFile, &ambiguous) && !ambiguous) {
    throw Failure{kFailed, path() + " holds no season (there is no " + std::string(season::kSeasonFile) +
                               "); make one with: zantrel new-season " + path()};
  }
  season::RecordFile file(dos(), nullptr, season::kSeasonFile, season::kSeasonRecordLength);
  season::CheckSeasonFile(file);
  return file;
}

}  // namespace commands
