// Test support for unit tests of single screens: a run state on a virtual PC
// driven by a key script, with an empty in-memory drive and the trace kept
// in memory, so that a test can count beeps and read the screen back.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "season/season_model.h"
#include "tests/support/support.h"
#include "pc/dos_files.h"
#include "services/screen.h"
#include "headless/script_host.h"
#include "pc/virtual_pc.h"
#include "ui/run_state.h"

namespace scenario {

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
  MemoryFileSystem& drive() { return drive_; }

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
  MemoryFileSystem drive_;
  toolkit::DosFiles dos_{drive_};
  std::unique_ptr<toolkit::ScriptHost> host_;
  std::unique_ptr<toolkit::VirtualPc> pc_;
  std::unique_ptr<ui::RunState> state_;
};

}  // namespace scenario
