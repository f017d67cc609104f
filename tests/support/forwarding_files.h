// The one file system the tests put over a season directory to watch or
// fail its writes: every call forwarded to another file system (the real
// directory or a MemoryFileSystem), with hooks a test sets for what it
// changes.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "pc/file_system.h"

namespace scenario {

class ForwardingFileSystem : public toolkit::FileSystem {
 public:
  using Bytes = std::vector<std::uint8_t>;

  explicit ForwardingFileSystem(toolkit::FileSystem& real) : real_(real) {}

  /// Asked before each replacement of `name` by `bytes`: a reason fails it
  /// (the file unchanged, the reason its error); nullopt lets it through.
  std::function<std::optional<std::string>(const std::string& name, const Bytes& bytes)> before_replace;
  /// Asked before each in-place write of `bytes` into `name`, likewise.
  std::function<std::optional<std::string>(const std::string& name, const Bytes& bytes)> before_in_place;
  /// Told after each replacement that was made (it may throw, to stop the
  /// program dead right after a commit).
  std::function<void(const std::string& name, const Bytes& bytes)> replaced;

  toolkit::FileSystem& real() { return real_; }

  std::vector<Entry> List() override { return real_.List(); }
  bool ReadAll(const std::string& name, Bytes& out) override { return real_.ReadAll(name, out); }
  bool ReplaceAtomically(const std::string& name, const Bytes& bytes, std::string& error) override {
    if (before_replace) {
      if (auto why = before_replace(name, bytes)) return error = *why, false;
    }
    if (!real_.ReplaceAtomically(name, bytes, error)) return false;
    if (replaced) replaced(name, bytes);
    return true;
  }
  bool WriteInPlace(const std::string& name, std::uint64_t offset, const Bytes& bytes, bool durable,
                    std::string& error) override {
    if (before_in_place) {
      if (auto why = before_in_place(name, bytes)) return error = *why, false;
    }
    return real_.WriteInPlace(name, offset, bytes, durable, error);
  }
  bool CreateExclusive(const std::string& name) override { return real_.CreateExclusive(name); }
  bool Remove(const std::string& name) override { return real_.Remove(name); }
  std::string LastError() const override { return real_.LastError(); }

 private:
  toolkit::FileSystem& real_;
};

}  // namespace scenario
