// The command line as a user meets it: exit codes, and every message in the
// program's voice ("zantrel: " first), the option parser's included.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/testing/command.h"
#include "tests/testing/scenario.h"

namespace {

using scenario::RunCommand;
using scenario::ShellQuote;

// Every line of standard error starts with "zantrel: ".
bool InTheProgramsVoice(const std::string& err) {
  // Lines are split at each newline, so empty text has none and passes. A blank line between two
  // messages fails.
  std::istringstream lines(err);
  for (std::string line; std::getline(lines, line);) {
    // A search limited to position 0 matches only at the line's start, so a prefix further along
    // does not count.
    if (line.rfind("zantrel: ", 0) != 0) return false;
  }
  return true;
}

TEST(CommandLine, EachWayOutHasItsExitCodeAndAMessageInTheProgramsVoice) {
  // A complete season lets a row with a bad option fail for that option alone. It is also the
  // existing directory new-season must refuse.
  scenario::TempDir season;
  scenario::MakeSeason(season.path());
  const std::string program = ShellQuote(ZANTREL_BINARY);
  const std::string dir = " --dir " + ShellQuote(season.path());
  // Exit 2 marks a command line that cannot be accepted, such as 30 February or hour 24. Exit 1
  // marks a well-formed one that could not be carried out.
  const struct {
    std::string args;
    int exit_code;
    const char* err_holds;
  } cases[] = {
      {"--version", 0, ""},
      {"--help", 0, ""},
      {"--bogus", 2, "--bogus"},
      {"--date", 2, "--date"},
      {"--date 1990-02-30" + dir, 2, "--date"},
      {"--time 24:00:00" + dir, 2, "--time"},
      {"--dir /nonexistent/season", 2, "new-season"},
      {"--script /nonexistent/keys" + dir, 2, "--script"},
      {"new-season", 2, "new-season DIR"},
      {"new-season a b", 2, "new-season DIR"},
      {"new-season " + ShellQuote(season.path()), 1, "never overwritten"},
      // The season tools speak with the same voice.
      {"export --bogus", 2, "zantrel export --help"},
      {"import-stats" + dir, 2, "--bundled WEEK"},
      {"history --format xml" + dir, 2, "--format"},
      {"backtest --season 1984", 2, "--season"},
      {"report" + dir, 2, "--output"},
      // Standard input is no terminal: the screen cannot be shown.
      {"--date 1990-09-04" + dir, 1, "terminal"},
  };
  for (const auto& c : cases) {
    // The shell splits the arguments, so a row quotes its own paths and "a b" arrives as two.
    const auto run = RunCommand(program + " " + c.args);
    EXPECT_EQ(run.exit_code, c.exit_code) << c.args << "\n" << run.err;
    EXPECT_TRUE(InTheProgramsVoice(run.err)) << c.args << "\n" << run.err;
    // An empty err_holds is found in any text, so the two exit 0 rows rest on the check for
    // silence below.
    EXPECT_NE(run.err.find(c.err_holds), std::string::npos) << c.args << "\n" << run.err;
    if (c.exit_code == 0) {
      EXPECT_EQ(run.err, "") << c.args;
    } else {
      EXPECT_NE(run.err, "") << c.args;
      // A failed command must leave standard output empty, so that a pipe or redirected file never
      // takes a message for data.
      EXPECT_EQ(run.out, "") << c.args;
    }
  }
}

TEST(CommandLine, VersionIsTheProjectsVersion) {
  const auto run = RunCommand(ShellQuote(ZANTREL_BINARY) + " --version");
  EXPECT_EQ(run.out, std::string("zantrel ") + ZANTREL_VERSION + "\n");
}

TEST(CommandLine, EachCommandsHelpNamesItAsTheUserCallsIt) {
  for (const char* command : {"export", "import-stats", "history", "backtest", "report"}) {
    const auto run = RunCommand(ShellQuote(ZANTREL_BINARY) + " " + command + " --help");
    EXPECT_EQ(run.exit_code, 0) << command;
    // The space after the name keeps a longer word that merely begins with it from matching.
    EXPECT_NE(run.out.find(std::string("Usage: zantrel ") + command + " "), std::string::npos) << run.out;
  }
}

TEST(CommandLine, AParserErrorSaysWhereToLookForTheOptions) {
  const auto run = RunCommand(ShellQuote(ZANTREL_BINARY) + " --bogus");
  EXPECT_NE(run.err.find("zantrel --help"), std::string::npos) << run.err;
}

}  // namespace
