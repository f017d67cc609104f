#include "terminal/private/terminal_keys.h"

#include <gtest/gtest.h>

namespace toolkit {
namespace {

using Kind = TerminalInput::Kind;
namespace tk = terminal_key;

struct Case {
  const char* name;
  bool is_key_code;
  std::uint32_t code;
  Kind kind;
  std::uint8_t ch, scan;
};

// clang-format off
const Case kCases[] = {
    // name             code?  code          kind             ch   scan
    {"F1",              true,  tk::F(1),     Kind::kKey,       0,  59},
    {"F5",              true,  tk::F(5),     Kind::kKey,       0,  63},
    {"F10",             true,  tk::F(10),    Kind::kKey,       0,  68},
    {"F11",             true,  tk::F(11),    Kind::kKey,       0, 133},
    {"F12",             true,  tk::F(12),    Kind::kKey,       0, 134},
    {"Shift-F1",        true,  tk::F(13),    Kind::kKey,       0,  84},
    {"Ctrl-F10",        true,  tk::F(34),    Kind::kKey,       0, 103},
    {"Alt-F1",          true,  tk::F(49),    Kind::kKey,       0, 104},
    {"F23 unknown",     true,  tk::F(23),    Kind::kNone,      0,   0},
    {"Left",            true,  tk::kLeft,    Kind::kKey,       0,  75},
    {"Right",           true,  tk::kRight,   Kind::kKey,       0,  77},
    {"Up",              true,  tk::kUp,      Kind::kKey,       0,  72},
    {"Down",            true,  tk::kDown,    Kind::kKey,       0,  80},
    {"Home",            true,  tk::kHome,    Kind::kKey,       0,  71},
    {"End",             true,  tk::kEnd,     Kind::kKey,       0,  79},
    {"PgUp",            true,  tk::kPageUp,  Kind::kKey,       0,  73},
    {"PgDn",            true,  tk::kPageDown,Kind::kKey,       0,  81},
    {"Del",             true,  tk::kDelete,  Kind::kKey,       0,  83},
    {"Shift-Tab",       true,  tk::kBackTab, Kind::kKey,       0,  15},
    {"KEY_BACKSPACE",   true,  tk::kBackspace, Kind::kKey,     8,  14},
    {"KEY_ENTER",       true,  tk::kEnter,   Kind::kKey,      13,  28},
    {"resize",          true,  tk::kResize,  Kind::kResize,    0,   0},
    {"unknown code",    true,  0777,         Kind::kNone,      0,   0},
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
    {"huge key code",   true,  0x800000FFu,  Kind::kNone,      0,   0},
    {"largest code",    true,  0xFFFFFFFFu,  Kind::kNone,      0,   0},
};
// clang-format on

TEST(TerminalKeys, EachReportBecomesItsBiosKey) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TerminalInput in = TranslateTerminalKey(c.is_key_code, c.code);
    EXPECT_EQ(in.kind, c.kind);
    if (c.kind == Kind::kKey) {
      EXPECT_EQ(in.ch, c.ch);
      EXPECT_EQ(in.scan, c.scan);
    }
  }
}

TEST(TerminalKeys, EveryPrintableAsciiKeyIsItsCharacter) {
  for (std::uint32_t code = 32; code < 127; ++code) {
    TerminalInput in = TranslateTerminalKey(false, code);
    ASSERT_EQ(in.kind, Kind::kKey) << code;
    EXPECT_EQ(in.ch, code);
  }
}

TEST(TerminalKeys, CharacterAndKeyCodeWithTheSameNumberDiffer) {
  // 0411 is F1 as a key code but U+0109 (a letter with no code page 437
  // byte) as a character.
  EXPECT_EQ(TranslateTerminalKey(true, tk::F(1)).scan, 59);
  EXPECT_NE(TranslateTerminalKey(false, tk::F(1)).scan, 59);
}

}  // namespace
}  // namespace toolkit
