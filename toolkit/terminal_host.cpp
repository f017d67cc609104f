/*
 * Moves the virtual PC's clock on when a key read finds nothing or a wait runs; starting, beeping
 * and finishing do nothing.
 */
#include "toolkit/terminal_host.h"

#include "toolkit/virtual_pc.h"

namespace toolkit {

struct TerminalHost::Impl {};

TerminalHost::TerminalHost() : impl_(std::make_unique<Impl>()) {}
TerminalHost::~TerminalHost() = default;
void TerminalHost::Begin(VirtualPc&) {}
void TerminalHost::OnEmptyKeyRead(VirtualPc& pc) { pc.AdvanceTick(); }
// Returns at once if until_tick is already reached.
void TerminalHost::PassTime(VirtualPc& pc, std::uint64_t until_tick) {
  while (pc.ticks() < until_tick) pc.AdvanceTick();
}
void TerminalHost::Beep(VirtualPc&) {}
void TerminalHost::Finish(VirtualPc&, int) {}

}  // namespace toolkit
