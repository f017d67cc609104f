#include "pc/virtual_pc.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "pc/printer_sink.h"
#include "tests/support/pc_fixture.h"

namespace pc {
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
    scenario::TestPc s({.script = "at 1\ntypeahead F10\n"});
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

// --- the trace -----------------------------------------------------------------

TEST(Trace, OneEventALineWithTheTimeInSecondsToThreeDecimals) {
  scenario::TestPc t;
  t.pc.SetPrinterSink(MakePrinterSink(t.drive.dir.PathOf("LPT1.PRN"), "unused"));

  t.pc.Beep();
  t.pc.Tone(400, 4);
  t.pc.Rest(1);
  // Bytes sent within one tick are one event; a new tick or another event
  // begins the next.
  for (std::uint8_t b : {0xC9, 0x0D, 0x0A}) t.pc.PrinterSend(b);
  t.pc.WaitTicks(1);
  t.pc.PrinterSend(0x2A);
  t.pc.PrinterSend(0x2A);
  t.pc.Beep();
  t.pc.PrinterSend(0x0C);
  // Keys by their script names, else the character, else the code.
  for (auto [ch, scan] : std::initializer_list<std::pair<int, int>>{{13, 28},
                                                                    {27, 1},
                                                                    {8, 14},
                                                                    {9, 15},
                                                                    {32, 57},
                                                                    {'q', 16},
                                                                    {'7', 0},
                                                                    {1, 0},
                                                                    {0xE9, 0},
                                                                    {0, 72},
                                                                    {0, 80},
                                                                    {0, 75},
                                                                    {0, 77},
                                                                    {0, 59},
                                                                    {0, 68},
                                                                    {0, 71}}) {
    t.pc.KeyArrives(static_cast<std::uint8_t>(ch), static_cast<std::uint8_t>(scan));
    t.pc.ReadKey();
  }
  t.pc.FlushTrace();

  EXPECT_EQ(t.trace.str(),
            "t=0.000 beep\n"
            "t=0.000 tone 400 4\n"
            "t=0.220 rest 1\n"
            "t=0.275 print C90D0A\n"
            "t=0.330 print 2A2A\n"
            "t=0.330 beep\n"
            "t=0.330 print 0C\n"
            "t=0.330 key Enter\nt=0.330 key Esc\nt=0.330 key Backspace\nt=0.330 key Tab\n"
            "t=0.330 key Space\nt=0.330 key q\nt=0.330 key 7\nt=0.330 key 0x01\nt=0.330 key 0xE9\n"
            "t=0.330 key Up\nt=0.330 key Down\nt=0.330 key Left\nt=0.330 key Right\n"
            "t=0.330 key F1\nt=0.330 key F10\nt=0.330 key 0,71\n");
}

}  // namespace
}  // namespace pc
