// A season directory opened for a run or a season tool, in one place: the
// POSIX directory, its lock and the sweep of the temporary files an
// interrupted write left, and the DOS layer over it. The tests reach the
// directory through its hooks, never through the options of the program.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "pc/dos_files.h"
#include "pc/file_system.h"
#include "pc/posix_files.h"

namespace season {

/// What a test puts between a season directory and the program; empty for
/// the program itself.
struct DirectoryHooks {
  /// Faults injected into the directory's own file calls, the lock and the
  /// stale-file sweep included (see pc::FaultHook).
  pc::FaultHook fault_hook;
  /// Wraps the directory before the DOS layer sees it (a write-protected
  /// drive, a failing write); the lock and the sweep still work on the real
  /// directory. Empty, or a wrapper returning null: the directory as it is.
  std::function<std::unique_ptr<pc::FileSystem>(pc::FileSystem& real)> wrap;
};

class SeasonDirectory {
 public:
  SeasonDirectory(const std::string& path, const DirectoryHooks& hooks = {});
  SeasonDirectory(const SeasonDirectory&) = delete;
  SeasonDirectory& operator=(const SeasonDirectory&) = delete;

  /// False when `path` is no directory that can be opened (Error() says
  /// why); then nothing else may be used.
  bool Ok() const { return directory_.Ok(); }
  const std::string& Error() const { return directory_.Error(); }

  enum class Kept { kKept, kHeldElsewhere, kFailed };
  /// Takes the directory's lock for as long as this object lives, then
  /// removes the temporary files an interrupted write left. kHeldElsewhere:
  /// another copy of the program holds it; kFailed: the lock call failed
  /// (Error() says why). Nothing is swept unless the lock is taken.
  Kept KeepToThisRun();

  const std::string& path() const { return path_; }
  const DirectoryHooks& hooks() const { return hooks_; }
  pc::DosFiles& dos() { return *dos_; }

 private:
  std::string path_;
  DirectoryHooks hooks_;
  pc::PosixDirectory directory_;
  std::unique_ptr<pc::FileSystem> wrapped_;
  std::unique_ptr<pc::DosFiles> dos_;
};

}  // namespace season
