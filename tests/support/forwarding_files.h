// The one file system the tests put over a season directory to fail or
// watch its calls: every call forwarded to another file system (the real
// directory or a MemoryFileSystem), with switches that make it fail the way
// a drive can and hooks a test sets for what it checks. Root ignores file
// permissions, so tests inject faults here instead of with chmod.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "pc/file_system.h"

namespace scenario {

/// The switches of a ForwardingFileSystem: how the drive fails. A write is
/// a replacement or a write in place alike.
struct Faults {
  /// Every write, create and remove fails (a write-protected disk).
  bool write_protected = false;
  /// Every write fails, the file unchanged (a full disk).
  bool fail_replace = false;
  /// This many writes succeed, then every one fails (-1: never).
  int replaces_before_failure = -1;
  /// Every ReadAll fails.
  bool fail_read = false;

  bool Any() const { return write_protected || fail_replace || replaces_before_failure >= 0 || fail_read; }
};

/// One write asked of the file system: a whole file replaced, or bytes put
/// in place at an offset of it.
struct FileWrite {
  const std::string& name;
  const std::vector<std::uint8_t>& bytes;  ///< the whole file, or the bytes put in place
  bool in_place = false;
  std::uint64_t offset = 0;  ///< where the bytes go, for a write in place
};

/// Asked before each write the switches let through: a reason fails it (the
/// file unchanged, the reason its error); nullopt lets it through.
using RefuseWrite = std::function<std::optional<std::string>(const FileWrite&)>;
/// Told after each write that was made (it may throw, to stop the program
/// dead right after a commit).
using WriteDone = std::function<void(const FileWrite&)>;

class ForwardingFileSystem : public pc::FileSystem {
 public:
  using Bytes = std::vector<std::uint8_t>;

  explicit ForwardingFileSystem(pc::FileSystem& real, Faults faults = {}) : faults(faults), real_(real) {}

  Faults faults;
  RefuseWrite refuse_write;
  WriteDone write_done;
  /// The names of the files written (replaced or in place), in order.
  std::vector<std::string> written;

  pc::FileSystem& real() { return real_; }

  std::vector<Entry> List() override { return real_.List(); }
  bool ReadAll(const std::string& name, Bytes& out) override;
  bool ReplaceAtomically(const std::string& name, const Bytes& bytes, std::string& error) override;
  bool WriteInPlace(const std::string& name, std::uint64_t offset, const Bytes& bytes, bool durable,
                    std::string& error) override;
  bool CreateExclusive(const std::string& name) override;
  bool Remove(const std::string& name) override;
  std::string LastError() const override { return real_.LastError(); }

 private:
  /// The switches' and the hook's answer to a write; false with `error`
  /// when it may not be made.
  bool MayWrite(const FileWrite& write, std::string& error);
  /// Counts a write that was made and tells the hook.
  void Wrote(const FileWrite& write);

  pc::FileSystem& real_;
};

/// The states a file was left in by each whole replacement of it, in order
/// (the states the completed units of writes give), for write_done.
WriteDone KeepEachReplacement(const std::string& name, std::vector<std::vector<std::uint8_t>>& states);

}  // namespace scenario
