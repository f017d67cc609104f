/*
 * Checks how characters and function key numbers become BIOS keys, with no terminal or curses
 * involved. A table pins exact results, chiefly at the edges of each range and for codes that give
 * no key or the interrupt. Two loops then cover printable ASCII in full and compare F1 to F10 with
 * the names pc::KeyName gives.
 */
#include "terminal/private/terminal_keys.h"

#include <gtest/gtest.h>

namespace terminal {
namespace {

using Kind = TerminalInput::Kind;

// One row: an input and the result expected for it. Rows sit on both ends of each function key
// range, so an offset wrong by one shows: 22 must give ShiftF(22 - 12), which is Shift-F10 with
// scan code 93, while 23 falls in the gap before 25 and gives no key.
struct Case {
  const char* name;
  bool function;  // `code` is a function key's number, else a code point
  std::uint32_t code;
  Kind kind;
  // Compared only when `kind` is kKey; in the other rows the zeros are fillers.
  std::uint8_t ch, scan;
};

// clang-format off
const Case kCases[] = {
    // name             fn?    code          kind             ch   scan
    {"F1",              true,  1,            Kind::kKey,       0,  59},
    {"F5",              true,  5,            Kind::kKey,       0,  63},
    {"F10",             true,  10,           Kind::kKey,       0,  68},
    {"F11",             true,  11,           Kind::kKey,       0, 133},
    {"F12",             true,  12,           Kind::kKey,       0, 134},
    {"Shift-F1",        true,  13,           Kind::kKey,       0,  84},
    {"Shift-F10",       true,  22,           Kind::kKey,       0,  93},
    {"Ctrl-F1",         true,  25,           Kind::kKey,       0,  94},
    {"Ctrl-F10",        true,  34,           Kind::kKey,       0, 103},
    {"Alt-F1",          true,  49,           Kind::kKey,       0, 104},
    {"Alt-F10",         true,  58,           Kind::kKey,       0, 113},
    {"F23 no key",      true,  23,           Kind::kNone,      0,   0},
    {"Ctrl-Shift-F1",   true,  37,           Kind::kNone,      0,   0},
    {"F63 no key",      true,  63,           Kind::kNone,      0,   0},
    {"F0 no key",       true,  0,            Kind::kNone,      0,   0},
    {"Backspace 8",     false, 8,            Kind::kKey,       8,  14},
    {"Backspace 127",   false, 127,          Kind::kKey,       8,  14},
    {"Enter CR",        false, '\r',         Kind::kKey,      13,  28},
    {"Enter LF",        false, '\n',         Kind::kKey,      13,  28},
    {"Esc",             false, 27,           Kind::kKey,      27,   1},
    {"Tab",             false, 9,            Kind::kKey,       9,  15},
    {"Ctrl-C",          false, 3,            Kind::kInterrupt, 0,   0},
    {"Ctrl-A",          false, 1,            Kind::kKey,       1,   0},
    {"NUL dropped",     false, 0,            Kind::kNone,      0,   0},
    {"space",           false, ' ',          Kind::kKey,      32,   0},
    {"y",               false, 'y',          Kind::kKey,     'y',   0},
    {"tilde",           false, '~',          Kind::kKey,     '~',   0},
    {"e acute",         false, 0x00E9,       Kind::kKey,     130,   0},
    {"pound sign",      false, 0x00A3,       Kind::kKey,     156,   0},
    {"smiley no key",   false, 0x263A,       Kind::kNone,      0,   0},
    {"house no key",    false, 0x2302,       Kind::kNone,      0,   0},
    {"euro has no byte",false, 0x20AC,       Kind::kNone,      0,   0},
    {"past Unicode",    false, 0x800000FFu,  Kind::kNone,      0,   0},
    {"largest code",    false, 0xFFFFFFFFu,  Kind::kNone,      0,   0},
};
// clang-format on

TEST(TerminalKeys, EachKeyBecomesItsBiosKey) {
  for (const Case& c : kCases) {
    // Adds the row's name to a failure message, since all rows share the same checks below.
    SCOPED_TRACE(c.name);
    // The cast keeps the value: the function key rows go no higher than 63.
    const TerminalInput in = c.function ? KeyOfFunctionKey(static_cast<int>(c.code)) : KeyOfCharacter(c.code);
    EXPECT_EQ(in.kind, c.kind);
    if (c.kind == Kind::kKey) {
      EXPECT_EQ(in.key.ch, c.ch);
      EXPECT_EQ(in.key.scan, c.scan);
    }
  }
}

// Stops at 126 because 127 is Backspace, whose character is 8.
TEST(TerminalKeys, EveryPrintableAsciiKeyIsItsCharacter) {
  for (std::uint32_t code = 32; code < 127; ++code) {
    TerminalInput in = KeyOfCharacter(code);
    // A wrong kind ends the test here, as `ch` means nothing without a key.
    ASSERT_EQ(in.kind, Kind::kKey) << code;
    EXPECT_EQ(in.key.ch, code);
  }
}

TEST(TerminalKeys, TheFunctionKeysAreTheNamedKeysOfTheScripts) {
  // The terminal's F1-F10 are the keys a key script calls F1-F10.
  for (int n = 1; n <= 10; ++n) {
    const std::string name = "F" + std::to_string(n);
    const TerminalInput in = KeyOfFunctionKey(n);
    // Function keys have character 0, so the scan code alone tells them apart: n = 1 gives (0,
    // 59), which must be named "F1".
    EXPECT_EQ(pc::KeyName(in.key.ch, in.key.scan), name);
  }
}

}  // namespace
}  // namespace terminal
