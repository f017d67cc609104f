#include "toolkit/virtual_pc.h"

#include <gtest/gtest.h>

#include "tests/testing/pc_fixture.h"

namespace toolkit {
namespace {

// --- the quit request --------------------------------------------------------

TEST(QuitRequest, F10EndsADelayOrAToneAtOnce) {
  struct Case {
    const char* what;
    void (*wait)(VirtualPc&);
  } const cases[] = {
      {"delay", [](VirtualPc& pc) { pc.Delay(12); }},
      {"tone", [](VirtualPc& pc) { pc.Tone(400, 100); }},
      {"rest", [](VirtualPc& pc) { pc.Rest(100); }},
  };
  for (const auto& c : cases) {
    scenario::ScriptPc s("at 1\ntypeahead F10\n");
    s.pc.ArmQuitKey();

    EXPECT_THROW(c.wait(s.pc), QuitRequest) << c.what;

    EXPECT_EQ(s.pc.ticks(), 19u) << c.what;  // the tick of the key, not the end of the wait
    EXPECT_TRUE(s.pc.keyboard().Empty()) << c.what;
    EXPECT_EQ(s.Trace().back().args, "F10") << c.what;
  }
}

// Ctrl-C from the terminal: before the trap is armed and once the quit path
// has disarmed it, the program ends at the next check; in between it is F10.
TEST(QuitRequest, CtrlCActsAsF10OnlyWhileTheTrapIsArmed) {
  scenario::TestPc t;

  t.pc.Interrupt();
  try {
    t.pc.ReadKey();
    ADD_FAILURE() << "the read returned";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.exit_code, 0);
  }

  t.pc.ArmQuitKey();
  t.pc.Interrupt();
  EXPECT_THROW(t.pc.Beep(), QuitRequest);
  EXPECT_EQ(t.host.beeps, 0);

  t.pc.DisarmQuitKey();
  t.pc.Interrupt();
  EXPECT_THROW(t.pc.ReadKey(), ProgramEnd);

  const auto trace = t.Trace();
  ASSERT_EQ(trace.size(), 1u);
  EXPECT_EQ(trace[0].name + " " + trace[0].args, "key F10");
}

TEST(QuitRequest, F10IsAnOrdinaryKeyWhileTheTrapIsNotArmed) {
  scenario::TestPc t;
  t.pc.KeyArrives(0, scan::kF10);
  EXPECT_TRUE(t.pc.ReadKey().IsExtended(scan::kF10));

  t.pc.ArmQuitKey();
  t.pc.KeyArrives(0, scan::kF10);
  EXPECT_TRUE(t.pc.keyboard().Empty());  // caught, never stored
  t.pc.DisarmQuitKey();
  EXPECT_FALSE(t.pc.ReadKey().present);  // the pending request went with the trap
  t.pc.KeyArrives(0, scan::kF10);
  EXPECT_TRUE(t.pc.ReadKey().IsExtended(scan::kF10));
}

}  // namespace
}  // namespace toolkit
