// The program frame: start-up, the title, the main menu and the quit path.
//
// Start reading at RunProgram: it opens the program's session on a host
// (session/program_session.h: the season directory, the PC, its printer and
// trace, the history), runs the start-up and catches the program's two
// deliberate unwinds, the quit request (F10, Ctrl-C) and the end of the
// program.
#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

#include "pc/host.h"
#include "session/program_session.h"
#include "ui/run_state.h"

namespace frame {

// The run state lives below the sections (ui/); the frame builds and passes it.
using ui::RunOptions;
using ui::RunState;

struct ProgramOptions {
  session::Options session;  ///< the season directory, the PC's settings, --printer, --trace
  RunOptions run;            ///< command tail and --silent
};

/// What the scenario harness and the fuzz target put into a run; the
/// program itself passes none.
struct RunHooks {
  /// The season directory's faults and the DOS layer's view of it, and an
  /// observer told after the history (see session::Hooks).
  session::Hooks session;
  /// One part of the program run in place of the start-up, on the PC,
  /// files and run state built as for the whole program; the run ends
  /// where it returns, without the quit path. Null: the whole program.
  std::function<void(RunState&)> section;
};

/// Runs the program on a host until it ends; returns the exit code.
/// Messages that must outlive the screen (a second copy, a damaged file)
/// also go to `err`.
int RunProgram(pc::Host& host, const ProgramOptions& options, std::ostream& err, const RunHooks& hooks = {});

/// The main menu; returns when a section leads to the quit path.
void MainMenu(RunState& state);

/// The quit path: the closing screen, Enter ends the program.
[[noreturn]] void QuitProgram(RunState& state);

/// The week set-up between the title and the main menu.
void WeekSetup(RunState& state);

}  // namespace frame
