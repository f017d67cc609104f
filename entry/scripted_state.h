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

#include "frame/run_state.h"
#include "season/season_model.h"
#include "toolkit/dos_files.h"
#include "toolkit/file_system.h"
#include "toolkit/screen.h"
#include "toolkit/script_host.h"
#include "toolkit/virtual_pc.h"

namespace entry::testing {

class MemoryDrive : public toolkit::FileSystem {
 public:
  std::vector<Entry> List() override {
    std::vector<Entry> out;
    for (const auto& [name, bytes] : files_) out.push_back({name, false});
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
    state_ = std::make_unique<frame::RunState>(*pc_);
    season::BuildSeasonModel(state_->model);
  }

  frame::RunState& state() { return *state_; }
  toolkit::VirtualPc& pc() { return *pc_; }

  /// The trace since the last call, and how many beeps it holds.
  int TakeBeeps() {
    std::istringstream in(trace_.str());
    trace_.str("");
    int beeps = 0;
    for (std::string line; std::getline(in, line);) {
      if (line.size() >= 5 && line.compare(line.size() - 5, 5, " beep") == 0) ++beeps;
    }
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
  std::unique_ptr<frame::RunState> state_;
};

}  // namespace entry::testing
