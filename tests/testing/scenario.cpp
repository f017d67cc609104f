/*
 * Runs a script against the program in-process and gathers what it left into a RunResult that
 * tests query by label or event name. RunScript parses the script, directs trace and printer
 * output to a scratch folder, runs the program under a CapturingHost, and then parses the printed
 * dumps and the trace. Labels come from the script's own text and are matched to dumps by
 * position: the nth "screen" line belongs to the nth screen printed. Lookups that fail report a
 * test failure and return an empty dump, so the test can go on.
 */
#include "tests/testing/scenario.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "frame/frame.h"
#include "headless/script_host.h"

namespace scenario {

namespace fs = std::filesystem;

// --- the run's host -----------------------------------------------------------

namespace {

// The script host, keeping what the end of the run leaves behind that the
// final dump does not print.
class CapturingHost : public headless::ScriptHost {
 public:
  // Only a reference to `result` is kept, so it has to outlive the host.
  CapturingHost(std::vector<headless::ScriptLine> lines, std::ostream& out, RunResult& result)
      : ScriptHost(std::move(lines), out), result_(result) {}
  // The state is captured before the base class finishes the run, while it is as the program left
  // it. The scenario:: prefix is needed because plain AttrsDump here means the base class's
  // method.
  void Finish(pc::VirtualPc& pc, int exit_code) override {
    std::vector<scenario::ScreenDump> screens;
    std::vector<scenario::AttrsDump> attrs;
    ParseDumps(ScriptHost::AttrsDump(pc), screens, attrs);
    if (!attrs.empty()) result_.final_attrs = attrs.front();
    result_.final_print_screen_status = pc.print_screen_status;
    ScriptHost::Finish(pc, exit_code);
  }

 private:
  RunResult& result_;
};

}  // namespace

namespace {

// The labels of the script's lines that start with `command`: the comment
// after each, trimmed.
std::vector<std::string> LabelsOf(const std::string& script, const std::string& command) {
  std::vector<std::string> labels;
  std::istringstream in(script);
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string first;
    // Extraction skips leading blanks and fails on an empty line, so indented commands count and
    // blank lines do not.
    if (!(words >> first) || first != command) continue;
    const auto hash = line.find('#');
    // For "screen # main menu" the label is "main menu". A line without a comment still adds an
    // empty label, since leaving it out would shift the positions of those after it.
    std::string label = hash == std::string::npos ? "" : line.substr(hash + 1);
    label.erase(0, label.find_first_not_of(" \t"));
    label.erase(label.find_last_not_of(" \t\r") + 1);
    labels.push_back(label);
  }
  return labels;
}

// The dump of the line labelled `label`, or a test failure.
template <typename Dump>
const Dump& Labelled(const std::vector<Dump>& dumps, std::size_t count, const std::vector<std::string>& labels,
                     const std::string& label) {
  // Static because the function returns a reference, which must stay valid after a failed lookup.
  static const Dump kNone;
  const auto found = std::find(labels.begin(), labels.end(), label);
  // A label used twice is refused, as there would be no telling which dump the test means.
  if (found == labels.end() || std::find(found + 1, labels.end(), label) != labels.end()) {
    ADD_FAILURE() << "the script has " << (found == labels.end() ? "no" : "more than one") << " line labelled \""
                  << label << "\"";
    return kNone;
  }
  const auto index = static_cast<std::size_t>(found - labels.begin());
  // A run that ended early has fewer dumps than the script has labels: with three labels and one
  // dump, the second label has index 1 and fails here.
  if (index >= count) {
    ADD_FAILURE() << "the run ended before the line labelled \"" << label << "\"";
    return kNone;
  }
  return dumps[index];
}

}  // namespace

const ScreenDump& RunResult::Screen(const std::string& label) const {
  // The final screen belongs to no script line and is left out of the count. If a script with two
  // labels ends after the first, the screens are the first and the final one; counting both would
  // pass the final screen off as the second label's.
  const std::size_t dumped =
      !screens.empty() && screens.back().kind == "final screen" ? screens.size() - 1 : screens.size();
  return Labelled(screens, dumped, screen_labels, label);
}

const AttrsDump& RunResult::Attrs(const std::string& label) const {
  return Labelled(attrs, attrs.size(), attrs_labels, label);
}

const ScreenDump& RunResult::Final() const {
  static const ScreenDump kNone;
  if (screens.empty() || screens.back().kind != "final screen") {
    ADD_FAILURE() << "the run printed no final screen";
    return kNone;
  }
  return screens.back();
}

// Returns copies in the order of the trace.
std::vector<TraceEvent> RunResult::Events(const std::string& name) const {
  std::vector<TraceEvent> found;
  for (const auto& event : trace) {
    if (event.name == name) found.push_back(event);
  }
  return found;
}

int RunResult::Count(const std::string& name) const { return static_cast<int>(Events(name).size()); }

std::vector<std::string> RunResult::Keys() const {
  std::vector<std::string> keys;
  for (const auto& event : Events("key")) keys.push_back(event.args);
  return keys;
}

// --- running the program -----------------------------------------------------

session::DirectoryHooks DirectoryHooksOf(const Faults& faults, RefuseWrite refuse_write, WriteDone write_done,
                                         pc::FaultHook fault_hook) {
  session::DirectoryHooks hooks;
  hooks.fault_hook = std::move(fault_hook);
  // The file system is wrapped only when there is something to intercept; otherwise `wrap` stays
  // unset.
  if (faults.Any() || refuse_write || write_done) {
    // Captured by value because the hook is called after this function has returned and its
    // parameters are gone. Each call copies them again into a new wrapper, so the hook can be used
    // more than once.
    hooks.wrap = [faults, refuse_write, write_done](pc::FileSystem& real) {
      auto files = std::make_unique<ForwardingFileSystem>(real, faults);
      files->refuse_write = refuse_write;
      files->write_done = write_done;
      return files;
    };
  }
  return hooks;
}

RunResult RunScript(const std::string& dir, const std::string& script, const ScenarioOptions& opts) {
  RunResult result;
  std::vector<headless::ScriptLine> lines;
  std::string error;
  // A script that does not parse fails the test, and the program is not started.
  if (!headless::ParseScript(script, lines, error)) {
    ADD_FAILURE() << "bad script: " << error;
    result.exit_code = 2;
    result.err = error;
    return result;
  }

  // Trace and printer output go to a folder of their own, so that the
  // season directory holds only what the program itself writes there.
  TempDir scratch;
  frame::ProgramOptions options;
  options.session.dir = dir;
  options.session.pc.start_date = opts.date;
  options.session.pc.start_seconds = opts.start_seconds;
  options.session.pc.adapter = opts.adapter;
  const std::string printer_path = scratch.PathOf("printer.txt");
  // With a printer path of the test's own, the output goes there and `result.printer` stays empty;
  // the test reads that file itself.
  options.session.printer = opts.printer.empty() ? printer_path : opts.printer;
  options.session.trace_path = scratch.PathOf("trace.txt");
  options.run.command_tail = opts.tail;
  options.run.silent = opts.silent;
  frame::RunHooks hooks;
  hooks.session.directory = DirectoryHooksOf(opts.faults, opts.refuse_write, opts.write_done, opts.fault_hook);
  hooks.session.observer = opts.observer;
  hooks.section = opts.section;

  std::ostringstream out, err;
  // The host fills in the final attributes and print screen status of `result` while the program
  // runs; the rest is added afterwards.
  CapturingHost host(std::move(lines), out, result);
  result.exit_code = frame::RunProgram(host, options, err, hooks);
  result.out = out.str();
  result.err = err.str();
  // Without a trace file the text stays empty instead of a missing file being read.
  if (scratch.Exists("trace.txt")) result.trace_text = scratch.ReadText("trace.txt");
  if (opts.printer.empty() && scratch.Exists("printer.txt")) result.printer = scratch.ReadText("printer.txt");
  ParseDumps(result.out, result.screens, result.attrs);
  result.trace = ParseTrace(result.trace_text);
  // Taken from the script, not from the output, so labels of lines the run never reached are
  // included, and Labelled can tell them from unknown ones.
  result.screen_labels = LabelsOf(script, "screen");
  result.attrs_labels = LabelsOf(script, "attrs");
  return result;
}

// --- script pieces and screen literals ---------------------------------------

std::string PassWeekSetup(int week) {
  std::string lines =
      "keys Enter\n"                        // the date field: the offered date
      "keys Enter\n"                        // the week field: the found week
      "keys Enter\n"                        // date and week correct: YES
      "keys Enter\n";                       // the vig as it opens
  // Week 17 gives five Enters, week 18 four. The count has to match the fields shown, or a spare
  // Enter would go to whatever comes next.
  if (week <= 17) lines += "keys Enter\n";  // the previous season: its default
  return lines;
}

}  // namespace scenario
