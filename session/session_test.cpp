#include "session/session.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "pc/posix_files.h"
#include "session/program_session.h"
#include "tests/support/pc_fixture.h"
#include "tests/testing/scenario.h"

namespace session {
namespace {

constexpr char kStale[] = ".zantrel-FOOTBALL.DAT.tmp";

// A season directory with a temporary file an interrupted write left.
struct StaleSeason {
  StaleSeason() {
    scenario::MakeSeason(dir.path());
    dir.WriteText(kStale, "half a write");
  }
  scenario::TempDir dir;
};

// The program's session and a season tool's keep the directory the same
// way: the sweep comes only with the lock, and a directory another copy
// holds is refused with its temporary files left alone (they may be that
// copy's write in progress).
TEST(Session, TheSweepComesOnlyWithTheLock) {
  for (const bool program : {true, false}) {
    SCOPED_TRACE(program ? "the program's session" : "a tool's session");
    StaleSeason season;
    scenario::TestHost host;
    Options options;
    options.dir = season.dir.path();
    options.printer = "off";
    // Opens a session (the program's, or a tool's kept as one that
    // writes) and keeps the directory; true when kept.
    struct Opened {
      std::unique_ptr<ProgramSession> program;
      std::unique_ptr<Session> tool;
      void reset() { program.reset(), tool.reset(); }
    };
    const auto keep = [&](Opened& session, std::string& err) {
      std::ostringstream said;
      bool kept = false;
      if (program) {
        session.program = std::make_unique<ProgramSession>(host, options, said);
        kept = session.program->Refused() == 0;
      } else {
        session.tool = std::make_unique<Session>(season.dir.path());
        kept = session.tool->KeepToThisRun() == Session::Kept::kKept;
      }
      err = said.str();
      return kept;
    };

    Opened first, second;
    std::string err;
    {
      pc::PosixDirectory running(season.dir.path());
      ASSERT_TRUE(running.Lock());
      EXPECT_FALSE(keep(first, err));
      if (program) {
        EXPECT_EQ(first.program->Refused(), 1);
        EXPECT_EQ(err, "zantrel: another copy of the program is running in " + season.dir.path() + "; end it first\n");
      }
      EXPECT_TRUE(season.dir.Exists(kStale));
    }
    ASSERT_TRUE(keep(first, err)) << err;
    EXPECT_FALSE(season.dir.Exists(kStale));
    // Kept for as long as the session lives.
    season.dir.WriteText(kStale, "another write");
    EXPECT_FALSE(keep(second, err));
    EXPECT_TRUE(season.dir.Exists(kStale));
    first.reset();
    EXPECT_TRUE(keep(second, err)) << err;
  }
}

// The files the run was asked to write are opened before the season
// directory is looked at: a trace that cannot be written is said first,
// and a trace asked for is emptied even when the directory is refused.
TEST(Session, TheRunsFilesComeBeforeTheDirectory) {
  StaleSeason season;
  scenario::TempDir scratch;
  scenario::TestHost host;
  pc::PosixDirectory running(season.dir.path());
  ASSERT_TRUE(running.Lock());
  struct Case {
    std::string trace, printer;
    int code;
    std::string err;
  };
  const Case cases[] = {
      {scratch.PathOf("no/such/trace"), "off", 2,
       "zantrel: --trace: cannot write " + scratch.PathOf("no/such/trace") + "\n"},
      {scratch.PathOf("trace"), scratch.PathOf("no/such/x.prn"), 2,
       "zantrel: --printer: cannot write " + scratch.PathOf("no/such/x.prn") +
           ": No such file or directory (give a file, |COMMAND or off)\n"},
      {scratch.PathOf("trace"), "off", 1,
       "zantrel: another copy of the program is running in " + season.dir.path() + "; end it first\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.err);
    scratch.WriteText("trace", "an earlier run's trace");
    Options options;
    options.dir = season.dir.path();
    options.trace_path = c.trace;
    options.printer = c.printer;
    std::ostringstream err;
    const ProgramSession session(host, options, err);
    EXPECT_EQ(session.Refused(), c.code);
    EXPECT_EQ(err.str(), c.err);
    if (c.trace == scratch.PathOf("trace")) {
      EXPECT_EQ(scratch.ReadText("trace"), "");
    }
    EXPECT_TRUE(season.dir.Exists(kStale));
  }
}

}  // namespace
}  // namespace session
