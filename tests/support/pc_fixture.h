// A virtual PC for unit tests of the PC, its services and single screens: a temporary
// season directory behind a ForwardingFileSystem (its switches off), and either a
// plain test host or a script host.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "tests/support/forwarding_files.h"
#include "tests/support/support.h"
#include "pc/dos_files.h"
#include "pc/host.h"
#include "pc/posix_files.h"
#include "pc/virtual_pc.h"

namespace scenario {

/// A host that delivers no keys of its own unless a test queues them at
/// chosen ticks (or calls pc.KeyArrives): an empty read that finds no key
/// due lets one tick pass, a delay passes at once, beeps are counted.
class TestHost : public toolkit::Host {
 public:
  struct KeyAt {
    std::uint64_t tick;
    std::uint8_t ch, scan;
  };
  /// Thrown by an empty read after `tick_limit` ticks: the code under test
  /// waits for a key the test never gives.
  struct OutOfTime {};


  void OnEmptyKeyRead(toolkit::VirtualPc& pc) override;
  void PassTime(toolkit::VirtualPc& pc, std::uint64_t until_tick) override;
  void Beep(toolkit::VirtualPc&) override { ++beeps; }
  void DropWaitingKeys(toolkit::VirtualPc&) override { ++drops; }
  void Finish(toolkit::VirtualPc&, int) override {}

  std::deque<KeyAt> keys;                 ///< each arrives at the first empty read at or after its tick
  std::function<void(toolkit::VirtualPc&)> before_key;  ///< called as each queued key arrives
  std::uint64_t printer_on_tick = 0;      ///< the printer comes on at this tick (0: never)
  std::uint64_t tick_limit = 0;           ///< 0: no limit
  std::uint64_t wake_tick_seen = 0;       ///< the PC's wake tick at the last empty read

  int beeps = 0;
  int empty_reads = 0;
  int drops = 0;  ///< DropWaitingKeys calls
};

/// The files of a test PC: a temporary directory, the real directory over
/// it and a ForwardingFileSystem between it and the DOS layer.
struct TestDrive {
  TempDir dir;
  toolkit::PosixDirectory directory{dir.path()};
  ForwardingFileSystem files{directory};
  toolkit::DosFiles dos{files};
};

/// A VirtualPc on a TestHost, the screen in text mode (every cell (32, 7)).
///   scenario::TestPc t;
///   toolkit::DrawBox(t.pc, 6, 22, 8, 55, 2, 23);
///   EXPECT_EQ(scenario::Snapshot(t.pc).Region(6, 22, 8, 55), ...);
struct TestPc {
  explicit TestPc(toolkit::PcConfig config = {});
  TestDrive drive;
  TestHost host;
  toolkit::VirtualPc pc;
  std::ostringstream trace;  ///< the PC's trace; see Trace()
  /// The trace so far, parsed.
  std::vector<TraceEvent> Trace();
  /// The trace's events without their times, one a line ("write FOOTBALL.DAT 4\n").
  std::string Events();
};

/// A VirtualPc on a ScriptHost: keys, waits and dumps from a key script
/// (a bad script fails the test). Begin has run, the screen is in text
/// mode.
struct ScriptPc {
  explicit ScriptPc(const std::string& script, toolkit::PcConfig config = {});
  TestDrive drive;
  std::ostringstream out;  ///< the script host's dumps
  std::unique_ptr<toolkit::Host> host;
  toolkit::VirtualPc pc;
  std::ostringstream trace;
  std::vector<TraceEvent> Trace();
  /// The dumps printed so far.
  std::vector<ScreenDump> Screens() const;
};

/// The screen of a PC as a dump (kind "snapshot"), for Region, Cell and
/// the rest.
ScreenDump Snapshot(const toolkit::VirtualPc& pc);

}  // namespace scenario
