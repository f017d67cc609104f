/*
 * Keeps the state of a small PC in memory and answers the program's BIOS-style calls from it. Time
 * moves only through AdvanceTick; waits and tones hand the host a target tick and leave the
 * passing of time to it. Quit and end requests are merely noted when they arrive, then thrown by
 * CheckQuit from key reads, waits and sounds. Printer bytes gather into a run that is traced as
 * one line before the next event, so FlushTrace must be called for the last run to appear.
 */
#include "pc/virtual_pc.h"

#include <cmath>
#include <cstdio>
#include <ostream>

#include "pc/dos_files.h"
#include "pc/host.h"
#include "pc/printer_sink.h"

namespace pc {

namespace {
constexpr std::uint8_t kStatusReady = 0x90;     // selected, not busy
constexpr std::uint8_t kStatusNotReady = 0x08;  // I/O error
constexpr int kSecondsPerDay = 86400;

// The byte of a cell's character in video memory (its attribute follows),
// or -1 off the screen.
int CellOffset(int row, int col) {
  // Rows and columns count from 1: row 2, column 3 gives 160 + 4 = 164.
  if (row < 1 || row > kRows || col < 1 || col > kColumns) return -1;
  return (row - 1) * kRowStride + (col - 1) * 2;
}

// Seconds since the start as the trace and the dumps show them.
std::string SecondsText(std::uint64_t ticks) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", static_cast<double>(ticks) / kTicksPerSecond);
  return buf;
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
// The month must be 1 to 12, since it indexes the table unchecked.
int DaysIn(int y, int m) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}
}  // namespace

// The keyboard is built on bios_data_, so the header must keep declaring that array first.
VirtualPc::VirtualPc(Host& host, DosFiles& dos, PcConfig config)
    : host_(host), dos_(dos), config_(config), keyboard_(bios_data_) {
  for (int i = 0; i < kVideoBytes; i += 2) {
    video_[i] = 32;
    video_[i + 1] = 7;
  }
  const bool mono = config_.adapter == AdapterProfile::kMda || config_.adapter == AdapterProfile::kHercules ||
                    config_.adapter == AdapterProfile::kEgaMono || config_.adapter == AdapterProfile::kVgaMono;
  bios_data_[0x49] = mono ? 7 : 3;  // video mode
  bios_data_[0x4A] = kColumns;
  bios_data_[0x4C] = 0x00;  // page length 4096 bytes
  bios_data_[0x4D] = 0x10;
  // The video controller's port, low byte first: 3B4h mono or 3D4h colour. The status ports in
  // InPort lie 6 above.
  bios_data_[0x63] = mono ? 0xB4 : 0xD4;
  bios_data_[0x64] = 0x03;
  bios_data_[0x84] = kRows - 1;
}

// Defined here because the header only forward-declares PrinterSink, and deleting one needs the
// full type.
VirtualPc::~VirtualPc() = default;

std::uint8_t VirtualPc::CharAt(int row, int col) const {
  const int at = CellOffset(row, col);
  return at < 0 ? 0 : video_[at];
}

std::uint8_t VirtualPc::AttrAt(int row, int col) const {
  const int at = CellOffset(row, col);
  return at < 0 ? 0 : video_[at + 1];
}

void VirtualPc::SetCell(int row, int col, std::uint8_t ch, std::uint8_t attr) {
  const int at = CellOffset(row, col);
  if (at < 0) return;
  video_[at] = ch;
  video_[at + 1] = attr;
}

void VirtualPc::SetChar(int row, int col, std::uint8_t ch) {
  const int at = CellOffset(row, col);
  if (at >= 0) video_[at] = ch;
}

void VirtualPc::SetAttr(int row, int col, std::uint8_t attr) {
  const int at = CellOffset(row, col);
  if (at >= 0) video_[at + 1] = attr;
}

// When the adapter gives no answer, display_code is left untouched.
bool VirtualPc::DisplayCombination(int& display_code) const {
  switch (config_.adapter) {
    case AdapterProfile::kVgaColour: display_code = 8; return true;
    case AdapterProfile::kVgaMono: display_code = 7; return true;
    default: return false;
  }
}

bool VirtualPc::EgaInformation(int& bh, int& cl) const {
  switch (config_.adapter) {
    case AdapterProfile::kVgaColour:
    case AdapterProfile::kEgaColour:
      bh = 0;
      cl = 0x09;
      return true;
    case AdapterProfile::kVgaMono:
    case AdapterProfile::kEgaMono:
      bh = 1;
      cl = 0x0B;
      return true;
    default: return false;
  }
}

std::uint8_t VirtualPc::InPort(int port) {
  if (port == 0x3DA) {
    ++retrace_reads_;
    // Alternate in and out of a retrace at every read, so that both "wait
    // for the end" and "wait for the start" loops finish at once.
    retrace_ ^= 1;
    return retrace_;
  }
  if (port == 0x3BA) {
    // The count goes up before the test, so the first read has bit 7 set, the second not.
    if (config_.adapter == AdapterProfile::kHercules) return (++hercules_reads_ & 1) ? 0x80 : 0x00;
    return 0x00;
  }
  return 0xFF;
}

void VirtualPc::KeyArrives(std::uint8_t ch, std::uint8_t scan) {
  if (quit_armed_ && ch == 0 && scan == scan::kF10) {
    Trace("key F10");
    quit_pending_ = true;
    return;
  }
  keyboard_.Push(ch, scan);
}

// Before arming, Ctrl-C sets a separate flag, which DisarmQuitKey does not clear.
void VirtualPc::Interrupt() {
  if (quit_armed_) {
    Trace("key F10");
    quit_pending_ = true;
  } else {
    end_pending_ = true;
  }
}

void VirtualPc::CheckQuit() {
  if (end_pending_) {
    // Cleared before the throw, so one request raises one exception. With both pending, the
    // program end goes first.
    end_pending_ = false;
    throw ProgramEnd{0};
  }
  if (quit_pending_) {
    quit_pending_ = false;
    throw QuitRequest{};
  }
}

Key VirtualPc::ReadKey() {
  CheckQuit();
  if (keyboard_.Empty()) {
    host_.OnEmptyKeyRead(*this);
    // The host may have delivered F10 or Ctrl-C during the call above.
    CheckQuit();
  }
  auto word = keyboard_.Pop();
  if (!word) return Key{};
  // The low byte is the character, the high byte the scan code: 3B00h is an extended key with scan
  // 3Bh.
  Key key{true, static_cast<std::uint8_t>(*word & 0xFF), static_cast<std::uint8_t>(*word >> 8)};
  if (key.ch != 0) key.scan = 0;  // an ordinary key is its character alone
  Trace("key " + KeyName(key.ch, key.scan));
  return key;
}

Key VirtualPc::WaitKey() {
  for (;;) {
    Key key = ReadKey();
    if (key.present) return key;
  }
}

void VirtualPc::AdvanceTick() {
  // The counter moves first, so the hook sees the new tick.
  ++ticks_;
  if (tick_hook_) tick_hook_();
}

double VirtualPc::TimeOfDay() const {
  double t = config_.start_seconds + static_cast<double>(ticks_) / kTicksPerSecond;
  // Starting at 86399, 36 ticks (1.978 s) later the time is 0.978.
  return std::fmod(t, kSecondsPerDay);
}

int VirtualPc::TimeOfDaySeconds() const { return static_cast<int>(std::floor(TimeOfDay())); }

Date VirtualPc::Today() const {
  double t = config_.start_seconds + static_cast<double>(ticks_) / kTicksPerSecond;
  long days = static_cast<long>(std::floor(t / kSecondsPerDay));
  Date d = config_.start_date;
  // One step for each midnight passed: 31 December 1990 plus one day carries into 1 January 1991.
  while (days-- > 0) {
    if (++d.day > DaysIn(d.year, d.month)) {
      d.day = 1;
      if (++d.month > 12) {
        d.month = 1;
        ++d.year;
      }
    }
  }
  return d;
}

void VirtualPc::Delay(double seconds) {
  if (seconds <= 0) {
    CheckQuit();
    return;
  }
  WaitTicks(TicksFor(seconds));
}

void VirtualPc::WaitTicks(std::uint64_t n) {
  CheckQuit();
  // The host gets an absolute tick, not a length. The check after it raises a quit that arrived
  // during the wait.
  host_.PassTime(*this, ticks_ + n);
  CheckQuit();
}

void VirtualPc::Beep() {
  CheckQuit();
  Trace("beep");
  host_.Beep(*this);
}

void VirtualPc::Tone(int freq_hz, int duration_ticks) {
  CheckQuit();
  // Traced before the wait, so the stamp is the tone's start.
  Trace("tone " + std::to_string(freq_hz) + " " + std::to_string(duration_ticks));
  WaitTicks(static_cast<std::uint64_t>(duration_ticks));
}

void VirtualPc::Rest(int duration_ticks) {
  CheckQuit();
  Trace("rest " + std::to_string(duration_ticks));
  WaitTicks(static_cast<std::uint64_t>(duration_ticks));
}

std::uint8_t VirtualPc::PrinterSend(std::uint8_t byte) {
  // A refused byte is neither traced nor passed on.
  if (!printer_ || !printer_online_ || !printer_->Ready()) return kStatusNotReady;
  // A run holds bytes of a single tick, so its one time stamp fits them all.
  if (!print_run_.empty() && print_run_tick_ != ticks_) FlushPrintTrace();
  if (print_run_.empty()) print_run_tick_ = ticks_;
  print_run_.push_back(byte);
  printer_->Send(byte);
  return kStatusReady;
}

void VirtualPc::SetPrinterSink(std::unique_ptr<PrinterSink> sink) { printer_ = std::move(sink); }

std::string VirtualPc::TimeStamp() const { return SecondsText(ticks_); }

void VirtualPc::FlushPrintTrace() {
  if (print_run_.empty()) return;
  if (trace_) {
    std::string line = "t=" + SecondsText(print_run_tick_) + " print ";
    static const char kHex[] = "0123456789ABCDEF";
    for (std::uint8_t b : print_run_) {
      // Two hex digits a byte, high half first: 13 and 10 become 0D0A.
      line.push_back(kHex[b >> 4]);
      line.push_back(kHex[b & 15]);
    }
    *trace_ << line << '\n';
  }
  print_run_.clear();
}

void VirtualPc::Trace(const std::string& event) {
  // Earlier printer bytes go out first, which keeps the trace in time order.
  FlushPrintTrace();
  if (trace_) *trace_ << "t=" << TimeStamp() << ' ' << event << '\n';
}

void VirtualPc::FlushTrace() {
  FlushPrintTrace();
  if (printer_) printer_->Flush();
  if (trace_) trace_->flush();
}

std::uint64_t TicksFor(double seconds) {
  // Rounds up: 0.5 s is 9.1 ticks, so 10. The small subtraction keeps a whole result such as 5 s =
  // 91 ticks from becoming 92 through floating-point error.
  return static_cast<std::uint64_t>(std::ceil(seconds * kTicksPerSecond - 1e-9));
}

}  // namespace pc
