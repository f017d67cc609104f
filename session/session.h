// A session: a season directory opened for a run of the program or for a
// season tool, in one place: the POSIX directory, kept to one program when
// asked (its lock, then the sweep of the temporary files an interrupted
// write left) and the DOS layer over it. A season tool stands on this
// alone and builds no PC; the program's session (program_session.h) is
// built on it.
//
// The tests reach the directory through its hooks, never through the
// options of the program or of a tool.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "pc/dos_files.h"
#include "pc/file_system.h"
#include "pc/posix_files.h"

namespace session {

/// What a test puts between a season directory and the program; empty for
/// the program and the tools.
struct DirectoryHooks {
  /// Faults injected into the directory's own file calls, the lock and the
  /// stale-file sweep included (see pc::FaultHook); the program's session
  /// puts it into the history's file calls too.
  pc::FaultHook fault_hook;
  /// Wraps the directory before the DOS layer sees it (a write-protected
  /// drive, a failing write); the lock and the sweep still work on the real
  /// directory. Empty, or a wrapper returning null: the directory as it is.
  std::function<std::unique_ptr<pc::FileSystem>(pc::FileSystem& real)> wrap;
};

class Session {
 public:
  /// Opens the season directory `dir`, neither kept nor swept.
  explicit Session(const std::string& dir, const DirectoryHooks& hooks = {});
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  /// False when `dir` is no directory that can be opened (Error() says
  /// why); then nothing else may be used.
  bool Ok() const { return directory_.Ok(); }
  const std::string& Error() const { return directory_.Error(); }

  enum class Kept { kKept, kHeldElsewhere, kFailed };
  /// Takes the directory's lock for as long as the session lives, then
  /// removes the temporary files an interrupted write left. kHeldElsewhere:
  /// another copy of the program holds it; kFailed: the lock call failed
  /// (Error() says why). Nothing is swept unless the lock is taken. A
  /// session that only reads never takes it: every write renames a whole
  /// new file into place.
  Kept KeepToThisRun();

  const std::string& dir() const { return dir_; }
  pc::DosFiles& dos() { return *dos_; }

 private:
  std::string dir_;
  pc::PosixDirectory directory_;
  std::unique_ptr<pc::FileSystem> wrapped_;
  std::unique_ptr<pc::DosFiles> dos_;
};

}  // namespace session
