#include "services/printer.h"

#include <algorithm>
#include <cstdint>

#include "services/screen.h"

namespace services {

namespace {

// Selected, and no time-out, I/O error or out of paper; "not busy" is
// forced and "acknowledge" ignored.
bool StatusGood(std::uint8_t status) { return ((status | 0x80) & 0xBF) == 0x90; }

// Only the first parallel port exists; any other printer is never ready.
bool Send(pc::VirtualPc& pc, int printer, std::uint8_t byte) {
  return printer == 1 && StatusGood(pc.PrinterSend(byte));
}

// The lines around the screen go out untested: when the printer fails in
// the middle of them, the bytes it does not take are simply lost, and the
// page ends as usual.
void SendLine(pc::VirtualPc& pc, const std::string& text = "") {
  for (char c : text) pc.PrinterSend(static_cast<std::uint8_t>(c));
  pc.PrinterSend(13);
  pc.PrinterSend(10);
}

void SendEmptyLines(pc::VirtualPc& pc, int count) {
  for (int i = 0; i < count; ++i) SendLine(pc);
}

void SendFrame(pc::VirtualPc& pc, const std::string& star_line) {
  SendLine(pc, star_line);
  SendLine(pc);
  SendLine(pc, star_line);
}

// "More than 8 seconds" in whole ticks: 8 s is 145.6 ticks.
constexpr std::uint64_t kNotReadyPatienceTicks = 146;

enum class Waited { kReady, kGaveUp, kTimedOut };

// The deadline the terminal host must wake for while the notice blinks; it
// goes when the wait ends, however it ends (F10 included).
class WakeAt {
 public:
  WakeAt(pc::VirtualPc& pc, std::uint64_t tick) : pc_(pc) { pc_.SetWakeTick(tick); }
  ~WakeAt() { pc_.SetWakeTick(0); }
  WakeAt(const WakeAt&) = delete;
  WakeAt& operator=(const WakeAt&) = delete;

 private:
  pc::VirtualPc& pc_;
};

// The notice blinks while the keyboard and the printer are polled, for at
// most 8 seconds. The count is in ticks, not the time of day, so that
// midnight does not stop it.
Waited BlinkWhileNotReady(pc::VirtualPc& pc, int row, int shade) {
  const std::uint64_t deadline = pc.ticks() + kNotReadyPatienceTicks;
  WakeAt wake(pc, deadline);
  for (;;) {
    ShowCursor(pc, false);
    PrintAt(pc, row, 47, "  Printer Not Ready...  ", 31, shade);
    Color(pc, 7, shade);
    if (pc.ReadKey().Is(pc::keys::kEsc)) return Waited::kGaveUp;
    if (pc.ticks() >= deadline) return Waited::kTimedOut;
    if (PrinterReady(pc)) return Waited::kReady;
  }
}

}  // namespace

bool PrinterReady(pc::VirtualPc& pc, int printer) {
  if (!Send(pc, printer, ' ')) return false;
  return Send(pc, printer, 8);
}

void PrintScreen(pc::VirtualPc& pc, int& printer, int page) {
  DetectAdapter(pc);
  // The virtual PC shows one display page, the active page 0, whatever page
  // is asked for.
  (void)page;
  const int columns = std::min(pc.VideoColumns(), pc::kColumns);
  int rows = pc::kRows;
  if (pc.adapter_state.kind >= 4) rows = std::min(pc.bios_data()[0x84] + 1, pc::kRows);
  for (int row = 1; row <= rows; ++row) {
    for (int col = 1; col <= columns; ++col) {
      if (pc.adapter_state.retrace_port) {
        // A CGA is read only at the start of a horizontal retrace, against
        // snow, as the screen primitives do: a retrace under way ends first.
        WaitForRetrace(pc);
      }
      if (!Send(pc, printer, pc.CharAt(row, col))) {
        printer = -1;
        return;
      }
    }
    pc.PrinterSend(13);
    pc.PrinterSend(10);
  }
}

std::string PrinterWait(pc::VirtualPc& pc, int shade) {
  const int row = 22 + shade;
  for (;;) {
    if (PrinterReady(pc)) return "Y";
    switch (BlinkWhileNotReady(pc, row, shade)) {
      case Waited::kReady: return "Y";
      case Waited::kGaveUp: FillRect(pc, row, 47, 23, 69, 255); return "N";
      case Waited::kTimedOut: break;
    }
    PrintAt(pc, row, 45, "(Press " + kEnterSign + " When Printer Is Ready)", 15, shade);
    while (!pc.WaitKey().Is(pc::keys::kEnter)) {
    }
    FillRect(pc, row, 45, 23, 77, 255);
  }
}

void PrintFramedScreen(pc::VirtualPc& pc, const FramedNotice& notice, const std::string& star_line) {
  SendLine(pc);
  PrintAt(pc, 22, 47, notice.text, notice.foreground, notice.background);
  Color(pc, colour::kGrey, colour::kBlack);
  SendEmptyLines(pc, 7);
  SendFrame(pc, star_line);
  SendEmptyLines(pc, 7);
  // The dump's own error report is not needed: the page is closed either way.
  int printer = 1;
  PrintScreen(pc, printer, 0);
  SendEmptyLines(pc, 7);
  SendFrame(pc, star_line);
  SendLine(pc, "\f");
  FillRect(pc, 22, 47, 22, notice.erase_to_col, 0);
}

}  // namespace services
