// The terminal host: real time, real keys, the video memory drawn with
// ncursesw. Only this file pair sees curses.
#pragma once

#include <chrono>
#include <memory>

#include "pc/host.h"

namespace toolkit {

class TerminalHost : public Host {
 public:
  /// Runs on the terminal of `in_fd` and `out_fd` (standard input and
  /// output unless a benchmark gives another).
  explicit TerminalHost(int in_fd = 0, int out_fd = 1);
  ~TerminalHost() override;

  void Begin(VirtualPc& pc) override;
  void OnEmptyKeyRead(VirtualPc& pc) override;
  void PassTime(VirtualPc& pc, std::uint64_t until_tick) override;
  void Beep(VirtualPc& pc) override;
  void DropWaitingKeys(VirtualPc& pc) override;
  void Finish(VirtualPc& pc, int exit_code) override;
  bool Interactive() const override { return true; }

  /// Draws what changed since the last drawing. The waits draw by
  /// themselves; this is for measuring the drawing alone.
  void Show(VirtualPc& pc);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace toolkit
