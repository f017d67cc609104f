// Test support for the screens of this folder: a run state on a virtual PC
// driven by a key script, with an empty in-memory drive and the trace kept
// in memory, so that a test can count beeps and read the screen back.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ui/run_state.h"
#include "season/season_model.h"
#include "toolkit/dos_files.h"
#include "toolkit/file_system.h"
#include "toolkit/screen.h"
#include "toolkit/script_host.h"
#include "toolkit/virtual_pc.h"

namespace ui::testing {

class MemoryDrive : public toolkit::FileSystem {
 public:
  std::vector<Entry> List() override {
    std::vector<Entry> out;
    for (const auto& [name, bytes] : files_) out.push_back({name, false, ""});
    return out;
  }
  bool ReadAll(const std::string& name, std::vector<std::uint8_t>& out) override {
    auto it = files_.find(name);
    if (it == files_.end()) return false;
    out = it->second;
    return true;
  }
  bool ReplaceAtomically(const std::string& name, const std::vector<std::uint8_t>& bytes, std::string&) override {
    files_[name] = bytes;
    return true;
  }
  bool CreateExclusive(const std::string& name) override { return files_.emplace(name, std::vector<std::uint8_t>{}).second; }
  bool Remove(const std::string& name) override { return files_.erase(name) > 0; }

  void Put(const std::string& name, std::vector<std::uint8_t> bytes) { files_[name] = std::move(bytes); }
  const std::vector<std::uint8_t>& Get(const std::string& name) { return files_[name]; }

 private:
  std::map<std::string, std::vector<std::uint8_t>> files_;
};

/// A run state whose keys come from `script` (the key-script format). The
/// season model is built as at start-up.
class ScriptedState {
 public:
  explicit ScriptedState(const std::string& script) {
    std::vector<toolkit::ScriptLine> lines;
    std::string error;
    const bool parsed = toolkit::ParseScript(script, lines, error);
    EXPECT_TRUE(parsed) << error;
    host_ = std::make_unique<toolkit::ScriptHost>(std::move(lines), dumps_);
    pc_ = std::make_unique<toolkit::VirtualPc>(*host_, dos_, toolkit::PcConfig{});
    pc_->SetTrace(&trace_);
    toolkit::SetTextMode(*pc_);
    state_ = std::make_unique<ui::RunState>(*pc_);
    season::BuildSeasonModel(state_->model);
  }

  ui::RunState& state() { return *state_; }
  toolkit::VirtualPc& pc() { return *pc_; }
  MemoryDrive& drive() { return drive_; }

  /// How many events of a name ("beep", "write") the trace holds since
  /// the last TakeBeeps.
  int Count(const std::string& name) const {
    std::istringstream in(trace_.str());
    int count = 0;
    for (std::string line; std::getline(in, line);) {
      const auto blank = line.find(' ');
      if (blank != std::string::npos && line.compare(blank + 1, name.size(), name) == 0 &&
          (line.size() == blank + 1 + name.size() || line[blank + 1 + name.size()] == ' ')) {
        ++count;
      }
    }
    return count;
  }
  /// The beeps since the last call.
  int TakeBeeps() {
    const int beeps = Count("beep");
    trace_.str("");
    return beeps;
  }

  /// Rows first..last of the screen, joined by "\n".
  std::string Rows(int first, int last) const {
    std::string out;
    for (int row = first; row <= last; ++row) out += toolkit::RowText(*pc_, row) + "\n";
    return out;
  }

 private:
  std::ostringstream dumps_;
  std::ostringstream trace_;
  MemoryDrive drive_;
  toolkit::DosFiles dos_{drive_};
  std::unique_ptr<toolkit::ScriptHost> host_;
  std::unique_ptr<toolkit::VirtualPc> pc_;
  std::unique_ptr<ui::RunState> state_;
};

}  // namespace ui::testing
