// The small PC that the program runs on.
//
// It stands in for the parts of DOS and the BIOS the program touches:
//   video memory   80 x 25 cells of (character, attribute) bytes, row stride
//                  160; attribute = background * 16 + foreground (+128 blink)
//   BIOS state     the cursor (position, shape, visible), the current colours
//                  of positioned printing, the border colour, the BIOS data
//                  area (keyboard buffer, video bytes) and the print-screen
//                  status byte at 0000:0500
//   keyboard       the BIOS type-ahead buffer (keyboard_buffer.h) of the
//                  keys of bios_keys.h; F10 is trapped where keys enter it,
//                  once armed
//   time           a tick counter at exactly 18.2 ticks a second; the time
//                  of day is the start time plus ticks / 18.2, wrapping at
//                  midnight with the date moving on; one tick hook (the clock)
//   speaker        tones and rests that take their length, beeps that don't
//   printer port   the first parallel port's status and a sink for its bytes
//   adapter        the answers of the BIOS video services and status ports
//                  for a chosen display profile (VGA colour by default)
//   DOS files      dos_files.h, reached through dos()
//
// A Host moves time and delivers keys; the program only calls this class.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "pc/bios_keys.h"
#include "pc/keyboard_buffer.h"
#include "pc/trace_sink.h"

namespace pc {

class Host;
class DosFiles;
class PrinterSink;

/// Thrown by a key read, delay, tone or beep once F10 (or Ctrl-C) was
/// pressed after the trap was armed. The frame catches it and runs the quit
/// path.
struct QuitRequest {};

/// Thrown to end the program (fatal message, closing screen, zero guard).
/// The frame catches it; `exit_code` is the process's exit code.
struct ProgramEnd {
  int exit_code = 0;
};

constexpr double kTicksPerSecond = 18.2;
/// The ticks a wait of `seconds` takes: it ends at the first tick at which
/// at least that much time has passed.
std::uint64_t TicksFor(double seconds);
constexpr int kRows = 25;
constexpr int kColumns = 80;
constexpr int kRowStride = kColumns * 2;
constexpr int kVideoBytes = kRows * kRowStride;

/// The display adapters whose BIOS answers the virtual PC can give.
enum class AdapterProfile { kVgaColour, kVgaMono, kEgaColour, kEgaMono, kCga, kMda, kHercules };

/// A key as a read returns it: nothing, one character, or (extended) a zero
/// character and a scan code.
struct Key {
  bool present = false;
  std::uint8_t ch = 0;
  std::uint8_t scan = 0;

  bool Extended() const { return present && ch == 0; }
  bool Is(std::uint8_t c) const { return present && ch == c && c != 0; }
  bool IsExtended(std::uint8_t s) const { return Extended() && scan == s; }
  /// The letter typed in either case ('Y' or 'y' for IsLetter('Y')).
  bool IsLetter(char upper) const {
    return Is(static_cast<std::uint8_t>(upper)) || Is(static_cast<std::uint8_t>(upper - 'A' + 'a'));
  }
};

/// What DetectAdapter found; filled once per run (see screen.h).
struct AdapterState {
  int kind = 0;  ///< 0 not yet detected, 1 MDA, 2 Hercules, 3 CGA, 4/5 EGA mono/colour, 6/7 VGA mono/colour
  bool mono_segment = false;  ///< video segment B000h rather than B800h
  bool retrace_port = false;  ///< accesses wait for the retrace on 3DAh
};

/// The on-screen clock (services.h): position, attribute, time shown, the
/// tick countdown and its own display classification.
struct ClockState {
  int row = 0, col = 0;
  std::uint8_t attr = 0;
  int hours = 0, minutes = 0, seconds = 0;
  int countdown = 0;
  bool installed = false;
  bool classified = false;
  bool retrace_wait = false;
  std::string text;
};

/// A calendar date.
struct Date {
  int year = 1990, month = 9, day = 4;
};

struct PcConfig {
  Date start_date;
  int start_seconds = 0;  ///< time of day at start, seconds after midnight
  AdapterProfile adapter = AdapterProfile::kVgaColour;
};

class VirtualPc : public TraceSink {
 public:
  VirtualPc(Host& host, DosFiles& dos, PcConfig config);
  ~VirtualPc();
  VirtualPc(const VirtualPc&) = delete;
  VirtualPc& operator=(const VirtualPc&) = delete;

  // --- video memory and BIOS video state -------------------------------
  std::array<std::uint8_t, kVideoBytes>& video() { return video_; }
  const std::array<std::uint8_t, kVideoBytes>& video() const { return video_; }
  /// Cell accessors, 1-based row and column; out-of-screen reads give 0 and
  /// writes are dropped (drawing past the screen clips).
  std::uint8_t CharAt(int row, int col) const;
  std::uint8_t AttrAt(int row, int col) const;
  void SetCell(int row, int col, std::uint8_t ch, std::uint8_t attr);
  void SetChar(int row, int col, std::uint8_t ch);
  void SetAttr(int row, int col, std::uint8_t attr);

  struct Cursor {
    int row = 1, col = 1;  ///< 1-based
    bool visible = false;
    std::uint8_t start_line = 6, end_line = 7;
  };
  Cursor& cursor() { return cursor_; }
  const Cursor& cursor() const { return cursor_; }

  /// Current colours of positioned printing (foreground 0-31, 16+ blinks).
  int foreground = 7, background = 0, border = 0;

  /// BIOS data area, segment 0040h, offsets 00h-FFh.
  std::array<std::uint8_t, 256>& bios_data() { return bios_data_; }
  KeyboardBuffer& keyboard() { return keyboard_; }
  /// The print-screen status byte at 0000:0500.
  std::uint8_t print_screen_status = 0;

  AdapterProfile adapter() const { return config_.adapter; }
  /// State of the PC's own routines that lasts for the run.
  AdapterState adapter_state;
  ClockState clock;
  /// BIOS video service 0Fh: AH columns, BH active page.
  int VideoColumns() const { return kColumns; }
  int ActivePage() const { return 0; }
  /// BIOS video service 1Ah, AL=00h: true when answered (AL = 1Ah), with
  /// the active display code.
  bool DisplayCombination(int& display_code) const;
  /// BIOS video service 12h, BL=10h: true when answered (BL changed), with
  /// BH (0 colour) and CL (switch settings).
  bool EgaInformation(int& bh, int& cl) const;
  /// Reads an I/O port: 3DAh (colour status, bit 0 retrace) and 3BAh
  /// (monochrome status, bit 7 toggling on a Hercules card). The retrace is
  /// emulated so that no wait loop can hang.
  std::uint8_t InPort(int port);
  /// How often the colour status port 3DAh was read: each retrace wait
  /// reads it, so tests can tell whether drawing waited.
  std::uint64_t RetracePortReads() const { return retrace_reads_; }

  // --- keyboard -----------------------------------------------------------
  /// A key enters the BIOS buffer from the host. Once armed, F10 is caught
  /// here (traced, never stored) and raises the quit request. Keys beyond
  /// the buffer's 15 are lost, as on a PC.
  void KeyArrives(std::uint8_t ch, std::uint8_t scan);
  /// Ctrl-C from the terminal: F10 once armed; before that (and after the
  /// trap is disarmed) the program ends at the next check, exit code 0.
  void Interrupt();
  void ArmQuitKey() { quit_armed_ = true; }
  /// The quit path's own disarm: an F10 still pending is dropped with it,
  /// so that nothing can raise the quit request on the closing screen.
  void DisarmQuitKey() {
    quit_armed_ = false;
    quit_pending_ = false;
  }
  bool QuitArmed() const { return quit_armed_; }
  bool QuitPending() const { return quit_pending_ || end_pending_; }
  /// Raises QuitRequest (or ProgramEnd for a Ctrl-C before arming) when
  /// one is pending; clears the pending request.
  void CheckQuit();

  /// Reads one key without waiting (BASIC's INKEY$): when the buffer is
  /// empty the host may deliver keys or let a tick pass. Raises the quit
  /// request. Each key returned is traced.
  Key ReadKey();
  /// Waits for a key: ReadKey until one arrives.
  Key WaitKey();

  // --- time ---------------------------------------------------------------
  std::uint64_t ticks() const { return ticks_; }
  /// One tick passes: the counter moves and the tick hook runs. Hosts call
  /// this; the program never does.
  void AdvanceTick();
  /// The time of day in whole seconds after midnight (DOS time).
  int TimeOfDaySeconds() const;
  /// The time of day in seconds with the fraction of the current tick.
  double TimeOfDay() const;
  /// The date today (the start date moved on past each midnight).
  Date Today() const;
  /// Delay of at least `seconds`: ends at the first tick at which that much
  /// time has passed. Raises the quit request, which ends the delay at once.
  void Delay(double seconds);
  /// Waits `ticks` ticks (tones, rests).
  void WaitTicks(std::uint64_t ticks);
  /// The one tick hook (the on-screen clock); empty function to remove.
  void SetTickHook(std::function<void()> hook) { tick_hook_ = std::move(hook); }
  bool HasTickHook() const { return static_cast<bool>(tick_hook_); }
  /// The hook's word on when it next changes the screen: the first tick at
  /// which it will (0: any tick may). The hook still runs at every tick; a
  /// host that only shows the screen need not wake before this one.
  void SetTickHookDue(std::uint64_t tick) { tick_hook_due_ = tick; }
  std::uint64_t TickHookDue() const { return tick_hook_due_; }
  /// A deadline the terminal host must wake for even without a key (a timed
  /// wait's end); 0 when none. The clock adds its own.
  void SetWakeTick(std::uint64_t tick) { wake_tick_ = tick; }
  std::uint64_t WakeTick() const { return wake_tick_; }

  // --- speaker ------------------------------------------------------------
  void Beep();
  void Tone(int freq_hz, int duration_ticks);
  void Rest(int duration_ticks);

  // --- printer port (LPT1) ------------------------------------------------
  /// BIOS printer service, function 0: sends one byte, returns the status
  /// byte (AH). A printer that is not ready takes no byte.
  std::uint8_t PrinterSend(std::uint8_t byte);
  void SetPrinterSink(std::unique_ptr<PrinterSink> sink);
  /// The script's `printer on` / `printer off`.
  void SetPrinterOnline(bool online) { printer_online_ = online; }

  // --- DOS files and trace ------------------------------------------------
  DosFiles& dos() { return dos_; }
  /// Trace output (`t=SECONDS EVENT`), or none.
  void SetTrace(std::ostream* out) { trace_ = out; }
  void Trace(const std::string& event) override;
  /// Seconds since the start as the trace and the script dumps show them.
  std::string TimeStamp() const;
  /// Writes what the trace still holds back (a pending run of printer
  /// bytes).
  void FlushTrace();
  Host& host() { return host_; }

 private:
  void FlushPrintTrace();

  Host& host_;
  DosFiles& dos_;
  PcConfig config_;
  std::array<std::uint8_t, kVideoBytes> video_{};
  std::array<std::uint8_t, 256> bios_data_{};
  KeyboardBuffer keyboard_;
  Cursor cursor_;
  bool quit_armed_ = false;
  bool quit_pending_ = false;
  bool end_pending_ = false;
  std::uint64_t ticks_ = 0;
  std::uint64_t wake_tick_ = 0;
  std::function<void()> tick_hook_;
  std::uint64_t tick_hook_due_ = 0;
  std::uint8_t retrace_ = 0;
  std::uint64_t retrace_reads_ = 0;
  int hercules_reads_ = 0;
  std::unique_ptr<PrinterSink> printer_;
  bool printer_online_ = true;
  std::ostream* trace_ = nullptr;
  std::vector<std::uint8_t> print_run_;
  std::uint64_t print_run_tick_ = 0;
};

}  // namespace pc
