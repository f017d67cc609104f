// The one virtual PC of the unit tests of the PC, its services and single
// screens: a season directory (temporary, or in memory) behind a
// ForwardingFileSystem (its switches off), and a plain test host, a script
// host or a host of the test's own.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "pc/dos_files.h"
#include "pc/host.h"
#include "pc/posix_files.h"
#include "pc/virtual_pc.h"
#include "tests/support/forwarding_files.h"
#include "tests/support/support.h"

namespace scenario {

/// A host that delivers no keys of its own unless a test queues them at
/// chosen ticks (or calls pc.KeyArrives): an empty read that finds no key
/// due lets one tick pass, a delay passes at once, beeps are counted.
class TestHost : public pc::Host {
 public:
  struct KeyAt {
    std::uint64_t tick;
    std::uint8_t ch, scan;
  };
  /// Thrown by an empty read after `tick_limit` ticks: the code under test
  /// waits for a key the test never gives.
  struct OutOfTime {};

  void OnEmptyKeyRead(pc::VirtualPc& pc) override;
  void PassTime(pc::VirtualPc& pc, std::uint64_t until_tick) override;
  void Beep(pc::VirtualPc&) override { ++beeps; }
  void DropWaitingKeys(pc::VirtualPc&) override { ++drops; }
  void Finish(pc::VirtualPc&, int) override {}

  std::deque<KeyAt> keys;                          ///< each arrives at the first empty read at or after its tick
  std::function<void(pc::VirtualPc&)> before_key;  ///< called as each queued key arrives
  std::uint64_t printer_on_tick = 0;               ///< the printer comes on at this tick (0: never)
  std::uint64_t tick_limit = 0;                    ///< 0: no limit
  std::uint64_t wake_tick_seen = 0;                ///< the PC's wake tick at the last empty read

  int beeps = 0;
  int empty_reads = 0;
  int drops = 0;  ///< DropWaitingKeys calls
};

/// The files of a test PC: a temporary directory with the real directory
/// over it, or (in_memory) a directory held in memory, and a
/// ForwardingFileSystem between either and the DOS layer.
struct TestDrive {
  explicit TestDrive(bool in_memory = false) : files(in_memory ? static_cast<pc::FileSystem&>(memory) : directory) {}
  TempDir dir;  ///< the real directory's files (unused in memory)
  pc::PosixDirectory directory{dir.path()};
  MemoryFileSystem memory;  ///< the files in memory (in_memory only)
  ForwardingFileSystem files;
  pc::DosFiles dos{files};
};

/// How a TestPc is made. Every member has its default here, so that a
/// designated initialiser names only the few a test changes.
struct PcOptions {
  pc::PcConfig config{};
  /// Keys, waits and dumps from this key script (a ScriptHost, its Begin
  /// run; a bad script fails the test) in place of the TestHost.
  std::optional<std::string> script{};
  /// Another host of the test's own (a TestHost that watches the screen),
  /// in place of `host`; it must outlive the PC.
  pc::Host* own_host = nullptr;
  /// The drive in memory (drive.memory) in place of a temporary directory.
  bool in_memory = false;
};

/// A VirtualPc for unit tests, the screen in text mode (every cell (32, 7)),
/// its trace kept. By default on a TestHost (`host`) over a temporary
/// directory:
///   scenario::TestPc t;
///   services::DrawBox(t.pc, 6, 22, 8, 55, 2, 23);
///   EXPECT_EQ(scenario::Snapshot(t.pc).Region(6, 22, 8, 55), ...);
/// or on a script host, over a drive in memory:
///   scenario::TestPc s({.script = "keys F1\nwait 2\n", .in_memory = true});
struct TestPc {
  explicit TestPc(PcOptions options = {});
  TestDrive drive;
  TestHost host;           ///< the host unless a script or a host of the test's own is given
  std::ostringstream out;  ///< the script host's dumps
  std::unique_ptr<pc::Host> script_host;
  pc::VirtualPc pc;
  std::ostringstream trace;  ///< the PC's trace; see Trace()

  /// The trace so far, parsed.
  std::vector<TraceEvent> Trace();
  /// The trace's events without their times, one a line ("write FOOTBALL.DAT 4\n").
  std::string Events();
  /// How many events of a name ("beep", "write") the trace holds.
  int Count(const std::string& name);
  /// The script host's dumps so far.
  std::vector<ScreenDump> Screens() const;
};

/// The screen of a PC as a dump (kind "snapshot"), for Region, Cell and
/// the rest.
ScreenDump Snapshot(const pc::VirtualPc& pc);

}  // namespace scenario
