// The terminal host: real time, real keys, the video memory drawn with
// ncursesw. Only this file pair sees curses.
#pragma once

#include <chrono>
#include <memory>

#include "pc/host.h"

namespace terminal {

class TerminalHost : public pc::Host {
 public:
  /// Runs on the terminal of `in_fd` and `out_fd` (standard input and
  /// output unless a benchmark gives another).
  explicit TerminalHost(int in_fd = 0, int out_fd = 1);
  ~TerminalHost() override;

  void Begin(pc::VirtualPc& pc) override;
  void OnEmptyKeyRead(pc::VirtualPc& pc) override;
  void PassTime(pc::VirtualPc& pc, std::uint64_t until_tick) override;
  void Beep(pc::VirtualPc& pc) override;
  void DropWaitingKeys(pc::VirtualPc& pc) override;
  void Finish(pc::VirtualPc& pc, int exit_code) override;
  bool Interactive() const override { return true; }

  /// Draws what changed since the last drawing. The waits draw by
  /// themselves; this is for measuring the drawing alone.
  void Show(pc::VirtualPc& pc);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace terminal
