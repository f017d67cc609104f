/*
 * Gives the program small DOS-like services on a virtual PC: file checks, the keyboard buffer,
 * lower case and an on-screen clock. What must last between calls lives in the VirtualPc passed
 * in, the clock's fields in pc.clock. ShowClock fills those fields, draws once through ClockTick
 * and installs ClockTick as the tick hook, which then counts ticks and redraws until the clock is
 * stopped.
 */
#include "services/services.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "pc/dos_files.h"
#include "pc/host.h"
#include "services/screen.h"

namespace services {

bool FileExists(pc::VirtualPc& pc, const std::string& name) {
  if (name.empty() || name.size() > 64) return false;
  return pc.dos().AnyFileMatches(name);
}

char CurrentDrive(pc::VirtualPc& pc) { return pc.dos().CurrentDrive(); }

bool DiskWritable(pc::VirtualPc& pc, const std::string& drive) {
  std::string prefix = drive.empty() ? "" : std::string(1, drive[0]) + ":";
  // A user's own LIKE-WOW.MAN is left alone: the test then uses a name that
  // is free. A probe that an interrupted run left behind holds the mark and
  // is removed, so that leftovers never use up the names.
  static const char* const kProbes[] = {"LIKE-WOW.MAN", "LIKE-WO1.MAN", "LIKE-WO2.MAN", "LIKE-WO3.MAN",
                                        "LIKE-WO4.MAN", "LIKE-WO5.MAN", "LIKE-WO6.MAN", "LIKE-WO7.MAN"};
  static const std::string kMark = pc::kProbeMark;
  for (const char* probe : kProbes) {
    const std::string name = prefix + probe;
    std::vector<std::uint8_t> bytes;
    // The whole content must equal the mark, so a file that merely begins with it is kept.
    if (pc.dos().Resolve(name) && pc.dos().Read(name, bytes) == pc::DosFiles::ReadStatus::kOk &&
        std::string(bytes.begin(), bytes.end()) == kMark)
      pc.dos().Delete(name);
  }
  for (const char* probe : kProbes) {
    const std::string name = prefix + probe;
    std::string local;
    if (!pc.dos().ToLocalName(name, local)) return false;
    if (pc.dos().Resolve(name) || !pc.dos().NotAFile(name).empty()) continue;
    if (!pc.dos().CreateNew(name)) return false;
    // A probe that was created but cannot be deleted also makes the answer false.
    return pc.dos().Delete(name);
  }
  return false;
}

void FlushKeys(pc::VirtualPc& pc) {
  pc.keyboard().set_head(pc::KeyboardBuffer::kStart);
  pc.keyboard().set_tail(pc::KeyboardBuffer::kStart);
  // Keys the host still holds back could otherwise arrive after the flush.
  pc.host().DropWaitingKeys(pc);
}

void StuffKeys(pc::VirtualPc& pc, const std::string& keys) {
  if (keys.empty()) return;
  auto& kb = pc.keyboard();
  // Counts two buffer bytes for each text byte; an extended pair fills one slot, so the loop takes
  // two back for it. The bytes 0, 59, 'x' give kStart + 6 - 2 = kStart + 4.
  int tail = pc::KeyboardBuffer::kStart + 2 * static_cast<int>(keys.size());
  int slot = pc::KeyboardBuffer::kStart;
  for (std::size_t i = 0; i < keys.size() && slot < pc::KeyboardBuffer::kEnd - 2; ++i) {
    // Without the cast a byte above 7Fh could be sign-extended and spill into the word's high
    // half.
    auto ch = static_cast<std::uint8_t>(keys[i]);
    if (ch == 0 && i + 1 < keys.size()) {
      kb.SetWord(slot, static_cast<std::uint16_t>(static_cast<std::uint8_t>(keys[i + 1]) << 8));
      ++i;
      tail -= 2;
    } else {
      kb.SetWord(slot, ch);
    }
    slot += 2;
  }
  // The last slot stays unused: with all slots filled, head would equal tail and the buffer would
  // read as empty.
  if (tail > pc::KeyboardBuffer::kEnd - 2) tail = pc::KeyboardBuffer::kEnd - 2;
  kb.set_head(pc::KeyboardBuffer::kStart);
  kb.set_tail(static_cast<std::uint16_t>(tail));
}

void LowerCase(std::string& text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
}

namespace {

void ClockTick(pc::VirtualPc& pc) {
  auto& c = pc.clock;
  if (--c.countdown > 0) {
    pc.SetTickHookDue(pc.ticks() + static_cast<std::uint64_t>(c.countdown));
    return;
  }
  if (++c.seconds >= 60) {
    c.seconds = 0;
    if (++c.minutes >= 60) {
      c.minutes = 0;
      if (++c.hours >= 24) c.hours = 0;
    }
  }
  int h12 = c.hours % 12;
  if (h12 == 0) h12 = 12;
  char buf[48];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d %cm", h12, c.minutes, c.seconds, c.hours >= 12 ? 'p' : 'a');
  c.text = buf;
  for (int i = 0; i < 11; ++i) {
    if (c.retrace_wait) WaitForRetrace(pc);
    pc.SetCell(c.row, c.col + i, static_cast<std::uint8_t>(c.text[i]), c.attr);
  }
  c.countdown = 18;
  pc.SetTickHookDue(pc.ticks() + 18);
}

}  // namespace

void ShowClock(pc::VirtualPc& pc, int row, int col, int attr, int mode) {
  auto& c = pc.clock;
  if (mode == 1) {
    c.row = row;
    c.col = col;
    c.attr = static_cast<std::uint8_t>(attr & 0xFF);
    if (!c.classified) {
      c.retrace_wait = NeedsRetraceWait(pc);
      c.classified = true;
    }
    int now = pc.TimeOfDaySeconds();
    c.hours = now / 3600;
    c.minutes = now / 60 % 60;
    c.seconds = now % 60;
    // A countdown of 1 makes the call below do a full update at once, so the first text is one
    // second ahead of the time read: 13:05:09 shows as 01:05:10 pm.
    c.countdown = 1;
    ClockTick(pc);
    if (!c.installed) {
      pc.SetTickHook([&pc] { ClockTick(pc); });
      c.installed = true;
    }
  } else if (mode == 0) {
    if (c.installed) {
      pc.SetTickHook({});
      c.installed = false;
    }
  }
}

}  // namespace services
