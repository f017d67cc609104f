// The real season directory: POSIX file calls (fsync, rename, locks) live
// here and nowhere else.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>

#include "pc/file_system.h"

namespace pc {

/// Tests only: asked before every file call a PosixDirectory makes, with
/// the call's name ("open", "read", "write", "fsync", "rename", "unlink",
/// "list", "lock", ...) and the data file it is for ("" for the directory
/// itself). It returns 0 to let the call run, or an errno value (EIO,
/// ENOSPC) that the call then fails with; it may also end the process
/// there, as a crash would.
using FaultHook = std::function<int(const char* call, const std::string& file)>;

class PosixDirectory : public FileSystem {
 public:
  /// Opens `path`; Ok() tells whether it is a directory that could be
  /// opened (Error() says why not).
  explicit PosixDirectory(std::string path, FaultHook fault_hook = {});
  ~PosixDirectory() override;
  PosixDirectory(const PosixDirectory&) = delete;
  PosixDirectory& operator=(const PosixDirectory&) = delete;

  bool Ok() const { return dir_fd_ >= 0; }
  const std::string& Error() const { return error_; }
  const std::string& path() const { return path_; }

  /// Takes the directory's lock so that a second copy of the program in
  /// the same directory is refused. The directory itself is locked, since a
  /// lock on a data file would be lost at its first rename. False when the
  /// lock is not taken: LockedElsewhere() then tells whether another
  /// process holds it, and Error() says why the call failed otherwise.
  bool Lock();
  bool LockedElsewhere() const { return locked_elsewhere_; }
  /// Removes temporary files that an interrupted write left behind.
  void RemoveStaleTemporaries();
  /// Removes the temporary files left by processes that have ended (each
  /// temporary name carries its writer's process id), for a directory
  /// written without the lock, where another writer's file may be in use.
  void RemoveTemporariesOfEndedProcesses();

  std::vector<Entry> List() override;
  /// Refuses anything but an ordinary file before opening it, so that a
  /// FIFO or a device never blocks the program.
  bool ReadAll(const std::string& name, std::vector<std::uint8_t>& out) override;
  /// The old file is replaced only once the new bytes are on disk; the
  /// write counts as made only once the directory holding the new name is
  /// on disk too.
  bool ReplaceAtomically(const std::string& name, const std::vector<std::uint8_t>& bytes, std::string& error) override;
  /// Asks the fault hook "open", "pwrite", "fdatasync" (when durable) and,
  /// for a file it made, "fsync" of the directory.
  bool WriteInPlace(const std::string& name, std::uint64_t offset, const std::vector<std::uint8_t>& bytes, bool durable,
                    std::string& error) override;
  /// The marked probe is written under a temporary name and linked into
  /// place, so that it never appears without its mark.
  bool CreateExclusive(const std::string& name) override;
  bool Remove(const std::string& name) override;
  std::string LastError() const override { return last_error_; }

  /// True for the names of this program's temporary files.
  static bool IsTemporaryName(const std::string& name);

 private:
  /// True (errno set) when the fault hook fails this call.
  bool Faulted(const char* call, const std::string& file) const;
  /// A new temporary file holding `bytes`, flushed, to become `name`; its
  /// own name in `temp`. False (errno set, nothing left behind) when it
  /// cannot be made.
  bool WriteTemporary(const std::string& name, const std::vector<std::uint8_t>& bytes, mode_t mode, std::string& temp);
  /// The names in the directory but "." and ".."; false (errno set) when
  /// the listing fails.
  bool EntryNames(std::vector<std::string>& names);

  std::string path_;
  std::string error_;
  std::string last_error_;
  FaultHook fault_hook_;
  bool locked_elsewhere_ = false;
  int dir_fd_ = -1;
};

/// The folder of the running program's executable, symbolic links
/// resolved ("/usr/bin"); empty when the system cannot tell.
std::string ExecutableDir();

}  // namespace pc
