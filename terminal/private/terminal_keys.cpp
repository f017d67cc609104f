#include "terminal/private/terminal_keys.h"

#include "pc/cp437.h"

namespace terminal {

namespace {

using Kind = TerminalInput::Kind;

constexpr TerminalInput Key(pc::BiosKey key) { return {Kind::kKey, key}; }

}  // namespace

TerminalInput KeyOfFunctionKey(int n) {
  // Terminals report Shift, Ctrl and Alt with F1-F10 as F13-F22, F25-F34
  // and F49-F58.
  if (n >= 1 && n <= 12) return Key(pc::bios_key::F(n));
  if (n >= 13 && n <= 22) return Key(pc::bios_key::ShiftF(n - 12));
  if (n >= 25 && n <= 34) return Key(pc::bios_key::CtrlF(n - 24));
  if (n >= 49 && n <= 58) return Key(pc::bios_key::AltF(n - 48));
  return {};
}

TerminalInput KeyOfCharacter(std::uint32_t code) {
  switch (code) {
    case 0: return {};
    case 3: return {Kind::kInterrupt, {}};
    case 8:
    case 127: return Key(pc::bios_key::kBackspace);
    case 9: return Key(pc::bios_key::kTab);
    case 10:
    case 13: return Key(pc::bios_key::kEnter);
    case 27: return Key(pc::bios_key::kEsc);
    default: break;
  }
  if (code < 127) return Key({static_cast<std::uint8_t>(code), 0});
  // A typed letter such as é or £ is its code page 437 byte; code points
  // whose byte is a control code's graphic are no keys.
  const int byte = pc::Cp437FromCodePoint(static_cast<char32_t>(code));
  if (byte >= 128) return Key({static_cast<std::uint8_t>(byte), 0});
  return {};
}

}  // namespace terminal
