/*
 * Opens the directory, lays the optional wrapper over it and builds the DOS layer on top; locking
 * and sweeping wait for a separate call.
 */
#include "season/season_directory.h"

namespace season {

SeasonDirectory::SeasonDirectory(const std::string& path, const DirectoryHooks& hooks)
    : path_(path), hooks_(hooks), directory_(path, hooks.fault_hook) {
  // dos_ stays null on this path, so dos() must not be called.
  if (!directory_.Ok()) return;
  if (hooks_.wrap) wrapped_ = hooks_.wrap(directory_);
  dos_ = std::make_unique<pc::DosFiles>(wrapped_ ? *wrapped_ : static_cast<pc::FileSystem&>(directory_));
}

SeasonDirectory::Kept SeasonDirectory::KeepToThisRun() {
  if (!directory_.Lock()) return directory_.LockedElsewhere() ? Kept::kHeldElsewhere : Kept::kFailed;
  directory_.RemoveStaleTemporaries();
  return Kept::kKept;
}

}  // namespace season
