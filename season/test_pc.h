// Test support for the season folder's unit tests: a season directory in a
// temporary folder, seen through the DOS layer of a virtual PC whose trace
// the test can read. Never linked into the program.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "toolkit/dos_files.h"
#include "toolkit/host.h"
#include "toolkit/posix_files.h"
#include "toolkit/quiet_host.h"
#include "toolkit/virtual_pc.h"

namespace season::testing {

using toolkit::QuietHost;

/// Every call goes to the real directory except that writes can be made to
/// fail, as a full or failing disk would.
class FailingWrites : public toolkit::FileSystem {
 public:
  explicit FailingWrites(toolkit::FileSystem& real) : real_(real) {}
  bool fail_writes = true;
  std::vector<Entry> List() override { return real_.List(); }
  bool ReadAll(const std::string& name, std::vector<std::uint8_t>& out) override {
    return real_.ReadAll(name, out);
  }
  bool ReplaceAtomically(const std::string& name, const std::vector<std::uint8_t>& bytes,
                         std::string& error) override {
    if (fail_writes) {
      error = "cannot write " + name + ": No space left on device";
      return false;
    }
    return real_.ReplaceAtomically(name, bytes, error);
  }
  bool CreateExclusive(const std::string& name) override { return real_.CreateExclusive(name); }
  bool Remove(const std::string& name) override { return real_.Remove(name); }
  std::string LastError() const override { return real_.LastError(); }

 private:
  toolkit::FileSystem& real_;
};

/// A fresh temporary directory, removed with everything in it at the end.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zantrel-season-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }

  void Put(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  std::vector<std::uint8_t> Get(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

 private:
  std::filesystem::path path_;
};

/// A virtual PC on a temporary season directory, its trace kept in memory.
/// With `failing_writes`, every file write fails.
class TestPc {
 public:
  explicit TestPc(bool failing_writes = false)
      : directory_(dir.path().string()), failing_(directory_) {
    failing_.fail_writes = failing_writes;
    dos_ = std::make_unique<toolkit::DosFiles>(failing_);
    pc_ = std::make_unique<toolkit::VirtualPc>(host_, *dos_, toolkit::PcConfig{});
    pc_->SetTrace(&trace_);
  }

  TempDir dir;
  toolkit::VirtualPc& pc() { return *pc_; }
  /// The trace's events without their time stamps, one a line.
  std::string Events() const {
    std::istringstream in(trace_.str());
    std::string line, out;
    while (std::getline(in, line)) out += line.substr(line.find(' ') + 1) + "\n";
    return out;
  }

 private:
  QuietHost host_;
  toolkit::PosixDirectory directory_;
  FailingWrites failing_;
  std::ostringstream trace_;
  std::unique_ptr<toolkit::DosFiles> dos_;
  std::unique_ptr<toolkit::VirtualPc> pc_;
};

}  // namespace season::testing
