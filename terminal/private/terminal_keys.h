// Terminal keys as BIOS keys: what the terminal host delivers for each key
// the terminal reports. Pure table, no I/O, no curses.
//
// A terminal reports either a character (a Unicode code point: printable
// keys, Enter, Tab, Backspace, Esc, control keys) or a key code (function
// keys, arrows, the editing keys, a resize). A PC's BIOS stores a key as a
// (character, scan code) pair: an ordinary key has its character (the scan
// code is not read by the program); an extended key has character 0 and
// the scan code that names it.
//
//   terminal                      BIOS (ch, scan)
//   F1 ... F10                    (0, 59) ... (0, 68)
//   F11, F12                      (0, 133), (0, 134)
//   Shift / Ctrl / Alt F1-F10     (0, 84-93) / (0, 94-103) / (0, 104-113)
//   Up Down Left Right            (0, 72) (0, 80) (0, 75) (0, 77)
//   Home End PgUp PgDn Ins Del    (0, 71) (0, 79) (0, 73) (0, 81) (0, 82) (0, 83)
//   Shift-Tab                     (0, 15)
//   Backspace, 8, 127             (8, 14)
//   Enter, '\r', '\n'             (13, 28)
//   Tab (9), Esc (27)             (9, 15), (27, 1)
//   Ctrl-C (3)                    not a key: the interrupt
//   other control characters      (code, 0); NUL is dropped
//   printable ASCII               (code, 0)
//   other code points             their code page 437 byte, when it has one
#pragma once

#include <cstdint>

namespace toolkit {

/// The key codes of ncurses (curses.h) that the table knows. They are part
/// of the curses ABI; the terminal host checks them against curses.h.
namespace terminal_key {
constexpr int kCodeYes = 0400;  ///< get_wch's result for a key code
constexpr int kDown = 0402, kUp = 0403, kLeft = 0404, kRight = 0405;
constexpr int kHome = 0406, kBackspace = 0407, kF0 = 0410;
constexpr int kDelete = 0512, kInsert = 0513, kPageDown = 0522, kPageUp = 0523;
constexpr int kEnter = 0527;
constexpr int kKeypadA1 = 0534, kKeypadA3 = 0535, kKeypadB2 = 0536, kKeypadC1 = 0537, kKeypadC3 = 0540;
constexpr int kBackTab = 0541, kEnd = 0550, kResize = 0632;
constexpr int F(int n) { return kF0 + n; }
}  // namespace terminal_key

/// What one report of the terminal means to the virtual PC.
struct TerminalInput {
  enum class Kind {
    kNone,       ///< nothing for the PC (an unknown key)
    kKey,        ///< a key: `ch`, `scan` go to VirtualPc::KeyArrives
    kInterrupt,  ///< Ctrl-C: VirtualPc::Interrupt
    kResize,     ///< the terminal changed its size
  };
  Kind kind = Kind::kNone;
  std::uint8_t ch = 0;
  std::uint8_t scan = 0;
};

/// Translates one report: `is_key_code` when curses returned a key code
/// (KEY_CODE_YES), else `code` is a character's code point.
TerminalInput TranslateTerminalKey(bool is_key_code, std::uint32_t code);

}  // namespace toolkit
