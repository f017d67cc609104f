// zantrel: parse the command line, build a host, run the program.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <iostream>

#include "commands/command_line.h"
#include "commands/command_table.h"
#include "frame/frame.h"
#include "headless/script_host.h"
#include "season/records.h"
#include "terminal/terminal_host.h"

namespace {

constexpr int kBadUsage = 2;

bool ParseDate(const std::string& text, pc::Date& date) {
  int y = 0, m = 0, d = 0;
  char tail = 0;
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &tail) != 3) return false;
  static const int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (y < 1980 || y > 2099 || m < 1 || m > 12 || d < 1 || d > kDays[m - 1]) return false;
  if (m == 2 && d == 29 && !((y % 4 == 0 && y % 100 != 0) || y % 400 == 0)) return false;
  date = {y, m, d};
  return true;
}

bool ParseTime(const std::string& text, int& seconds) {
  int h = 0, m = 0, s = 0;
  char tail = 0;
  if (std::sscanf(text.c_str(), "%2d:%2d:%2d%c", &h, &m, &s, &tail) != 3) return false;
  if (h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59) return false;
  seconds = h * 3600 + m * 60 + s;
  return true;
}

// The whole script; false with the reason when it cannot be read (a
// directory, no permission, a read error), so that such a script is never
// taken for an empty one. A pipe is read to its end.
bool ReadScriptFile(const std::string& path, std::string& text, std::string& why) {
  // "-" is standard input, as for most tools that read a file.
  std::FILE* file = path == "-" ? stdin : std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    why = std::strerror(errno);
    return false;
  }
  char chunk[4096];
  std::size_t n = 0;
  while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) text.append(chunk, n);
  const bool failed = std::ferror(file) != 0;
  const int saved = errno;
  if (file != stdin) std::fclose(file);
  if (failed) why = std::strerror(saved);
  return !failed;
}

}  // namespace

int main(int argc, char** argv) {
  // The commands (new-season and the season tools): each takes the words
  // after its name.
  if (argc >= 2) {
    const std::vector<std::string> args(argv + 2, argv + argc);
    commands::Io io{std::cout, std::cerr};
    io.program = argv[0];
    if (const auto code = commands::RunCommand(argv[1], args, io)) return *code;
  }

  commands::Options parser{"Zantrel: predicts a football season's games against the point spread.", "zantrel"};
  parser.Footer(commands::CommandsFooter());
  parser.VersionFlag("--version", std::string("zantrel ") + commands::kVersion, "print the version and exit");
  frame::ProgramOptions options;
  std::string date_text, time_text, script_path;
  std::vector<std::string> tail;
  parser.Add("--dir", options.session.dir, "season directory (default: the current one)");
  parser.Add("--date", date_text, "the PC's date at start, YYYY-MM-DD (default: today)");
  parser.Add("--time", time_text, "the PC's time of day at start, HH:MM:SS (default: now)");
  parser.Add("--printer", options.session.printer,
             "printer: a file, |COMMAND or off (default: LPT1.PRN in the season)");
  parser.Add("--trace", options.session.trace_path, "write a trace of keys, sounds, printing and file writes");
  parser.Add("--script", script_path, "run headless from a key script (- reads standard input)");
  parser.Flag("--silent", options.run.silent, "no start-up tune");
  parser.Add("tail", tail, "the command tail; ending in /S or /s silences the tune");
  if (const int code = parser.Parse(argc, argv); code >= 0) return code;

  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  options.session.pc.start_date = {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
  options.session.pc.start_seconds = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
  if (!date_text.empty() && !ParseDate(date_text, options.session.pc.start_date)) {
    std::cerr << "zantrel: --date: expected a date YYYY-MM-DD, got '" << date_text << "'\n";
    return kBadUsage;
  }
  if (!time_text.empty() && !ParseTime(time_text, options.session.pc.start_seconds)) {
    std::cerr << "zantrel: --time: expected a time HH:MM:SS, got '" << time_text << "'\n";
    return kBadUsage;
  }
  for (std::size_t i = 0; i < tail.size(); ++i) options.run.command_tail += (i ? " " : "") + tail[i];
  options.run.date_key = season::DateKeyWord();

  if (!script_path.empty()) {
    std::string text, why;
    if (!ReadScriptFile(script_path, text, why)) {
      std::cerr << "zantrel: --script: cannot read " << script_path << ": " << why << "\n";
      return kBadUsage;
    }
    std::vector<headless::ScriptLine> lines;
    std::string error;
    if (!headless::ParseScript(text, lines, error)) {
      std::cerr << "zantrel: " << script_path << ": " << error << "\n";
      return kBadUsage;
    }
    headless::ScriptHost host(std::move(lines), std::cout);
    // The screens a script asks for are its output: lost, they are a failed
    // write, not a run done.
    return commands::OutputWritten(std::cout, std::cerr, frame::RunProgram(host, options, std::cerr));
  }
  terminal::TerminalHost host;
  return frame::RunProgram(host, options, std::cerr);
}
