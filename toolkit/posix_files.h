// The real season directory: POSIX file calls (fsync, rename, locks) live
// here and nowhere else.
#pragma once

#include <string>

#include "toolkit/file_system.h"

namespace toolkit {

class PosixDirectory : public FileSystem {
 public:
  /// Opens `path`; Ok() tells whether it is a directory that could be
  /// opened (Error() says why not).
  explicit PosixDirectory(std::string path);
  ~PosixDirectory() override;
  PosixDirectory(const PosixDirectory&) = delete;
  PosixDirectory& operator=(const PosixDirectory&) = delete;

  bool Ok() const { return dir_fd_ >= 0; }
  const std::string& Error() const { return error_; }
  const std::string& path() const { return path_; }

  /// Takes the directory's lock so that a second copy of the program in
  /// the same directory is refused. The directory itself is locked, since a
  /// lock on a data file would be lost at its first rename. False when
  /// another process holds it.
  bool Lock();
  /// Removes temporary files that an interrupted write left behind.
  void RemoveStaleTemporaries();

  std::vector<Entry> List() override;
  bool ReadAll(const std::string& name, std::vector<std::uint8_t>& out) override;
  bool ReplaceAtomically(const std::string& name, const std::vector<std::uint8_t>& bytes,
                         std::string& error) override;
  bool CreateExclusive(const std::string& name) override;
  bool Remove(const std::string& name) override;

  /// True for the names of this program's temporary files.
  static bool IsTemporaryName(const std::string& name);

 private:
  std::string path_;
  std::string error_;
  int dir_fd_ = -1;
};

/// The folder of the running program's executable, symbolic links
/// resolved ("/usr/bin"); empty when the system cannot tell.
std::string ExecutableDir();

}  // namespace toolkit
