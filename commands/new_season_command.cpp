#include "commands/new_season_command.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "history/history.h"
#include "season/new_season.h"

namespace commands {

std::string ShellWord(const std::string& word) {
  const bool plain = !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || std::strchr("/._-+,:=@", c) != nullptr;
  });
  if (plain) return word;
  std::string quoted = "'";
  for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

int NewSeason(const std::vector<std::string>& args, const Io& io, const ToolHooks&) {
  // --help among other words is the help, as every command's parser takes
  // it (a word after -- is no option).
  const auto end = std::find(args.begin(), args.end(), "--");
  if (std::find(args.begin(), end, "--help") != end || std::find(args.begin(), end, "-h") != end) {
    io.out << "Usage: zantrel new-season DIR\n\n"
              "Makes DIR (and its parents) a season directory: a fresh FOOTBALL.DAT and the\n"
              "bundled SCHEDULE.90 and 1989FOOT.DAT. An existing season file is never overwritten.\n";
    return kDone;
  }
  // The words but the first --; before it, a word that starts with '-' is
  // an option new-season does not have. An empty word names no directory:
  // the same usage error as none at all.
  std::vector<std::string> words(args.begin(), end);
  if (end != args.end()) words.insert(words.end(), end + 1, args.end());
  const bool option = std::any_of(args.begin(), end, [](const std::string& w) { return w.starts_with('-'); });
  if (words.size() != 1 || words[0].empty() || option) {
    io.err << "zantrel: new-season takes one directory: zantrel new-season DIR\n";
    return kBadInput;
  }
  const std::string dir = words[0];
  // A history left without its season would mix the old season's weeks
  // with the new one's: it goes aside before the new season file exists.
  const auto set_aside_history = [&](std::ostream& err) {
    std::string moved, error;
    if (!history::SetAsideEarlierHistory(dir, moved, error)) {
      err << "zantrel: new-season: the HISTORY.DB of an earlier season could not be set aside (" << error
          << "); move it out of " << dir << " before the first run\n";
      return false;
    }
    if (!moved.empty()) err << "zantrel: the HISTORY.DB of an earlier season is kept as " << moved << "\n";
    return true;
  };
  const int made = season::MakeNewSeason(dir, io.err, season::DateKeyWord(), set_aside_history);
  if (made != 0) return made;
  // What to type next, with the program as it was called.
  io.out << "made a new season in " << dir << "; play its first week with: " << ShellWord(io.program) << " --dir "
         << ShellWord(dir) << " --date 1990-09-04\n";
  return kDone;
}

}  // namespace commands
