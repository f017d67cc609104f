/*
 * Runs commands into an output stream that takes nothing and expects kFailed with the one message
 * of OutputWritten on err, then runs the same cases into string streams and expects kDone with
 * some output.
 */
#include "commands/command_line.h"

#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>

#include "commands/backtest_command.h"
#include "commands/export.h"
#include "commands/history.h"
#include "tests/testing/scenario.h"

namespace {

// Standard output on a full disk: every write fails.
class FullDisk : public std::streambuf {
 protected:
  // No buffer is ever set, so each character written ends up here; eof makes the ostream set its
  // badbit, which OutputWritten tests after the flush.
  int_type overflow(int_type) override { return traits_type::eof(); }
};

TEST(CommandLine, OutputThatCannotBeWrittenIsAFailedWriteNotDone) {
  scenario::TempDir dir;
  scenario::MakeSeason(dir.path());
  const struct {
    const char* what;
    commands::RunFunction command;
    std::vector<std::string> args;
  } cases[] = {
      {"export", commands::Export, {"--dir", dir.path()}},
      {"export as CSV", commands::Export, {"--dir", dir.path(), "--format", "csv"}},
      {"history", commands::History, {"--dir", dir.path()}},
      {"backtest", commands::Backtest, {"--format", "json"}},
      {"--help", commands::Export, {"--help"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A stream keeps its badbit once set, so each case gets a new one.
    FullDisk full;
    std::ostream out(&full);
    std::ostringstream err;
    EXPECT_EQ(c.command(c.args, commands::Io{out, err}, {}), commands::kFailed);
    EXPECT_EQ(err.str(),
              "zantrel: cannot write the output; make room where it goes (a full disk?) or send it elsewhere\n");
  }
  // The same commands with room for their output are done.
  for (const auto& c : cases) {
    std::ostringstream out, err;
    EXPECT_EQ(c.command(c.args, commands::Io{out, err}, {}), commands::kDone) << c.what << err.str();
    EXPECT_NE(out.str(), "") << c.what;
  }
}

}  // namespace
