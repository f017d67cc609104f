#include "commands/command_table.h"

#include <algorithm>

#include "commands/backtest_command.h"
#include "commands/compare_command.h"
#include "commands/export.h"
#include "commands/history.h"
#include "commands/import_stats.h"
#include "commands/nearest_name.h"
#include "commands/new_season_command.h"
#include "commands/report.h"
#include "services/quoted_text.h"

namespace commands {

namespace {

constexpr Command kCommands[] = {
    {"new-season", "new-season DIR", "makes a season directory.", NewSeason},
    {"export", "export ...", "prints the season's data as JSON or CSV.", Export},
    {"import-stats", "import-stats ...", "fills the teams' statistics from a CSV file or the real 1990 totals.",
     ImportStats},
    {"history", "history ...", "lists every game saved and settled this season.", History},
    {"backtest", "backtest ...", "replays a real season and shows what the program would have played.", Backtest},
    {"compare", "compare ...", "sets the method beside the closing line and two raters, its settings chosen honestly.",
     Compare},
    {"report", "report ...", "draws the season so far as an HTML page.", Report},
};

// A word of lower-case letters and hyphens (with `any_case`, capitals and
// underscores too).
bool OfLetters(const std::string& word, bool any_case) {
  const auto letter = [any_case](char c) { return (c >= 'a' && c <= 'z') || (any_case && c >= 'A' && c <= 'Z'); };
  if (word.empty() || !letter(word[0])) return false;
  for (const char c : word) {
    if (!(letter(c) || c == '-' || (any_case && c == '_'))) return false;
  }
  return true;
}

// A first word such as "exprot" or "histroy": a command mistyped, not a
// command tail (a tail that really starts with such a word goes after --).
// Any word of lower-case letters and hyphens is one; a word in capitals or
// with underscores only when it is near a command ("EXPORT", "new_season"),
// so that a tail such as "HELLO" still reaches the program. `nearest` is
// the command nearest the word, if any.
bool LooksLikeACommand(const std::string& word, const std::string& nearest) {
  return OfLetters(word, false) || (OfLetters(word, true) && !nearest.empty());
}

}  // namespace

std::span<const Command> Commands() { return kCommands; }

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

std::optional<int> RunCommand(const std::string& word, const std::vector<std::string>& args, const Io& io,
                              const ToolHooks& hooks) {
  for (const auto& c : kCommands) {
    if (word == c.name) return c.run(args, io, hooks);
  }
  std::vector<std::string> names;
  for (const auto& c : kCommands) names.emplace_back(c.name);
  const std::string nearest = NearestName(word, names);
  if (!LooksLikeACommand(word, nearest)) return std::nullopt;
  io.err << "zantrel: unknown command " << services::QuotedText(word, '\'')
         << (nearest.empty() ? "" : " (did you mean " + nearest + "?)") << "; the commands are " << CommandNames()
         << " (a command tail that starts with a word goes after --: zantrel -- " << word << " ...)\n";
  return kBadInput;
}

}  // namespace commands
