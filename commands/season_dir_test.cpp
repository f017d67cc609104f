#include "commands/season_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "commands/export.h"
#include "commands/history.h"
#include "commands/import_stats.h"
#include "commands/report.h"
#include "tests/testing/command_run.h"
#include "tests/testing/scenario.h"

namespace {

using commands::testing::RunCommand;

// Every tool that reads a season tells a FOOTBALL.DAT that is not there from
// a name held by something that is not an ordinary file: the first is a
// season never made, the second a damaged one, said as the program says it.
TEST(SeasonDir, ANameHeldByNoOrdinaryFileIsDamageNotAMissingSeason) {
  scenario::TempDir dir, scratch;
  scenario::MakeSeason(dir.path());
  const std::string season = dir.PathOf("FOOTBALL.DAT");
  std::filesystem::remove(season);
  const std::string missing = "zantrel: " + dir.path() +
                              " holds no season (there is no FOOTBALL.DAT); make one with: zantrel new-season " +
                              dir.path() + "\n";
  const struct {
    const char* what;
    std::function<void()> put;
    std::string message;
  } holders[] = {
      {"nothing", [] {}, missing},
      {"a directory", [&] { std::filesystem::create_directory(season); },
       "zantrel: FOOTBALL.DAT: is a directory, not an ordinary file\n"},
      {"a dangling link", [&] { std::filesystem::create_symlink(dir.PathOf("gone"), season); },
       "zantrel: FOOTBALL.DAT: is a dangling link, not an ordinary file\n"},
  };
  const struct {
    const char* name;
    commands::RunFunction run;
    std::vector<std::string> args;
  } tools[] = {
      {"export", commands::Export, {}},
      {"history", commands::History, {}},
      {"report", commands::Report, {"-o", scratch.PathOf("season.html")}},
      {"import-stats", commands::ImportStats, {"--bundled", "3"}},
  };
  for (const auto& holder : holders) {
    std::filesystem::remove(season);
    holder.put();
    for (const auto& tool : tools) {
      SCOPED_TRACE(std::string(tool.name) + " with " + holder.what + " as FOOTBALL.DAT");
      std::vector<std::string> args{"--dir", dir.path()};
      args.insert(args.end(), tool.args.begin(), tool.args.end());
      const auto run = RunCommand(tool.run, args);
      EXPECT_EQ(run.exit_code, 1);
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(run.err, holder.message);
      // Nothing written in the season's place, nor a page.
      EXPECT_EQ(std::filesystem::is_symlink(season), std::string(holder.what) == "a dangling link");
      EXPECT_EQ(std::filesystem::is_directory(season), std::string(holder.what) == "a directory");
      EXPECT_FALSE(std::filesystem::exists(scratch.PathOf("season.html")));
    }
  }
}

}  // namespace
