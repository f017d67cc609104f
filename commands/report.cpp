/*
 * Runs the report command: the options are parsed first, then the history is read, turned into
 * figures and drawn as HTML. Faults found on the way are thrown as Failure inside Guarded, and the
 * page is written last, so an earlier fault leaves an existing page untouched.
 */
#include "commands/report.h"

#include <ostream>

#include "commands/season_dir.h"
#include "history/history.h"
#include "report/from_history.h"
#include "report/page_file.h"
#include "report/pages.h"

namespace commands {

int Report(const std::vector<std::string>& args, const Io& io, const ToolHooks& hooks) {
  Options options{
      "Draws the season so far from its history as one HTML page that works offline: money by week, "
      "the record against the break-even, plays against bets, a table per team. Reads only; works "
      "while the program runs.",
      "report"};
  std::string dir = ".", output;
  options.Add("--dir", dir, "season directory (default: the current one)");
  options.Add("-o,--output", output, "the page to write, FILE.html").Required();
  if (const int code = options.Parse(args, io); code >= 0) return code;

  return Guarded(io, [&] {
    // Checked before the season is opened, so "-o FOOTBALL.DAT" ends with kBadInput whatever state
    // the season is in.
    if (!report::IsPageName(output))
      throw Failure{kBadInput, "report: -o: the page's name must end in .html or .htm, got '" + output + "'"};
    SeasonDir season_dir(dir, hooks.directory);
    std::vector<history::GameRow> rows;
    std::string error;
    // The callback lets ReadHistory open the season file itself; a missing season thrown from
    // there keeps its own message, without the "report: " put before error.
    if (!history::ReadHistory(
            dir, [&] { return season_dir.OpenSeasonFile(); }, rows, error))
      throw Failure{kFailed, "report: " + error};
    const report::SeasonPage page = report::SeasonFigures(rows, dir);
    if (!report::WritePage(output, report::SeasonPageHtml(page), error)) throw Failure{kFailed, "report: " + error};
    io.out << "wrote " << output << ": " << page.weeks.size() << (page.weeks.size() == 1 ? " week" : " weeks")
           << " with settled games\n";
    return kDone;
  });
}

}  // namespace commands
