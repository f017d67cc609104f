// Terminal keys as BIOS keys (pc/bios_keys.h): what the terminal host
// delivers for each character and function key the terminal sends. Pure
// table, no I/O, no curses.
//
//   terminal                      PC
//   function key n, as terminal   F1-F12 for 1-12; Shift / Ctrl / Alt
//   descriptions number them      F1-F10 for 13-22 / 25-34 / 49-58; no key
//                                 for the others (F11 and F12 with a
//                                 modifier, Ctrl+Shift, past 58)
//   Backspace, 8, 127             Backspace
//   Enter, '\r', '\n'             Enter
//   Tab (9), Esc (27)             Tab, Esc
//   Ctrl-C (3)                    not a key: the interrupt
//   other control characters      (code, 0); NUL is no key
//   printable ASCII               (code, 0)
//   other code points             their code page 437 byte, when it has one
//
// The cursor and editing keys are named straight by the decoder's tables
// (terminal_decoder.cpp).
#pragma once

#include <cstdint>

#include "pc/bios_keys.h"

namespace terminal {

/// What one key the terminal sent means to the virtual PC.
struct TerminalInput {
  enum class Kind {
    kNone,       ///< nothing for the PC (a key it has no key for)
    kKey,        ///< `key` goes to pc::VirtualPc::KeyArrives
    kInterrupt,  ///< Ctrl-C: pc::VirtualPc::Interrupt
    kUnknown,    ///< an escape sequence that names no key: one beep
  };
  Kind kind = Kind::kNone;
  pc::BiosKey key;

  friend bool operator==(const TerminalInput&, const TerminalInput&) = default;
};

/// A PC key as the terminal host delivers it.
constexpr TerminalInput KeyInput(pc::BiosKey key) { return {TerminalInput::Kind::kKey, key}; }

/// A character the terminal sent, by its code point.
TerminalInput KeyOfCharacter(std::uint32_t code_point);

/// The terminal's function key `n` (any number; 1-63 are the ones terminal
/// descriptions name).
TerminalInput KeyOfFunctionKey(int n);

}  // namespace terminal
