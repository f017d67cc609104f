// A host with no screen and no keys, for code that uses the virtual PC
// only for its DOS files (the season tools of the command line, tests):
// every empty key read lets a tick pass, a wait passes at once, a beep is
// silent.
#pragma once

#include <cstdint>

#include "pc/host.h"
#include "pc/virtual_pc.h"

namespace headless {

class QuietHost : public pc::Host {
 public:
  void OnEmptyKeyRead(pc::VirtualPc& pc) override { pc.AdvanceTick(); }
  void PassTime(pc::VirtualPc& pc, std::uint64_t until_tick) override {
    while (pc.ticks() < until_tick) pc.AdvanceTick();
  }
  void Beep(pc::VirtualPc&) override {}
  void Finish(pc::VirtualPc&, int) override {}
};

}  // namespace headless
