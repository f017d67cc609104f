#include "terminal/private/terminal_keys.h"

#include "pc/cp437.h"

namespace toolkit {

namespace {

using Kind = TerminalInput::Kind;

constexpr TerminalInput Key(std::uint8_t ch, std::uint8_t scan) { return {Kind::kKey, ch, scan}; }
constexpr TerminalInput Extended(std::uint8_t scan) { return {Kind::kKey, 0, scan}; }

struct CodeEntry {
  int code;
  TerminalInput input;
};

// Key codes with a fixed meaning; function keys are computed below.
constexpr CodeEntry kCodes[] = {
    {terminal_key::kUp, Extended(72)},       {terminal_key::kDown, Extended(80)},
    {terminal_key::kLeft, Extended(75)},     {terminal_key::kRight, Extended(77)},
    {terminal_key::kHome, Extended(71)},     {terminal_key::kEnd, Extended(79)},
    {terminal_key::kPageUp, Extended(73)},   {terminal_key::kPageDown, Extended(81)},
    {terminal_key::kInsert, Extended(82)},   {terminal_key::kDelete, Extended(83)},
    {terminal_key::kKeypadA1, Extended(71)}, {terminal_key::kKeypadA3, Extended(73)},
    {terminal_key::kKeypadC1, Extended(79)}, {terminal_key::kKeypadC3, Extended(81)},
    {terminal_key::kBackTab, Extended(15)},  {terminal_key::kBackspace, Key(8, 14)},
    {terminal_key::kEnter, Key(13, 28)},     {terminal_key::kResize, {Kind::kResize, 0, 0}},
};

TerminalInput FromKeyCode(int code) {
  for (const auto& entry : kCodes) {
    if (entry.code == code) return entry.input;
  }
  // Terminals report Shift, Ctrl and Alt with F1-F10 as F13-F22, F25-F34
  // and F49-F58.
  const int f = code - terminal_key::kF0;
  if (f >= 1 && f <= 10) return Extended(static_cast<std::uint8_t>(58 + f));
  if (f == 11 || f == 12) return Extended(static_cast<std::uint8_t>(122 + f));
  if (f >= 13 && f <= 22) return Extended(static_cast<std::uint8_t>(84 + f - 13));
  if (f >= 25 && f <= 34) return Extended(static_cast<std::uint8_t>(94 + f - 25));
  if (f >= 49 && f <= 58) return Extended(static_cast<std::uint8_t>(104 + f - 49));
  return {};
}

TerminalInput FromCharacter(std::uint32_t code) {
  switch (code) {
    case 0: return {};
    case 3: return {Kind::kInterrupt, 0, 0};
    case 8:
    case 127: return Key(8, 14);
    case 9: return Key(9, 15);
    case 10:
    case 13: return Key(13, 28);
    case 27: return Key(27, 1);
    default: break;
  }
  if (code < 127) return Key(static_cast<std::uint8_t>(code), 0);
  // A typed letter such as é or £ is its code page 437 byte; code points
  // whose byte is a control code's graphic are no keys.
  const int byte = Cp437FromCodePoint(static_cast<char32_t>(code));
  if (byte >= 128) return Key(static_cast<std::uint8_t>(byte), 0);
  return {};
}

}  // namespace

TerminalInput TranslateTerminalKey(bool is_key_code, std::uint32_t code) {
  // Key codes are small numbers; one past an int (never from curses, but
  // the report is a bare number) is no key rather than an overflow.
  if (is_key_code) return code <= 0xFFFF ? FromKeyCode(static_cast<int>(code)) : TerminalInput{};
  return FromCharacter(code);
}

}  // namespace toolkit
