#include "terminal/private/terminal_keys.h"

#include "pc/cp437.h"

namespace terminal {

namespace {

using Kind = TerminalInput::Kind;
namespace bk = pc::bios_key;

}  // namespace

TerminalInput KeyOfFunctionKey(int n) {
  // Terminals report Shift, Ctrl and Alt with F1-F10 as F13-F22, F25-F34
  // and F49-F58.
  if (n >= 1 && n <= 12) return KeyInput(bk::F(n));
  if (n >= 13 && n <= 22) return KeyInput(bk::ShiftF(n - 12));
  if (n >= 25 && n <= 34) return KeyInput(bk::CtrlF(n - 24));
  if (n >= 49 && n <= 58) return KeyInput(bk::AltF(n - 48));
  return {};
}

TerminalInput KeyOfCharacter(std::uint32_t code) {
  switch (code) {
    case 0: return {};
    case 3: return {Kind::kInterrupt, {}};
    case 8:
    case 127: return KeyInput(bk::kBackspace);
    case 9: return KeyInput(bk::kTab);
    case 10:
    case 13: return KeyInput(bk::kEnter);
    case 27: return KeyInput(bk::kEsc);
    default: break;
  }
  if (code < 127) return KeyInput({static_cast<std::uint8_t>(code), 0});
  // A typed letter such as é or £ is its code page 437 byte; code points
  // whose byte is a control code's graphic are no keys.
  const int byte = pc::Cp437FromCodePoint(static_cast<char32_t>(code));
  if (byte >= 128) return KeyInput({static_cast<std::uint8_t>(byte), 0});
  return {};
}

}  // namespace terminal
