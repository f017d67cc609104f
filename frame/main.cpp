// zantrel: parse the command line, build a host, run the program.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <iostream>

#include "commands/backtest_command.h"
#include "commands/command_line.h"
#include "commands/compare_command.h"
#include "commands/export.h"
#include "commands/history.h"
#include "commands/import_stats.h"
#include "commands/nearest_name.h"
#include "commands/report.h"
#include "frame/frame.h"
#include "history/history.h"
#include "season/new_season.h"
#include "headless/script_host.h"
#include "services/quoted_text.h"
#include "terminal/terminal_host.h"

namespace {

constexpr int kBadUsage = 2;

bool ParseDate(const std::string& text, toolkit::Date& date) {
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

// The commands the first argument can name, with a line of help each; the
// dispatch, the help's footer and the unknown-command message all take them
// from here. `run` is null for new-season, which main runs itself.
struct Command {
  const char* name;
  const char* usage;
  const char* what;
  int (*run)(const std::vector<std::string>& args, const commands::Io& io);
};
constexpr Command kCommands[] = {
    {"new-season", "new-season DIR", "makes a season directory.", nullptr},
    {"export", "export ...", "prints the season's data as JSON or CSV.", commands::Export},
    {"import-stats", "import-stats ...", "fills the teams' statistics from a CSV file or the real 1990 totals.",
     commands::ImportStats},
    {"history", "history ...", "lists every game saved and settled this season.", commands::History},
    {"backtest", "backtest ...", "replays a real season and shows what the program would have played.",
     commands::Backtest},
    {"compare", "compare ...", "sets the method beside the closing line and two raters, its settings chosen honestly.",
     commands::Compare},
    {"report", "report ...", "draws the season so far as an HTML page.", commands::Report},
};

std::string CommandNames() {
  std::string names;
  for (const auto& c : kCommands) names += (names.empty() ? "" : ", ") + std::string(c.name);
  return names;
}

std::string CommandsFooter() {
  std::string footer;
  for (const auto& c : kCommands) {
    std::string call = std::string("zantrel ") + c.usage;
    call.resize(std::max<std::size_t>(call.size() + 1, 28), ' ');
    footer += (footer.empty() ? "Also: " : "      ") + call + c.what + "\n";
  }
  return footer + "      (each takes --help)";
}

// A first word such as "exprot" or "histroy": a command mistyped, not a
// command tail (a tail that really starts with such a word goes after --).
bool LooksLikeACommand(const std::string& word) {
  if (word.empty() || word[0] < 'a' || word[0] > 'z') return false;
  for (const char c : word) {
    if (!((c >= 'a' && c <= 'z') || c == '-')) return false;
  }
  return true;
}

// A word as the shell reads it back: quoted when it holds anything but
// letters, digits and the usual punctuation of paths.
std::string ShellWord(const std::string& word) {
  const bool plain = !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || std::strchr("/._-+,:=@", c) != nullptr;
  });
  if (plain) return word;
  std::string quoted = "'";
  for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::string(argv[1]) == "new-season") {
    if (argc == 3 && (std::string(argv[2]) == "--help" || std::string(argv[2]) == "-h")) {
      std::cout << "Usage: zantrel new-season DIR\n\n"
                   "Makes DIR (and its parents) a season directory: a fresh FOOTBALL.DAT and the\n"
                   "bundled SCHEDULE.90 and 1989FOOT.DAT. An existing season file is never overwritten.\n";
      return 0;
    }
    if (argc != 3 || argv[2][0] == '-') {
      std::cerr << "zantrel: new-season takes one directory: zantrel new-season DIR\n";
      return kBadUsage;
    }
    // A history left without its season would mix the old season's weeks
    // with the new one's: it goes aside before the new season file exists.
    const auto set_aside_history = [&](std::ostream& err) {
      std::string moved, error;
      if (!history::SetAsideEarlierHistory(argv[2], moved, error)) {
        err << "zantrel: new-season: the HISTORY.DB of an earlier season could not be set aside (" << error
            << "); move it out of " << argv[2] << " before the first run\n";
        return false;
      }
      if (!moved.empty()) err << "zantrel: the HISTORY.DB of an earlier season is kept as " << moved << "\n";
      return true;
    };
    const int made = season::MakeNewSeason(argv[2], std::cerr, season::DateKeyWord(), set_aside_history);
    if (made != 0) return made;
    // What to type next, with the program as it was called.
    std::cout << "made a new season in " << argv[2] << "; play its first week with: " << ShellWord(argv[0])
              << " --dir " << ShellWord(argv[2]) << " --date 1990-09-04\n";
    return 0;
  }
  // The season tools: each takes the words after its name.
  if (argc >= 2) {
    const std::string command = argv[1];
    const std::vector<std::string> args(argv + 2, argv + argc);
    const commands::Io io{std::cout, std::cerr};
    for (const auto& c : kCommands) {
      if (c.run != nullptr && command == c.name) return c.run(args, io);
    }
    if (LooksLikeACommand(command)) {
      std::vector<std::string> names;
      for (const auto& c : kCommands) names.emplace_back(c.name);
      const std::string nearest = commands::NearestName(command, names);
      std::cerr << "zantrel: unknown command " << toolkit::QuotedText(command, '\'')
                << (nearest.empty() ? "" : " (did you mean " + nearest + "?)") << "; the commands are " << CommandNames()
                << " (a command tail that starts with a word goes after --: zantrel -- " << command << " ...)\n";
      return kBadUsage;
    }
  }

  commands::Options parser{"Zantrel: predicts a football season's games against the point spread.", "zantrel"};
  parser.Footer(CommandsFooter());
  parser.VersionFlag("--version", std::string("zantrel ") + commands::kVersion, "print the version and exit");
  frame::ProgramOptions options;
  std::string date_text, time_text, script_path;
  std::vector<std::string> tail;
  parser.Add("--dir", options.dir, "season directory (default: the current one)");
  parser.Add("--date", date_text, "the PC's date at start, YYYY-MM-DD (default: today)");
  parser.Add("--time", time_text, "the PC's time of day at start, HH:MM:SS (default: now)");
  parser.Add("--printer", options.printer, "printer: a file, |COMMAND or off (default: LPT1.PRN in the season)");
  parser.Add("--trace", options.trace_path, "write a trace of keys, sounds, printing and file writes");
  parser.Add("--script", script_path, "run headless from a key script (- reads standard input)");
  parser.Flag("--silent", options.run.silent, "no start-up tune");
  parser.Add("tail", tail, "the command tail; ending in /S or /s silences the tune");
  if (const int code = parser.Parse(argc, argv); code >= 0) return code;

  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  options.pc.start_date = {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
  options.pc.start_seconds = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
  if (!date_text.empty() && !ParseDate(date_text, options.pc.start_date)) {
    std::cerr << "zantrel: --date: expected a date YYYY-MM-DD, got '" << date_text << "'\n";
    return kBadUsage;
  }
  if (!time_text.empty() && !ParseTime(time_text, options.pc.start_seconds)) {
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
    std::vector<toolkit::ScriptLine> lines;
    std::string error;
    if (!toolkit::ParseScript(text, lines, error)) {
      std::cerr << "zantrel: " << script_path << ": " << error << "\n";
      return kBadUsage;
    }
    toolkit::ScriptHost host(std::move(lines), std::cout);
    // The screens a script asks for are its output: lost, they are a failed
    // write, not a run done.
    return commands::OutputWritten(std::cout, std::cerr, frame::RunProgram(host, options, std::cerr));
  }
  toolkit::TerminalHost host;
  return frame::RunProgram(host, options, std::cerr);
}
