/*
 * Checks the services and the text scrambler against a simulated PC with a temporary drive. Each
 * case builds a fresh TestPc where it needs one, calls the service, then looks at what a program
 * or user would see: keys read back, files left in the directory, cells on the screen. The clock
 * cases move time on by ticks, so their results do not depend on real time. Several cases sit on a
 * boundary, such as the longest key, the neighbours of A-Z or the tick just before a change.
 */
#include "services/services.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "services/screen.h"
#include "tests/support/pc_fixture.h"

namespace services {
namespace {

// --- the keyboard buffer ------------------------------------------------------

TEST(StuffKeys, EscReplacesWhatWasTypedBefore) {
  scenario::TestPc t;
  t.pc.KeyArrives('a', 30);
  t.pc.KeyArrives('b', 48);

  StuffKeys(t.pc, "\x1B");

  pc::Key key = t.pc.ReadKey();
  EXPECT_TRUE(key.Is(pc::keys::kEsc));
  EXPECT_FALSE(t.pc.ReadKey().present);
  // Equal ends after one read show that nothing but the stuffed key was in the buffer.
  EXPECT_EQ(t.pc.keyboard().head(), t.pc.keyboard().tail());
}

TEST(StuffKeys, AZeroByteAndTheNextAreOneExtendedKey) {
  scenario::TestPc t;
  t.pc.KeyArrives('q', 16);

  // The explicit length keeps the leading 0 byte; built from the literal alone, the string would
  // end there and be empty.
  StuffKeys(t.pc, std::string("\0;x", 3));  // 0, 59 (F1), then x

  EXPECT_EQ(t.pc.keyboard().head(), pc::KeyboardBuffer::kStart);
  // Three text bytes make two keys, and each key takes a two-byte slot.
  EXPECT_EQ(t.pc.keyboard().tail(), pc::KeyboardBuffer::kStart + 4);
  EXPECT_TRUE(t.pc.ReadKey().IsExtended(pc::scan::kF1));
  EXPECT_TRUE(t.pc.ReadKey().Is('x'));
  EXPECT_FALSE(t.pc.ReadKey().present);
}

TEST(StuffKeys, EmptyTextLeavesTheBuffer) {
  scenario::TestPc t;
  t.pc.KeyArrives('q', 16);
  // An empty text returns before head and tail are set, so it cannot serve as a flush.
  StuffKeys(t.pc, "");
  EXPECT_TRUE(t.pc.ReadKey().Is('q'));
}

TEST(FlushKeys, EmptiesTheBufferAtItsStart) {
  scenario::TestPc t;
  // Given a head moved away from the first slot and keys waiting
  for (int i = 0; i < 5; ++i) t.pc.KeyArrives('.', 0);
  // Three of the five keys are read, so the head stands three slots on; with the next key, three
  // are waiting.
  for (int i = 0; i < 3; ++i) t.pc.ReadKey();
  t.pc.KeyArrives('a', 30);

  FlushKeys(t.pc);

  EXPECT_EQ(t.pc.keyboard().head(), pc::KeyboardBuffer::kStart);
  EXPECT_EQ(t.pc.keyboard().tail(), pc::KeyboardBuffer::kStart);
  EXPECT_FALSE(t.pc.ReadKey().present);
  // The keys a terminal host holds back beyond the buffer's 15 go too.
  EXPECT_EQ(t.host.drops, 1);
}

// --- texts --------------------------------------------------------------------

TEST(ScrambleText, TwiceWithTheSameKeyRestoresTheData) {
  // The keys are shorter than the data, a single byte, and 109 bytes, the longest that still
  // scrambles.
  for (const std::string& key : {std::string("SPREAD"), std::string("K"), std::string(109, 'z')}) {
    // The length of 10 takes in the 0 byte and the FFh, so data outside plain text must survive
    // too.
    const std::string original("09/09/90\0\xFF", 10);
    std::string data = original;
    ScrambleText(data, key);
    EXPECT_NE(data, original) << key;
    ScrambleText(data, key);
    EXPECT_EQ(data, original) << key;
  }
}

TEST(ScrambleText, EachPassOverTheKeyAddsOneStep) {
  // Zero data shows the combined key bytes themselves. Seven bytes over a key of three reach the
  // third pass at index 6.
  std::string data(7, '\0');
  const std::string key = "ABC";

  ScrambleText(data, key);

  // Byte i is combined with key byte i mod 3 plus (i div 3 + 1) steps.
  EXPECT_EQ(static_cast<std::uint8_t>(data[0]), static_cast<std::uint8_t>('A' + kScrambleStep));
  EXPECT_EQ(static_cast<std::uint8_t>(data[2]), static_cast<std::uint8_t>('C' + kScrambleStep));
  EXPECT_EQ(static_cast<std::uint8_t>(data[3]), static_cast<std::uint8_t>('A' + 2 * kScrambleStep));
  EXPECT_EQ(static_cast<std::uint8_t>(data[6]), static_cast<std::uint8_t>('A' + 3 * kScrambleStep));
  EXPECT_EQ(key, "ABC");
}

TEST(ScrambleText, EmptyOrOverLongKeyChangesNothing) {
  std::string data = "09/09/90";
  ScrambleText(data, "");
  EXPECT_EQ(data, "09/09/90");
  // One byte over the longest key accepted.
  ScrambleText(data, std::string(110, 'k'));
  EXPECT_EQ(data, "09/09/90");
}

TEST(LowerCase, TurnsOnlyAToZ) {
  std::string name = "49ERS   ";
  LowerCase(name);
  EXPECT_EQ(name, "49ers   ");

  // The characters just outside A-Z and a-z guard the range ends. C1h and DAh are 'A' and 'Z' with
  // the high bit set, which a test on the low seven bits would wrongly change.
  std::string others = "@[`{Z\x80\xC1\xDA";
  LowerCase(others);
  EXPECT_EQ(others, "@[`{z\x80\xC1\xDA");
}

// --- files and the drive ---------------------------------------------------------

TEST(FileExists, FindsOrdinaryFilesByNameOrPattern) {
  scenario::TestPc t;
  t.drive.dir.WriteText("FOOTBALL.DAT", "x");
  t.drive.dir.WriteText("schedule.90", "x");
  // The two directories make sure that neither a plain name nor a pattern such as *.DIR counts a
  // directory as a file.
  std::filesystem::create_directory(t.drive.dir.PathOf("SEASON"));
  std::filesystem::create_directory(t.drive.dir.PathOf("OLD.DIR"));
  struct Case {
    std::string name;
    bool exists;
  };
  // clang-format off
  const Case cases[] = {
      {"FOOTBALL.DAT", true},   {"football.dat", true},   {"SCHEDULE.90", true},     {"*.DAT", true},
      {"FOOT?ALL.DAT", true},   {"*.*", true},            {"C:FOOTBALL.DAT", true},  {"", false},
      {"SEASON", false},        {"*.DIR", false},         {"*.XYZ", false},          {"FOOT?ALL.90", false},
      {"D:FOOTBALL.DAT", false}, {"SEASON/X.DAT", false}, {std::string(65, 'A'), false},
      {"FOOTBALL", false},  // "FOOTBALL" has no extension: another name
  };
  // clang-format on
  for (const auto& c : cases) EXPECT_EQ(FileExists(t.pc, c.name), c.exists) << '"' << c.name << '"';
}

TEST(DiskWritable, LeavesNoProbeBehind) {
  scenario::TestPc t;
  t.drive.dir.WriteText("FOOTBALL.DAT", "season");

  EXPECT_TRUE(DiskWritable(t.pc, "C:"));
  EXPECT_TRUE(DiskWritable(t.pc, ""));

  // The full listing is compared, so a probe left under any name would show.
  EXPECT_EQ(t.drive.dir.List(), std::vector<std::string>{"FOOTBALL.DAT"});
}

TEST(DiskWritable, SparesAnExistingProbeNameAndItsContent) {
  // The lower-case spelling counts as the same DOS name, so it must be spared as well.
  for (const char* name : {"LIKE-WOW.MAN", "like-wow.man"}) {
    scenario::TestPc t;
    t.drive.dir.WriteText(name, "the user's own file");

    EXPECT_TRUE(DiskWritable(t.pc, "C:")) << name;

    EXPECT_EQ(t.drive.dir.List(), std::vector<std::string>{name});
    EXPECT_EQ(t.drive.dir.ReadText(name), "the user's own file");
  }
}

TEST(DiskWritable, ProbesLeftByInterruptedRunsAreRemovedAndNeverUseUpTheNames) {
  // Given every probe name taken by a probe an interrupted run left (the
  // mark, in any case of the name), the drive is still writable and the
  // leftovers are gone; a file that holds anything else stays.
  scenario::TestPc t;
  const std::vector<std::string> probes = {"LIKE-WOW.MAN", "like-wo1.man", "LIKE-WO2.MAN", "LIKE-WO3.MAN",
                                           "LIKE-WO4.MAN", "LIKE-WO5.MAN", "LIKE-WO6.MAN", "LIKE-WO7.MAN"};
  for (const auto& name : probes) t.drive.dir.WriteText(name, pc::kProbeMark);
  // Replaces one leftover by a file that only begins with the mark; comparing just the start would
  // delete it.
  t.drive.dir.WriteText("LIKE-WO3.MAN", std::string(pc::kProbeMark) + "and more");

  EXPECT_TRUE(DiskWritable(t.pc, "C:"));

  EXPECT_EQ(t.drive.dir.List(), std::vector<std::string>{"LIKE-WO3.MAN"});
  EXPECT_EQ(t.drive.dir.ReadText("LIKE-WO3.MAN"), std::string(pc::kProbeMark) + "and more");
}

TEST(DiskWritable, FalseOnAWriteProtectedDriveOrAnotherDrive) {
  scenario::TestPc t;
  t.drive.files.faults.write_protected = true;
  EXPECT_FALSE(DiskWritable(t.pc, "C:"));
  EXPECT_TRUE(t.drive.dir.List().empty());

  // With the protection lifted, the drive letter alone is left as the reason for the refusal.
  t.drive.files.faults.write_protected = false;
  EXPECT_FALSE(DiskWritable(t.pc, "A:"));
}

// --- the clock ----------------------------------------------------------------

std::string ClockText(const pc::VirtualPc& pc, int row = 23, int col = 68) {
  // The text is 11 cells wide, so the default place covers columns 68 to 78.
  return scenario::Snapshot(pc).Span(row, col, 11);
}

TEST(ShowClock, ShowsTheDosTimePlusOneSecondRightAfterTheStart) {
  struct Case {
    int start_seconds;
    const char* shown;
  };
  // The start draws one second ahead, so these times cross midnight, noon and a plain second, and
  // show hours 0 and 12 both as 12.
  const Case cases[] = {
      {scenario::TimeOfDay(23, 59, 59), "12:00:00 am"},
      {scenario::TimeOfDay(13, 5, 9), "01:05:10 pm"},
      {scenario::TimeOfDay(11, 59, 59), "12:00:00 pm"},
      {scenario::TimeOfDay(0, 0, 0), "12:00:01 am"},
  };
  for (const auto& c : cases) {
    scenario::TestPc t({.config = {{}, c.start_seconds, pc::AdapterProfile::kVgaColour}});
    ShowClock(t.pc, 23, 68, 15, 1);
    EXPECT_EQ(ClockText(t.pc), c.shown);
    EXPECT_EQ(t.pc.AttrAt(23, 68), 15);
    EXPECT_EQ(t.pc.AttrAt(23, 78), 15);
    // The column just after the text keeps its old attribute: exactly 11 cells are written.
    EXPECT_EQ(t.pc.AttrAt(23, 79), 7);
  }
}

TEST(ShowClock, AdvancesOneSecondEvery18Ticks) {
  scenario::TestPc t({.config = {{}, scenario::TimeOfDay(13, 5, 9), pc::AdapterProfile::kVgaColour}});
  ShowClock(t.pc, 23, 68, 15, 1);

  // After 17 ticks the countdown is at 1, so the text must not have changed yet.
  t.pc.WaitTicks(17);
  EXPECT_EQ(ClockText(t.pc), "01:05:10 pm");
  t.pc.WaitTicks(1);
  EXPECT_EQ(ClockText(t.pc), "01:05:11 pm");
  // 900 ticks are 50 clock seconds, which carries 01:05:11 over the minute to 01:06:01.
  t.pc.WaitTicks(18 * 50);
  EXPECT_EQ(ClockText(t.pc), "01:06:01 pm");
}

TEST(ShowClock, StartedTwiceKeepsOneHookAndMoves) {
  scenario::TestPc t({.config = {{}, scenario::TimeOfDay(13, 5, 9), pc::AdapterProfile::kVgaColour}});
  ShowClock(t.pc, 23, 68, 15, 1);
  t.pc.WaitTicks(18);

  ShowClock(t.pc, 2, 5, 31, 1);  // a running clock only moves and reads the time again
  t.pc.WaitTicks(18);

  EXPECT_EQ(ClockText(t.pc, 2, 5), "01:05:11 pm");  // 13:05:09.989 plus one second, then one more
  EXPECT_EQ(t.pc.AttrAt(2, 5), 31);
  // The first place had reached :11 before the move; a second hook or a stale position would have
  // changed it further.
  EXPECT_EQ(ClockText(t.pc), "01:05:11 pm");  // the old place is left as it was
  EXPECT_TRUE(t.pc.clock.installed);
}

TEST(ShowClock, WaitsForTheRetraceOnlyOnAColourDisplayWithoutAnEgaBios) {
  struct Case {
    pc::AdapterProfile adapter;
    bool waits;
  };
  for (const Case c : {Case{pc::AdapterProfile::kCga, true}, Case{pc::AdapterProfile::kVgaColour, false},
                       Case{pc::AdapterProfile::kEgaColour, false}, Case{pc::AdapterProfile::kMda, false},
                       Case{pc::AdapterProfile::kHercules, false}}) {
    scenario::TestPc t({.config = {{}, scenario::TimeOfDay(13, 5, 9), c.adapter}});
    ShowClock(t.pc, 23, 68, 15, 1);
    // Reads made by the first drawing, kept apart so that the later redraw from the tick hook is
    // checked by itself.
    const auto after_start = t.pc.RetracePortReads();
    t.pc.WaitTicks(18);  // one more second shown

    EXPECT_EQ(ClockText(t.pc), "01:05:11 pm");
    // Each of the 11 cells waits for the end of one retrace and the start
    // of the next: at least two reads of the status port.
    EXPECT_EQ(after_start >= 22, c.waits) << static_cast<int>(c.adapter);
    EXPECT_EQ(t.pc.RetracePortReads() - after_start >= 22, c.waits) << static_cast<int>(c.adapter);
  }
}

TEST(ShowClock, AnnouncesTheTickOfEachChange) {
  // A host sleeps until the announced tick: the text may change there and
  // nowhere before it.
  scenario::TestPc t({.config = {{}, scenario::TimeOfDay(13, 5, 9), pc::AdapterProfile::kVgaColour}});
  ShowClock(t.pc, 23, 68, 15, 1);
  int changes = 0;
  for (int i = 0; i < 60; ++i) {
    // Read before the tick, because an update replaces it with the tick of the next change.
    const std::uint64_t due = t.pc.TickHookDue();
    const std::string before = ClockText(t.pc);
    t.pc.AdvanceTick();
    const bool changed = ClockText(t.pc) != before;
    EXPECT_EQ(changed, t.pc.ticks() == due) << "tick " << t.pc.ticks();
    changes += changed;
  }
  // Changes fall on ticks 18, 36 and 54 after the start; the next would be 72.
  EXPECT_EQ(changes, 3);
}

TEST(ShowClock, StoppedRemovesTheHookAndLeavesTheText) {
  scenario::TestPc t({.config = {{}, scenario::TimeOfDay(13, 5, 9), pc::AdapterProfile::kVgaColour}});
  ShowClock(t.pc, 23, 68, 15, 1);

  ShowClock(t.pc, 0, 0, 0, 0);
  // Long enough for five more seconds to show if the hook were still running.
  t.pc.WaitTicks(100);

  EXPECT_FALSE(t.pc.HasTickHook());
  EXPECT_FALSE(t.pc.clock.installed);
  EXPECT_EQ(ClockText(t.pc), "01:05:10 pm");

  ShowClock(t.pc, 0, 0, 0, 0);     // stopping a stopped clock does nothing
  ShowClock(t.pc, 10, 10, 15, 2);  // nor does another mode
  EXPECT_FALSE(t.pc.HasTickHook());
  // The ignored mode must not draw at its position either, so the row stays blank.
  EXPECT_EQ(scenario::Snapshot(t.pc).Region(10, 1, 10, 80), "");
}

}  // namespace
}  // namespace services
