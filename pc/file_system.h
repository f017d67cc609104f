// The directory the DOS layer works in, behind an interface so that tests
// can stand in a write-protected drive or a failing write (root, who runs CI,
// ignores file permissions).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "pc/error.h"

namespace pc {

/// What the disk-writable probe holds, so that a probe left behind by a
/// killed run is known as this program's own and removed, while a file of
/// the same name with anything else in it is never touched.
constexpr char kProbeMark[] = "zantrel disk-writable probe: safe to delete\n";

/// A season directory that cannot be listed: what is in it is unknown, so
/// the program says so and ends rather than call a file missing.
struct DirectoryError : Error {
  /// `message`: "cannot list the directory play: Input/output error".
  using Error::Error;
};

class FileSystem {
 public:
  struct Entry {
    std::string name;
    bool directory = false;
    /// What the entry is when it is neither an ordinary file nor a
    /// directory ("a FIFO", "a dangling link", "a device", "a socket");
    /// empty for those two. The DOS layer sees only ordinary files.
    std::string special;
  };

  virtual ~FileSystem() = default;

  /// Every entry of the directory (temporary files of this program left
  /// out). A listing that fails gives no entries and sets LastError.
  virtual std::vector<Entry> List() = 0;
  /// Reads a whole ordinary file; false when it cannot be read (LastError
  /// may say why).
  virtual bool ReadAll(const std::string& name, std::vector<std::uint8_t>& out) = 0;
  /// Replaces (or creates) a file as one unit: a temporary file in the same
  /// directory, flushed to disk, renamed over the old one, the old file's
  /// permissions kept. On failure the old file is unchanged and `error`
  /// says why.
  virtual bool ReplaceAtomically(const std::string& name, const std::vector<std::uint8_t>& bytes,
                                 std::string& error) = 0;
  /// Writes `bytes` at `offset` of an ordinary file, which is made when
  /// missing (its directory entry then flushed to disk too); with
  /// `durable`, the bytes are on disk when it returns. For a record kept
  /// in slots of its own, so that one sync makes it durable and a torn
  /// write leaves the other slot whole. The default reads the file and
  /// replaces it whole (durable either way). False with `error` on failure.
  virtual bool WriteInPlace(const std::string& name, std::uint64_t offset, const std::vector<std::uint8_t>& bytes,
                            bool durable, std::string& error) {
    (void)durable;
    std::vector<std::uint8_t> all;
    if (!ReadAll(name, all)) all.clear();
    if (all.size() < offset + bytes.size()) all.resize(offset + bytes.size(), 0);
    std::copy(bytes.begin(), bytes.end(), all.begin() + static_cast<std::ptrdiff_t>(offset));
    return ReplaceAtomically(name, all, error);
  }
  /// Creates the probe: a file that must not exist yet, holding
  /// kProbeMark; false when it exists or cannot be created.
  virtual bool CreateExclusive(const std::string& name) = 0;
  virtual bool Remove(const std::string& name) = 0;
  /// Why the last List or ReadAll failed ("cannot list the directory:
  /// Input/output error"); empty when it did not, or when the
  /// implementation cannot say.
  virtual std::string LastError() const { return ""; }
};

}  // namespace pc
