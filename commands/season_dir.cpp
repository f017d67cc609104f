#include "commands/season_dir.h"

#include "season/checks.h"
#include "season/records.h"

namespace commands {

SeasonDir::SeasonDir(const std::string& path, const session::DirectoryHooks& hooks) : session_(path, hooks) {
  if (!session_.Ok()) throw Failure{kBadInput, "--dir: " + session_.Error()};
}

void SeasonDir::Lock() {
  switch (session_.KeepToThisRun()) {
    case session::Session::Kept::kKept: return;
    case session::Session::Kept::kHeldElsewhere:
      throw Failure{kFailed, "another copy of the program is running in " + path() +
                                 "; end it and try again (nothing was written)"};
    case session::Session::Kept::kFailed:
      // Said as it is: a lock call that fails is no copy running.
      throw Failure{kFailed,
                    session_.Error() + "; the season directory cannot be kept to one program (nothing was written)"};
  }
}

season::RecordFile SeasonDir::OpenSeasonFile() {
  bool ambiguous = false;
  if (!dos().Resolve(season::kSeasonFile, &ambiguous) && !ambiguous) {
    // A directory or a dangling link under the name is a damaged season,
    // said as the program says it, not a season never made.
    season::RefuseNonFile(dos(), season::kSeasonFile);
    throw Failure{kFailed, path() + " holds no season (there is no " + std::string(season::kSeasonFile) +
                               "); make one with: zantrel new-season " + path()};
  }
  season::RecordFile file(dos(), nullptr, season::kSeasonFile, season::kSeasonRecordLength);
  season::CheckSeasonFile(file);
  return file;
}

}  // namespace commands
