// The figures the README quotes from the program are the program's own: a
// reader who runs the command shown beside a table sees that table.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/testing/command.h"

namespace {

std::string ReadmeText() {
  std::ifstream in(std::string(ZANTREL_SOURCE_DIR) + "/README.md");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

/// The fenced block that follows the first line holding `caption`, without
/// its fences; empty when there is none.
std::string BlockAfter(const std::string& text, const std::string& caption) {
  const auto at = text.find(caption);
  if (at == std::string::npos) return "";
  const auto open = text.find("```\n", at);
  if (open == std::string::npos) return "";
  const auto from = open + 4;
  const auto close = text.find("\n```", from);
  if (close == std::string::npos) return "";
  return text.substr(from, close + 1 - from);
}

TEST(ReadmeFigures, TheFortySeasonTableIsWhatBacktestPrints) {
  const std::string block = BlockAfter(ReadmeText(), "(`zantrel backtest --seasons 1985-2024`):");
  ASSERT_FALSE(block.empty()) << "the README no longer shows the forty seasons' table";
  const auto run = scenario::RunCommand(scenario::ShellQuote(ZANTREL_BINARY) + " backtest --seasons 1985-2024");
  ASSERT_EQ(run.exit_code, 0) << run.err;
  // The README shows the table from its heading row to the count of games.
  const auto from = run.out.find("  season  plays");
  const auto last = run.out.find(" games replayed, ");
  ASSERT_NE(from, std::string::npos) << run.out;
  ASSERT_NE(last, std::string::npos) << run.out;
  const auto to = run.out.find('\n', last);
  EXPECT_EQ(block, run.out.substr(from, to + 1 - from));
}

}  // namespace
