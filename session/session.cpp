/*
 * Opens a season directory, lays the DOS file layer over it or its wrapper, and locks and sweeps
 * it on request.
 */
#include "session/session.h"

namespace session {

Session::Session(const std::string& dir, const DirectoryHooks& hooks) : dir_(dir), directory_(dir, hooks.fault_hook) {
  // A failed open leaves dos_ null, so dos() must not be called.
  if (!directory_.Ok()) return;
  if (hooks.wrap) wrapped_ = hooks.wrap(directory_);
  dos_ = std::make_unique<pc::DosFiles>(wrapped_ ? *wrapped_ : static_cast<pc::FileSystem&>(directory_));
}

Session::Kept Session::KeepToThisRun() {
  if (!directory_.Lock()) return directory_.LockedElsewhere() ? Kept::kHeldElsewhere : Kept::kFailed;
  directory_.RemoveStaleTemporaries();
  return Kept::kKept;
}

}  // namespace session
