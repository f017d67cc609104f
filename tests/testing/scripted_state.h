// Test support for unit tests of single screens: a run state on the test
// PC (tests/support/pc_fixture.h) driven by a key script, with an empty
// in-memory drive, so that a test can count beeps and read the screen back.
#pragma once

#include <string>

#include "season/season_model.h"
#include "services/screen.h"
#include "tests/support/pc_fixture.h"
#include "ui/run_state.h"

namespace scenario {

/// A run state whose keys come from `script` (the key-script format), on
/// a TestPc over a drive in memory. The season model is built as at
/// start-up.
class ScriptedState {
 public:
  explicit ScriptedState(const std::string& script) : t_({.script = script, .in_memory = true}), state_(t_.pc) {
    season::BuildSeasonModel(state_.model);
  }

  ui::RunState& state() { return state_; }
  pc::VirtualPc& pc() { return t_.pc; }
  MemoryFileSystem& drive() { return t_.drive.memory; }

  /// How many events of a name ("beep", "write") the trace holds since
  /// the last TakeBeeps.
  int Count(const std::string& name) { return t_.Count(name); }
  /// The beeps since the last call.
  int TakeBeeps() {
    const int beeps = Count("beep");
    t_.trace.str("");
    return beeps;
  }

  /// Rows first..last of the screen, joined by "\n".
  std::string Rows(int first, int last) const {
    std::string out;
    for (int row = first; row <= last; ++row) out += services::RowText(t_.pc, row) + "\n";
    return out;
  }

 private:
  TestPc t_;
  ui::RunState state_;
};

}  // namespace scenario
