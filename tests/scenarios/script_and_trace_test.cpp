// A script or a trace file that cannot be used is refused with a message
// and exit 2 before anything runs, a trace or a printer page that could not
// be written is told at the end, and a bad script's bytes never reach the
// terminal raw.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/testing/command.h"
#include "tests/testing/scenario.h"

namespace {

class ScriptAndTraceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scenario::MakeSeason(dir.path());
    season_before = dir.Read("FOOTBALL.DAT");
    scratch.WriteText("ok.keys", scenario::PassWeekSetup() + "keys F10\nkeys Enter\n");
  }
  scenario::CommandResult Run(const std::vector<std::string>& args) {
    std::string command = scenario::ShellQuote(ZANTREL_BINARY);
    for (const auto& a : args) command += " " + scenario::ShellQuote(a);
    return scenario::RunCommand(command + " --dir " + scenario::ShellQuote(dir.path()) +
                                " --date 1990-09-04 --time 10:00:00");
  }
  scenario::TempDir dir, scratch;
  scenario::Bytes season_before;
};

TEST_F(ScriptAndTraceTest, AScriptOrTraceThatCannotBeUsedIsRefusedBeforeAnythingRuns) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  } const cases[] = {
      {{"--script", scratch.path()}, "zantrel: --script: cannot read " + scratch.path() + ": Is a directory\n"},
      {{"--script", scratch.PathOf("none.keys")},
       "zantrel: --script: cannot read " + scratch.PathOf("none.keys") + ": No such file or directory\n"},
      {{"--script", scratch.PathOf("ok.keys"), "--trace", scratch.path()},
       "zantrel: --trace: cannot write " + scratch.path() + "\n"},
      {{"--script", scratch.PathOf("ok.keys"), "--trace", scratch.PathOf("no/such/dir")},
       "zantrel: --trace: cannot write " + scratch.PathOf("no/such/dir") + "\n"},
      // A printer file that can take no page, checked before anything runs.
      {{"--script", scratch.PathOf("ok.keys"), "--printer", scratch.path()},
       "zantrel: --printer: cannot write " + scratch.path() + ": Is a directory (give a file, |COMMAND or off)\n"},
      {{"--script", scratch.PathOf("ok.keys"), "--printer", scratch.PathOf("no/such/x.prn")},
       "zantrel: --printer: cannot write " + scratch.PathOf("no/such/x.prn") +
           ": No such file or directory (give a file, |COMMAND or off)\n"},
      {{"--script", scratch.PathOf("ok.keys"), "--printer", scratch.PathOf("ok.keys/x.prn")},
       "zantrel: --printer: cannot write " + scratch.PathOf("ok.keys/x.prn") +
           ": Not a directory (give a file, |COMMAND or off)\n"},
  };
  for (const auto& c : cases) {
    const auto run = Run(c.args);
    EXPECT_EQ(run.exit_code, 2) << c.args[1];
    EXPECT_EQ(run.err, c.message);
    EXPECT_EQ(run.out, "") << "no screen was shown";
    EXPECT_EQ(dir.Read("FOOTBALL.DAT"), season_before) << "the date confirmation never ran";
  }
}

// The check makes nothing: a printer file comes into being with its first page.
TEST_F(ScriptAndTraceTest, APrinterFileThatCanBeWrittenIsLeftUntilAPageIsPrinted) {
  for (const std::string& printer : {scratch.PathOf("new.prn"), std::string("off"), std::string("|cat")}) {
    const auto run = Run({"--script", scratch.PathOf("ok.keys"), "--printer", printer});
    EXPECT_EQ(run.exit_code, 0) << printer << "\n" << run.err;
  }
  EXPECT_FALSE(scratch.Exists("new.prn"));
}

TEST_F(ScriptAndTraceTest, ATraceThatCouldNotBeWrittenToTheEndIsAFailure) {
  const auto run = Run({"--script", scratch.PathOf("ok.keys"), "--trace", "/dev/full"});
  EXPECT_EQ(run.exit_code, 2);
  EXPECT_EQ(run.err, "zantrel: --trace: writing /dev/full failed; the trace is incomplete\n");
}

// The game run's screen printed twice: a page the printer file did not take
// is never passed over in silence. The run goes on (the next print meets the
// printer not ready, Esc leaves the wait) and the loss is told at the end.
TEST_F(ScriptAndTraceTest, APageThePrinterFileDidNotTakeIsReportedAtTheEnd) {
  scratch.WriteText("print.keys", scenario::PassWeekSetup() +
                                      "keys F2\nkeys Enter a b Enter \"-3\" Enter Enter \"3\" Enter Enter P\n"
                                      "keys p\nscreen # second print\nkeys Esc\nkeys F10\nkeys Enter\n");
  struct Case {
    std::string printer;
    std::string err;
    bool not_ready;  ///< the second print met the printer not ready
  } const cases[] = {
      {scratch.PathOf("pages.prn"), "", false},
      {"/dev/full", "zantrel: --printer: writing /dev/full failed (No space left on device); 1 page was not printed\n",
       true},
  };
  for (const auto& c : cases) {
    const auto run = Run({"--script", scratch.PathOf("print.keys"), "--printer", c.printer});
    EXPECT_EQ(run.exit_code, 0) << c.printer;
    EXPECT_EQ(run.err, c.err) << c.printer;
    EXPECT_EQ(run.out.find("Printer Not Ready...") != std::string::npos, c.not_ready) << c.printer << "\n" << run.out;
    EXPECT_NE(run.out.find("--- final screen"), std::string::npos) << c.printer << "\n" << run.out;
  }
  const std::string pages = scratch.ReadText("pages.prn");
  EXPECT_EQ(std::count(pages.begin(), pages.end(), '\f'), 2) << "the file took both pages";
}

TEST_F(ScriptAndTraceTest, ScreensThatCouldNotBeWrittenAreAFailedWrite) {
  const auto run = scenario::RunCommand(scenario::ShellQuote(ZANTREL_BINARY) + " --script " +
                                        scenario::ShellQuote(scratch.PathOf("ok.keys")) + " --dir " +
                                        scenario::ShellQuote(dir.path()) + " --date 1990-09-04 >/dev/full");
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.err, "zantrel: cannot write the output; make room where it goes (a full disk?) or send it elsewhere\n");
}

TEST_F(ScriptAndTraceTest, AScriptNamedDashIsReadFromStandardInput) {
  const auto run = scenario::RunCommand("cat " + scenario::ShellQuote(scratch.PathOf("ok.keys")) + " | " +
                                        scenario::ShellQuote(ZANTREL_BINARY) + " --script - --dir " +
                                        scenario::ShellQuote(dir.path()) + " --date 1990-09-04");
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_NE(run.out.find("--- final screen"), std::string::npos) << run.out;
}

TEST_F(ScriptAndTraceTest, ABadScriptsControlBytesAreShownEscaped) {
  scratch.WriteText("bad.keys", "keys Enter\nkeys \x1b]0;owned\x07\x1b[2J\n");
  const auto run = Run({"--script", scratch.PathOf("bad.keys")});
  EXPECT_EQ(run.exit_code, 2);
  EXPECT_EQ(run.err,
            "zantrel: " + scratch.PathOf("bad.keys") + ": script line 2: unknown key '\\x1b]0;owned\\x07\\x1b[2J'\n");
}

}  // namespace
