// Scenario tests: the whole program run in-process from a key script, in a
// season directory of its own, with the screens, the attributes and the
// trace handed back parsed.
//
// Start reading at RunScript. A typical test:
//
//   scenario::TempDir dir;
//   scenario::MakeSeason(dir.path());
//   auto run = scenario::RunScript(dir.path(), scenario::PassWeekSetup() + "keys F10\nscreen # closing\nkeys Enter\n");
//   EXPECT_EQ(run.exit_code, 0);
//   EXPECT_EQ(run.Screen("closing").Region(3, 11, 4, 70), scenario::ScreenText(
//       "╔════ ... ═╗",
//       "║   Thank You ... ║"));
//
// Rows and columns count from 1, as on the screen.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/season_observer.h"
#include "pc/file_system.h"
#include "pc/posix_files.h"
#include "pc/virtual_pc.h"
#include "session/session.h"
#include "tests/support/forwarding_files.h"
#include "tests/support/support.h"
#include "tests/testing/season_fixture.h"
#include "ui/run_state.h"

namespace scenario {

using Bytes = std::vector<std::uint8_t>;

// --- running the program -----------------------------------------------------

struct ScenarioOptions {
  pc::Date date{1990, 9, 4};
  int start_seconds = TimeOfDay(10, 0, 0);
  /// --printer; "" = a file in a scratch folder, read back into
  /// RunResult::printer.
  std::string printer;
  bool silent = false;  ///< --silent
  std::string tail;     ///< the command tail
  pc::AdapterProfile adapter = pc::AdapterProfile::kVgaColour;
  /// The season directory's calls go through a ForwardingFileSystem with
  /// these switches and hooks when any is set (each run starts from these
  /// copies: a hook's own count begins again).
  Faults faults;
  RefuseWrite refuse_write;
  WriteDone write_done;
  /// Faults in the real directory's own calls (see pc::FaultHook).
  pc::FaultHook fault_hook;
  /// Told of each committed unit of FOOTBALL.DAT (null: no one).
  engine::SeasonObserver* observer = nullptr;
  /// One part of the program run in place of the start-up (see
  /// frame::RunHooks::section); null: the whole program.
  std::function<void(ui::RunState&)> section;
};

struct RunResult {
  int exit_code = -1;
  std::string out;  ///< everything the script host printed
  std::string err;  ///< the program's standard error
  std::string trace_text;
  std::string printer;              ///< what the printer file received ("" with another --printer)
  std::vector<ScreenDump> screens;  ///< the `screen` dumps, then the final screen
  std::vector<AttrsDump> attrs;
  AttrsDump final_attrs;               ///< the attributes at the end (no script line needed)
  int final_print_screen_status = -1;  ///< the print-screen byte at the end
  std::vector<TraceEvent> trace;
  /// The label of each `screen` and `attrs` line of the script, in order:
  /// the comment after it (`screen # the bet dialog`), "" for none.
  std::vector<std::string> screen_labels, attrs_labels;

  /// The final screen (always the last dump).
  const ScreenDump& Final() const;
  /// The dump of the `screen` line labelled `label`; a test failure when
  /// no line, or more than one, has that label or the run ended before it.
  const ScreenDump& Screen(const std::string& label) const;
  /// The same for an `attrs` line.
  const AttrsDump& Attrs(const std::string& label) const;
  /// The events of one name, in order.
  std::vector<TraceEvent> Events(const std::string& name) const;
  int Count(const std::string& name) const;
  /// The names of the keys the program read, in order.
  std::vector<std::string> Keys() const;
};

/// The hooks that put a ForwardingFileSystem with `faults`, `refuse_write`
/// and `write_done` over a season directory when any is set (each opening
/// starts from these copies), and `fault_hook` into its own calls: what a
/// test injects through a session, the program's or a season tool's.
session::DirectoryHooks DirectoryHooksOf(const Faults& faults, RefuseWrite refuse_write = {}, WriteDone write_done = {},
                                         pc::FaultHook fault_hook = {});

/// Runs the whole program from a key script on the season directory `dir`,
/// in-process, on a ScriptHost, with a trace. A bad script fails the test
/// and returns exit code 2 with the parser's message in `err`.
RunResult RunScript(const std::string& dir, const std::string& script, const ScenarioOptions& opts = {});

// --- script pieces and screen literals ---------------------------------------

/// The script lines that take a run from the title through the week set-up
/// to the main menu with the defaults: the offered date, the found week,
/// YES to the confirmation, the stored vig, and the previous-season
/// question's default. `week` is the week the run's date finds (1 for the
/// default 1990-09-04): past week 17 that question is not asked. Put before
/// the keys a test means for the menu.
std::string PassWeekSetup(int week = 1);

}  // namespace scenario
