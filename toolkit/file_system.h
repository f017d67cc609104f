// The directory the DOS layer works in, behind an interface so that tests
// can stand in a write-protected drive or a failing write (root, who runs CI,
// ignores file permissions).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace toolkit {

class FileSystem {
 public:
  struct Entry {
    std::string name;
    bool directory = false;
  };

  virtual ~FileSystem() = default;

  /// Every entry of the directory (temporary files of this program left out).
  virtual std::vector<Entry> List() = 0;
  /// Reads a whole file; false when it cannot be read.
  virtual bool ReadAll(const std::string& name, std::vector<std::uint8_t>& out) = 0;
  /// Replaces (or creates) a file as one unit: a temporary file in the same
  /// directory, flushed to disk, renamed over the old one, the old file's
  /// permissions kept. On failure the old file is unchanged and `error`
  /// says why.
  virtual bool ReplaceAtomically(const std::string& name, const std::vector<std::uint8_t>& bytes,
                                 std::string& error) = 0;
  /// Creates an empty file that must not exist yet; false when it exists or
  /// cannot be created.
  virtual bool CreateExclusive(const std::string& name) = 0;
  virtual bool Remove(const std::string& name) = 0;
};

}  // namespace toolkit
