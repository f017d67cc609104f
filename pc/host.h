// The edge between the virtual PC and the world.
//
// The program runs on a VirtualPc and never knows which host drives it. A
// host supplies keys and the passing of time, and shows the screen:
//   - TerminalHost: real time, real keys, video memory drawn with ncursesw;
//   - ScriptHost:   virtual time, keys and checks from a key script (tests).
// The interface is abstract so that both hosts, and test doubles, can stand
// behind one VirtualPc without the program changing.
#pragma once

#include <cstdint>
#include <string>

namespace pc {

class VirtualPc;

class Host {
 public:
  virtual ~Host() = default;

  /// The virtual PC exists and the program is about to start: the terminal
  /// host takes the screen, the script host takes the script's first
  /// wait/at line.
  virtual void Begin(VirtualPc& pc) { (void)pc; }

  /// Called when the program reads the keyboard and the BIOS buffer is
  /// empty. The host may deliver keys (VirtualPc::KeyArrives). When it
  /// delivers none, time must move on by at least one tick
  /// (VirtualPc::AdvanceTick) before it returns, so that a polling loop
  /// always makes progress.
  virtual void OnEmptyKeyRead(VirtualPc& pc) = 0;

  /// Lets time pass until the tick count reaches `until_tick` (a delay or a
  /// tone). Keys may arrive meanwhile. Returns early, with fewer ticks
  /// passed, when a quit request is pending (VirtualPc::QuitPending).
  virtual void PassTime(VirtualPc& pc, std::uint64_t until_tick) = 0;

  /// The program emptied the keyboard buffer: keys the host holds back
  /// for it (read from the terminal while the buffer was full) go too.
  virtual void DropWaitingKeys(VirtualPc& pc) { (void)pc; }

  /// A beep: the terminal bell. Takes no time.
  virtual void Beep(VirtualPc& pc) = 0;

  /// True when the host can show the screen (the terminal host); the
  /// program uses it only to decide where messages for standard error go.
  virtual bool Interactive() const { return false; }

  /// The program is about to end with `exit_code`; the host shows or prints
  /// the final screen and gives the terminal back.
  virtual void Finish(VirtualPc& pc, int exit_code) = 0;
};

}  // namespace pc
