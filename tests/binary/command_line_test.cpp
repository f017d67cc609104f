// The command line as a user meets it: exit codes, and every message in the
// program's voice ("zantrel: " first), the option parser's included.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>

#include "commands/command_table.h"
#include "tests/testing/command.h"
#include "tests/testing/scenario.h"

namespace {

using scenario::RunCommand;
using scenario::ShellQuote;

// Every line of standard error starts with "zantrel: ".
bool InTheProgramsVoice(const std::string& err) {
  // Successful runs go through this check too: empty text gives the loop no line to look at, so
  // the answer is true. A blank line in the middle of the text does count as a line and fails.
  std::istringstream lines(err);
  for (std::string line; std::getline(lines, line);) {
    // Searching backwards from position 0 can match only at the start of the line, so this is a
    // prefix test.
    if (line.rfind("zantrel: ", 0) != 0) return false;
  }
  return true;
}

// One season is made up front and shared by all rows. The "never overwritten" rows depend on it,
// since they name a directory that already holds a season. Most rows that test a bad option also
// pass this valid directory, so that the option under test is what is wrong with the call.
TEST(CommandLine, EachWayOutHasItsExitCodeAndAMessageInTheProgramsVoice) {
  scenario::TempDir season;
  scenario::MakeSeason(season.path());
  const std::string program = ShellQuote(ZANTREL_BINARY);
  const std::string dir = " --dir " + ShellQuote(season.path());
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
      {"new-season ''", 2, "new-season DIR"},
      {"new-season " + ShellQuote(season.path()), 1, "never overwritten"},
      {"new-season -- " + ShellQuote(season.path()), 1, "never overwritten"},
      {"new-season --", 2, "new-season DIR"},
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
    // The arguments are joined on as they stand, so each row must do its own quoting: '' in a row
    // is there to arrive as one empty argument.
    const auto run = RunCommand(program + " " + c.args);
    EXPECT_EQ(run.exit_code, c.exit_code) << c.args << "\n" << run.err;
    EXPECT_TRUE(InTheProgramsVoice(run.err)) << c.args << "\n" << run.err;
    // An empty err_holds is found at position 0 of any text, so this passes by itself for the exit
    // code 0 rows; the branch below holds those to an empty standard error.
    EXPECT_NE(run.err.find(c.err_holds), std::string::npos) << c.args << "\n" << run.err;
    if (c.exit_code == 0) {
      EXPECT_EQ(run.err, "") << c.args;
    } else {
      EXPECT_NE(run.err, "") << c.args;
      // A failed call must leave standard output empty, so that a caller who redirects it never
      // takes a message for a result.
      EXPECT_EQ(run.out, "") << c.args;
    }
  }
}

TEST(CommandLine, VersionIsTheProjectsVersion) {
  const auto run = RunCommand(ShellQuote(ZANTREL_BINARY) + " --version");
  EXPECT_EQ(run.out, std::string("zantrel ") + ZANTREL_VERSION + "\n");
}

TEST(CommandLine, EachCommandsHelpNamesItAsTheUserCallsIt) {
  // --help (or -h) among other words is still the help, for every command.
  for (const char* words : {"--help", "--help x", "x --help", "-h x", "x y -h"}) {
    for (const commands::Command& c : commands::Commands()) {
      const std::string call = std::string(c.name) + " " + words;
      const auto run = RunCommand(ShellQuote(ZANTREL_BINARY) + " " + call);
      EXPECT_EQ(run.exit_code, 0) << call << "\n" << run.err;
      EXPECT_EQ(run.err, "") << call;
      // The space after the name keeps a longer name that merely begins with this one from
      // matching.
      const std::string usage = std::string("Usage: zantrel ") + c.name + " ";
      EXPECT_NE(run.out.find(usage), std::string::npos) << call << "\n" << run.out;
    }
  }
}

TEST(CommandLine, TheHelpListsEveryCommand) {
  const auto run = RunCommand(ShellQuote(ZANTREL_BINARY) + " --help");
  for (const commands::Command& c : commands::Commands()) {
    EXPECT_NE(run.out.find(std::string("zantrel ") + c.usage + " "), std::string::npos) << c.usage << "\n" << run.out;
  }
  const auto new_season = RunCommand(ShellQuote(ZANTREL_BINARY) + " new-season --help");
  EXPECT_EQ(new_season.exit_code, 0) << new_season.err;
  EXPECT_NE(new_season.out.find("Usage: zantrel new-season DIR"), std::string::npos) << new_season.out;
}

// A first word that could be a mistyped command is refused; the command tail
// still reaches the program wherever else it stands, and after --.
TEST(CommandLine, AMistypedCommandIsRefusedAndTheTailStillReachesTheProgram) {
  // The script and the trace live in a directory of their own, apart from the season the program
  // plays on.
  scenario::TempDir season, scratch;
  scenario::MakeSeason(season.path());
  scratch.WriteText("ok.keys", scenario::PassWeekSetup() + "keys F10\nkeys Enter\n");
  // The text begins and ends with a space because the first and last words of a row are joined
  // straight onto it.
  const std::string options = " --script " + ShellQuote(scratch.PathOf("ok.keys")) + " --trace " +
                              ShellQuote(scratch.PathOf("trace")) + " --dir " + ShellQuote(season.path()) +
                              " --date 1990-09-04 --time 10:00:00 ";
  // An accepted row leaves nearest out; it is read only when the exit code is 2. The tune flag
  // says whether the trace must hold a tone.
  const struct {
    std::string first, last;
    int exit_code;
    bool tune;
    std::string nearest = "";
    // clang-format off
  } cases[] = {
      {"exprot", "", 2, false, "export"},      {"histroy", "", 2, false, "history"},
      {"new-seasons", "", 2, false, "new-season"},
      {"/S", "", 0, false},       {"--silent", "", 0, false},    {"", "-- hello /s", 0, false},
      {"", "-- hello", 0, true},  {"HELLO", "", 0, true},        {"", "hello /S", 0, false},
      {"week3", "", 0, true},
      // Capitals and underscores near a command are that command mistyped;
      // far from every command they are the program's tail.
      {"EXPORT", "", 2, false, "export"},     {"Export", "", 2, false, "export"},
      {"new_season", "", 2, false, "new-season"}, {"NEW-SEASON", "", 2, false, "new-season"},
      {"Hello_World", "", 0, true},           {"S", "", 0, true},
  };
  // clang-format on
  for (const auto& c : cases) {
    // Each row needs a fresh start: a trace left by the row before would make a refused command
    // look as if it had run. Removing a file that is not there is no error, so the first row
    // passes here too.
    std::filesystem::remove(scratch.PathOf("trace"));
    const auto run = RunCommand(ShellQuote(ZANTREL_BINARY) + " " + c.first + options + c.last);
    const std::string label = c.first + " ... " + c.last;
    EXPECT_EQ(run.exit_code, c.exit_code) << label << "\n" << run.err;
    if (c.exit_code == 2) {
      // The whole message is compared, with the word echoed as typed and the suggestion in its
      // proper spelling: EXPORT is quoted back in capitals, followed by "did you mean export".
      EXPECT_EQ(run.err, "zantrel: unknown command '" + c.first + "' (did you mean " + c.nearest +
                             "?); the commands are " + commands::CommandNames() +
                             " (a command tail that starts with a word goes after --: zantrel -- " + c.first +
                             " ...)\n")
          << label;
      EXPECT_FALSE(std::filesystem::exists(scratch.PathOf("trace"))) << label;
    } else {
      // Comparing the two truth values checks both directions: a silenced run must have no tone,
      // and the others must have one.
      EXPECT_EQ(scratch.ReadText("trace").find(" tone ") != std::string::npos, c.tune) << label;
    }
  }
}

TEST(CommandLine, AMistypedCommandFarFromEveryCommandNamesNone) {
  const auto run = RunCommand(ShellQuote(ZANTREL_BINARY) + " zebra");
  EXPECT_EQ(run.exit_code, 2);
  // The semicolon right after the quoted word shows that no suggestion was made. Only the start is
  // compared, so commands listed after export may change, but the first two and their order may
  // not.
  EXPECT_EQ(run.err.rfind("zantrel: unknown command 'zebra'; the commands are new-season, export,", 0), 0u) << run.err;
}

TEST(CommandLine, NewSeasonSaysInOneLineWhatToTypeNext) {
  scenario::TempDir home, scratch;
  // The space in the name is deliberate: the printed command is run further down, and works only
  // if the program quoted the path in it.
  const std::string season = home.PathOf("my season");
  const auto made = RunCommand(ShellQuote(ZANTREL_BINARY) + " new-season " + ShellQuote(season));
  ASSERT_EQ(made.exit_code, 0) << made.err;
  EXPECT_EQ(made.err, "");
  const std::string with = "; play its first week with: ";
  // This has to stop the test, because without the marker the cut below would start at a wrong
  // place and its result would be run as a command.
  ASSERT_NE(made.out.find(with), std::string::npos) << made.out;
  EXPECT_EQ(made.out.rfind("made a new season in " + season + with, 0), 0u) << made.out;
  // The cut below drops exactly one character from the end, which is this single newline. Left in,
  // it would separate the command from the options added to it.
  EXPECT_EQ(std::count(made.out.begin(), made.out.end(), '\n'), 1) << made.out;
  // The command it names runs the program on the new season (here headless,
  // past the title to the date).
  const std::string next =
      made.out.substr(made.out.find(with) + with.size(), made.out.size() - 1 - made.out.find(with) - with.size());
  scratch.WriteText("look.keys", "wait 16\nscreen\nkeys F10 Enter\n");
  const auto run = RunCommand(next + " --script " + ShellQuote(scratch.PathOf("look.keys")) + " --silent");
  EXPECT_EQ(run.exit_code, 0) << next << "\n" << run.err;
  EXPECT_NE(run.out.find("09/09/90"), std::string::npos) << run.out;
}

TEST(CommandLine, AParserErrorSaysWhereToLookForTheOptions) {
  const auto run = RunCommand(ShellQuote(ZANTREL_BINARY) + " --bogus");
  // The table of exit codes asks only that the message name the bad option; this asks that it also
  // point to the help.
  EXPECT_NE(run.err.find("zantrel --help"), std::string::npos) << run.err;
}

}  // namespace
