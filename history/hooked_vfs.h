// SQLite's file calls on HISTORY.DB and its journal and log, asked of the
// same fault hook as the season directory's own calls (tests only: a
// failure or a stop at any call SQLite makes, as at any call the program
// makes itself).
#pragma once

#include <string>

#include "pc/posix_files.h"

struct sqlite3_vfs;

namespace history {

/// An SQLite VFS over the system's own that asks `hook` before each open,
/// read, write, fsync, truncate and unlink, with the call's name and the
/// file's name without its folder ("HISTORY.DB-wal"). A nonzero errno from
/// the hook fails the call as that error would (ENOSPC: the disk is full;
/// anything else: an I/O error). Registered while it lives, under name().
class HookedVfs {
 public:
  explicit HookedVfs(pc::FaultHook hook);
  ~HookedVfs();
  HookedVfs(const HookedVfs&) = delete;
  HookedVfs& operator=(const HookedVfs&) = delete;

  const char* name() const { return name_.c_str(); }
  /// 0, or the errno the hook fails this call with.
  int Ask(const char* call, const char* path) const;
  sqlite3_vfs* real() const { return real_; }

 private:
  pc::FaultHook hook_;
  std::string name_;
  sqlite3_vfs* real_;
  sqlite3_vfs* vfs_;
};

}  // namespace history
