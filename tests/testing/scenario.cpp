#include "tests/testing/scenario.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "frame/frame.h"
#include "toolkit/script_host.h"

namespace scenario {

namespace fs = std::filesystem;

// --- temporary directories -------------------------------------------------

TempDir::TempDir() {
  char name[] = "/tmp/zantrel-test-XXXXXX";
  if (::mkdtemp(name) == nullptr) {
    ADD_FAILURE() << "mkdtemp failed";
    return;
  }
  path_ = name;
}

TempDir::~TempDir() {
  if (path_.empty()) return;
  std::error_code ec;
  fs::remove_all(path_, ec);
}

Bytes ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    ADD_FAILURE() << "cannot read " << path;
    return {};
  }
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) ADD_FAILURE() << "cannot write " << path;
}

void TempDir::Write(const std::string& name, const Bytes& bytes) const { WriteFileBytes(PathOf(name), bytes); }

void TempDir::WriteText(const std::string& name, const std::string& text) const {
  WriteFileBytes(PathOf(name), Bytes(text.begin(), text.end()));
}

Bytes TempDir::Read(const std::string& name) const { return ReadFileBytes(PathOf(name)); }

std::string TempDir::ReadText(const std::string& name) const {
  Bytes bytes = Read(name);
  return std::string(bytes.begin(), bytes.end());
}

bool TempDir::Exists(const std::string& name) const {
  std::error_code ec;
  return fs::exists(PathOf(name), ec);
}

std::vector<std::string> TempDir::List() const {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(path_, ec)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// --- a file system with faults -----------------------------------------------

bool FaultyFileSystem::ReadAll(const std::string& name, std::vector<std::uint8_t>& out) {
  if (fail_read) return false;
  return real_.ReadAll(name, out);
}

bool FaultyFileSystem::ReplaceAtomically(const std::string& name, const std::vector<std::uint8_t>& bytes,
                                         std::string& error) {
  if (write_protected) {
    error = "the disk is write-protected";
    return false;
  }
  if (fail_replace || replaces_before_failure == 0) {
    error = "no space left on the disk";
    return false;
  }
  if (!real_.ReplaceAtomically(name, bytes, error)) return false;
  if (replaces_before_failure > 0) --replaces_before_failure;
  replaced.push_back(name);
  return true;
}

bool FaultyFileSystem::CreateExclusive(const std::string& name) {
  return !write_protected && real_.CreateExclusive(name);
}

bool FaultyFileSystem::Remove(const std::string& name) { return !write_protected && real_.Remove(name); }

// --- dumps and trace -----------------------------------------------------------

namespace {

// The cells of a UTF-8 row: one string per code point.
std::vector<std::string> Cells(const std::string& row) {
  std::vector<std::string> cells;
  for (std::size_t i = 0; i < row.size();) {
    std::size_t n = 1;
    const auto lead = static_cast<unsigned char>(row[i]);
    if (lead >= 0xF0) n = 4;
    else if (lead >= 0xE0) n = 3;
    else if (lead >= 0xC0) n = 2;
    cells.push_back(row.substr(i, n));
    i += n;
  }
  return cells;
}

std::string RightTrimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// Reads "key=value" out of a header's words.
std::string HeaderValue(const std::string& header, const std::string& key) {
  const std::size_t at = header.find(" " + key + "=");
  if (at == std::string::npos) return "";
  const std::size_t start = at + key.size() + 2;
  return header.substr(start, header.find(' ', start) - start);
}

// The script host, keeping what the end of the run leaves behind that the
// final dump does not print.
class CapturingHost : public toolkit::ScriptHost {
 public:
  CapturingHost(std::vector<toolkit::ScriptLine> lines, std::ostream& out, RunResult& result)
      : ScriptHost(std::move(lines), out), result_(result) {}
  void Finish(toolkit::VirtualPc& pc, int exit_code) override {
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

std::string ScreenDump::Row(int n) const {
  if (n < 1 || n > static_cast<int>(rows.size())) {
    ADD_FAILURE() << "no row " << n << " in the dump";
    return "";
  }
  return rows[static_cast<std::size_t>(n - 1)];
}

std::string ScreenDump::Text() const {
  std::string text;
  for (std::size_t i = 0; i < rows.size(); ++i) text += (i ? "\n" : "") + rows[i];
  return text;
}

std::string ScreenDump::Span(int row, int col, int width) const {
  std::vector<std::string> cells = Cells(Row(row));
  std::string text;
  for (int c = col; c < col + width; ++c) {
    if (c >= 1 && c <= static_cast<int>(cells.size())) text += cells[static_cast<std::size_t>(c - 1)];
  }
  return text;
}

std::string ScreenDump::Cell(int row, int col) const { return Span(row, col, 1); }

std::string ScreenDump::Region(int top, int left, int bottom, int right) const {
  std::string text;
  for (int row = top; row <= bottom; ++row) {
    text += (row > top ? "\n" : "") + RightTrimmed(Span(row, left, right - left + 1));
  }
  return text;
}

std::uint8_t AttrsDump::Attr(int row, int col) const {
  if (row < 1 || row > static_cast<int>(rows.size()) || col < 1 || col > toolkit::kColumns) {
    ADD_FAILURE() << "no cell " << row << "," << col << " in the attrs dump";
    return 0;
  }
  return static_cast<std::uint8_t>(
      std::stoi(rows[static_cast<std::size_t>(row - 1)].substr(static_cast<std::size_t>(col - 1) * 2, 2), nullptr, 16));
}

void ParseDumps(const std::string& out, std::vector<ScreenDump>& screens, std::vector<AttrsDump>& attrs) {
  std::istringstream in(out);
  std::string line;
  auto read_rows = [&](std::vector<std::string>& rows) {
    for (int r = 0; r < toolkit::kRows && std::getline(in, line); ++r) rows.push_back(line);
    if (rows.size() != static_cast<std::size_t>(toolkit::kRows)) ADD_FAILURE() << "a dump with " << rows.size() << " rows";
  };
  while (std::getline(in, line)) {
    if (line.rfind("--- attrs ", 0) == 0) {
      AttrsDump dump;
      dump.t = std::atof(HeaderValue(line, "t").c_str());
      read_rows(dump.rows);
      attrs.push_back(std::move(dump));
    } else if (line.rfind("--- screen ", 0) == 0 || line.rfind("--- final screen ", 0) == 0) {
      ScreenDump dump;
      dump.kind = line.rfind("--- final", 0) == 0 ? "final screen" : "screen";
      dump.t = std::atof(HeaderValue(line, "t").c_str());
      const std::string cursor = HeaderValue(line, "cursor");
      dump.cursor_row = std::atoi(cursor.c_str());
      dump.cursor_col = std::atoi(cursor.substr(cursor.find(',') + 1).c_str());
      dump.cursor_on = line.size() >= 3 && line.compare(line.size() - 3, 3, " on") == 0;
      read_rows(dump.rows);
      screens.push_back(std::move(dump));
    } else {
      ADD_FAILURE() << "unexpected line in the script output: " << line;
    }
  }
}

std::vector<TraceEvent> ParseTrace(const std::string& text) {
  std::vector<TraceEvent> events;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("t=", 0) != 0) {
      ADD_FAILURE() << "unexpected trace line: " << line;
      continue;
    }
    TraceEvent event;
    event.t = std::atof(line.c_str() + 2);
    const std::size_t name_at = line.find(' ');
    if (name_at != std::string::npos) {
      const std::size_t args_at = line.find(' ', name_at + 1);
      event.name = line.substr(name_at + 1, args_at == std::string::npos ? std::string::npos : args_at - name_at - 1);
      if (args_at != std::string::npos) event.args = line.substr(args_at + 1);
    }
    events.push_back(std::move(event));
  }
  return events;
}

const ScreenDump& RunResult::Final() const {
  static const ScreenDump kNone;
  if (screens.empty() || screens.back().kind != "final screen") {
    ADD_FAILURE() << "the run printed no final screen";
    return kNone;
  }
  return screens.back();
}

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

RunResult RunScript(const std::string& dir, const std::string& script, const ScenarioOptions& opts) {
  RunResult result;
  std::vector<toolkit::ScriptLine> lines;
  std::string error;
  if (!toolkit::ParseScript(script, lines, error)) {
    ADD_FAILURE() << "bad script: " << error;
    result.exit_code = 2;
    result.err = error;
    return result;
  }

  // Trace and printer output go to a folder of their own, so that the
  // season directory holds only what the program itself writes there.
  TempDir scratch;
  frame::ProgramOptions options;
  options.dir = dir;
  options.pc.start_date = opts.date;
  options.pc.start_seconds = opts.start_seconds;
  options.pc.adapter = opts.adapter;
  const std::string printer_path = scratch.PathOf("printer.txt");
  options.printer = opts.printer.empty() ? printer_path : opts.printer;
  options.trace_path = scratch.PathOf("trace.txt");
  options.run.command_tail = opts.tail;
  options.run.silent = opts.silent;
  options.fault_hook = opts.fault_hook;
  options.observer = opts.observer;
  if (opts.file_system_wrapper) {
    options.file_system_wrapper = opts.file_system_wrapper;
  } else if (opts.faults.Any()) {
    options.file_system_wrapper = [faults = opts.faults](toolkit::FileSystem& real) {
      auto faulty = std::make_unique<FaultyFileSystem>(real);
      faulty->write_protected = faults.write_protected;
      faulty->fail_replace = faults.fail_replace;
      faulty->replaces_before_failure = faults.replaces_before_failure;
      faulty->fail_read = faults.fail_read;
      return faulty;
    };
  }

  std::ostringstream out, err;
  CapturingHost host(std::move(lines), out, result);
  result.exit_code = frame::RunProgram(host, options, err);
  result.out = out.str();
  result.err = err.str();
  if (scratch.Exists("trace.txt")) result.trace_text = scratch.ReadText("trace.txt");
  if (opts.printer.empty() && scratch.Exists("printer.txt")) result.printer = scratch.ReadText("printer.txt");
  ParseDumps(result.out, result.screens, result.attrs);
  result.trace = ParseTrace(result.trace_text);
  return result;
}

// --- script pieces and screen literals ---------------------------------------

std::string PassWeekSetup(int week) {
  std::string lines =
      "keys Enter\n"   // the date field: the offered date
      "keys Enter\n"   // the week field: the found week
      "keys Enter\n"   // date and week correct: YES
      "keys Enter\n";  // the vig as it opens
  if (week <= 17) lines += "keys Enter\n";  // the previous season: its default
  return lines;
}

std::string ScreenText(std::initializer_list<std::string> rows) {
  std::string text;
  bool first = true;
  for (const auto& row : rows) {
    text += (first ? "" : "\n") + RightTrimmed(row);
    first = false;
  }
  return text;
}

}  // namespace scenario
