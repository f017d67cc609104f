// Scenario tests: the whole program run in-process from a key script, in a
// season directory of its own, with the screens, the attributes and the
// trace handed back parsed.
//
// Start reading at RunScript. A typical test:
//
//   scenario::TempDir dir;
//   scenario::MakeSeason(dir.path());
//   auto run = scenario::RunScript(dir.path(), scenario::PassWeekSetup() + "keys F10\nscreen\nkeys Enter\n");
//   EXPECT_EQ(run.exit_code, 0);
//   EXPECT_EQ(run.screens[0].Region(3, 11, 4, 70), scenario::ScreenText(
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
#include "tests/testing/season_fixture.h"
#include "toolkit/file_system.h"
#include "toolkit/posix_files.h"
#include "toolkit/virtual_pc.h"

namespace scenario {

using Bytes = std::vector<std::uint8_t>;

// --- temporary directories -------------------------------------------------

/// A fresh directory under /tmp, removed with everything in it when the
/// object goes. Files are written and read as bytes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  /// The full path of a file in the directory.
  std::string PathOf(const std::string& name) const { return path_ + "/" + name; }

  void Write(const std::string& name, const Bytes& bytes) const;
  void WriteText(const std::string& name, const std::string& text) const;
  /// The file's bytes; empty (and a test failure) when it cannot be read.
  Bytes Read(const std::string& name) const;
  std::string ReadText(const std::string& name) const;
  bool Exists(const std::string& name) const;
  /// The names in the directory, sorted (hidden files included).
  std::vector<std::string> List() const;

 private:
  std::string path_;
};

/// Reads and writes whole files by path (for directories not made by a
/// TempDir). Read fails the test when the file cannot be read.
Bytes ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const Bytes& bytes);

// --- a file system with faults -----------------------------------------------

/// Forwards to the real season directory, with switches that make it fail
/// the way a drive can. Root ignores file permissions, so tests inject
/// faults here instead of with chmod.
class FaultyFileSystem : public toolkit::FileSystem {
 public:
  explicit FaultyFileSystem(toolkit::FileSystem& real) : real_(real) {}

  /// Every create, replace and remove fails (a write-protected disk).
  bool write_protected = false;
  /// Every ReplaceAtomically fails, the file unchanged (a full disk).
  bool fail_replace = false;
  /// ReplaceAtomically succeeds this many times, then fails (-1: never).
  int replaces_before_failure = -1;
  /// Every ReadAll fails.
  bool fail_read = false;

  /// The names passed to ReplaceAtomically that were written, in order.
  std::vector<std::string> replaced;

  std::vector<Entry> List() override { return real_.List(); }
  bool ReadAll(const std::string& name, std::vector<std::uint8_t>& out) override;
  bool ReplaceAtomically(const std::string& name, const std::vector<std::uint8_t>& bytes,
                         std::string& error) override;
  bool CreateExclusive(const std::string& name) override;
  bool Remove(const std::string& name) override;
  std::string LastError() const override { return real_.LastError(); }

 private:
  toolkit::FileSystem& real_;
};

/// The switches of a FaultyFileSystem, for ScenarioOptions.
struct Faults {
  bool write_protected = false;
  bool fail_replace = false;
  int replaces_before_failure = -1;
  bool fail_read = false;

  bool Any() const { return write_protected || fail_replace || replaces_before_failure >= 0 || fail_read; }
};

// --- running the program -----------------------------------------------------

/// Seconds after midnight.
constexpr int TimeOfDay(int hours, int minutes, int seconds) { return hours * 3600 + minutes * 60 + seconds; }

struct ScenarioOptions {
  toolkit::Date date{1990, 9, 4};
  int start_seconds = TimeOfDay(10, 0, 0);
  /// --printer; "" = a file in a scratch folder, read back into
  /// RunResult::printer.
  std::string printer;
  bool silent = false;                 ///< --silent
  std::string tail;                    ///< the command tail
  toolkit::AdapterProfile adapter = toolkit::AdapterProfile::kVgaColour;
  Faults faults;                       ///< a FaultyFileSystem with these switches when any is set
  /// Any other wrapper of the season directory (overrides `faults`).
  std::function<std::unique_ptr<toolkit::FileSystem>(toolkit::FileSystem& real)> file_system_wrapper;
  /// Faults in the real directory's own calls (see toolkit::FaultHook).
  toolkit::FaultHook fault_hook;
  /// Told of each committed unit of FOOTBALL.DAT (null: no one).
  engine::SeasonObserver* observer = nullptr;
};

/// One `screen` dump (also the final one): its header and its 25 rows as
/// UTF-8 text of 80 characters each.
struct ScreenDump {
  std::string kind;  ///< "screen" or "final screen"
  double t = 0;      ///< seconds since the start
  int cursor_row = 0, cursor_col = 0;
  bool cursor_on = false;
  std::vector<std::string> rows;  ///< rows[0] is row 1

  /// Row n (1-25), 80 characters.
  std::string Row(int n) const;
  /// Every row, joined by "\n".
  std::string Text() const;
  /// The character of one cell, as UTF-8 ("═", "A", " ").
  std::string Cell(int row, int col) const;
  /// The text of cells col..col+width-1 of a row.
  std::string Span(int row, int col, int width) const;
  /// The rectangle's rows, trailing blanks dropped, joined by "\n"; compare
  /// with ScreenText.
  std::string Region(int top, int left, int bottom, int right) const;
};

/// One `attrs` dump.
struct AttrsDump {
  double t = 0;
  std::vector<std::string> rows;  ///< 160 hex digits a row

  /// The attribute byte of one cell.
  std::uint8_t Attr(int row, int col) const;
};

/// One trace line, `t=SECONDS NAME ARGS`.
struct TraceEvent {
  double t = 0;
  std::string name;  ///< "key", "beep", "tone", "write", "exit" ...
  std::string args;  ///< the rest of the line ("F10", "400 4", "FOOTBALL.DAT 29")
};

struct RunResult {
  int exit_code = -1;
  std::string out;      ///< everything the script host printed
  std::string err;      ///< the program's standard error
  std::string trace_text;
  std::string printer;  ///< what the printer file received ("" with another --printer)
  std::vector<ScreenDump> screens;  ///< the `screen` dumps, then the final screen
  std::vector<AttrsDump> attrs;
  AttrsDump final_attrs;            ///< the attributes at the end (no script line needed)
  int final_print_screen_status = -1;  ///< the print-screen byte at the end
  std::vector<TraceEvent> trace;

  /// The final screen (always the last dump).
  const ScreenDump& Final() const;
  /// The events of one name, in order.
  std::vector<TraceEvent> Events(const std::string& name) const;
  int Count(const std::string& name) const;
  /// The names of the keys the program read, in order.
  std::vector<std::string> Keys() const;
};

/// Runs the whole program from a key script on the season directory `dir`,
/// in-process, on a ScriptHost, with a trace. A bad script fails the test
/// and returns exit code 2 with the parser's message in `err`.
RunResult RunScript(const std::string& dir, const std::string& script, const ScenarioOptions& opts = {});

/// Parses the script host's output into dumps (used by RunScript).
void ParseDumps(const std::string& out, std::vector<ScreenDump>& screens, std::vector<AttrsDump>& attrs);
/// Parses a trace (used by RunScript).
std::vector<TraceEvent> ParseTrace(const std::string& text);

// --- script pieces and screen literals ---------------------------------------

/// The script lines that take a run from the title through the week set-up
/// to the main menu with the defaults: the offered date, the found week,
/// YES to the confirmation, the stored vig, and the previous-season
/// question's default. `week` is the week the run's date finds (1 for the
/// default 1990-09-04): past week 17 that question is not asked. Put before
/// the keys a test means for the menu.
std::string PassWeekSetup(int week = 1);

/// Rows of a screen region as a test writes them, one argument a row:
/// joined by "\n" with trailing blanks dropped, as Region gives them.
std::string ScreenText(std::initializer_list<std::string> rows);
template <typename... Rows>
std::string ScreenText(const Rows&... rows) {
  return ScreenText({std::string(rows)...});
}

}  // namespace scenario
