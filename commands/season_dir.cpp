#include "commands/season_dir.h"

#include "season/checks.h"
#include "season/records.h"

namespace commands {

SeasonDir::SeasonDir(const std::string& path, const FileSystemWrapper& wrap_files)
    : path_(path), directory_(path) {
  if (!directory_.Ok()) throw Failure{kBadInput, "--dir: " + directory_.Error()};
  if (wrap_files) wrapped_ = wrap_files(directory_);
  dos_ = std::make_unique<toolkit::DosFiles>(wrapped_ ? *wrapped_ : static_cast<toolkit::FileSystem&>(directory_));
}

SeasonDir::~SeasonDir() = default;

void SeasonDir::Lock() {
  if (!directory_.Lock()) {
    throw Failure{kFailed, "another copy of the program is running in " + path_ +
                               "; end it and try again (nothing was written)"};
  }
  directory_.RemoveStaleTemporaries();
}

season::RecordFile SeasonDir::OpenSeasonFile() {
  bool ambiguous = false;
  if (!dos_->Resolve(season::kSeasonFile, &ambiguous) && !ambiguous) {
    throw Failure{kFailed, path_ + " holds no season (there is no " + std::string(season::kSeasonFile) +
                               "); make one with: zantrel new-season " + path_};
  }
  season::RecordFile file(*dos_, nullptr, season::kSeasonFile, season::kSeasonRecordLength);
  season::CheckSeasonFile(file);
  return file;
}

}  // namespace commands
