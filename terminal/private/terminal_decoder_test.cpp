/*
 * Checks which reports the decoder gives for chosen bytes and arrival times, with the clock passed
 * in as plain numbers so that no test has to sleep. The Decode helpers feed a string at a fixed
 * pace and then expire what is left, so a comparison sees the finished list with no escape
 * sequence still waiting. A table pairs sequences with their BIOS keys and is run at three paces;
 * the tests after it cover what a table of single keys cannot: order, timing, added sequences and
 * broken input.
 */
#include "terminal/private/terminal_decoder.h"

#include <gtest/gtest.h>

namespace terminal {

// GoogleTest finds this by argument-dependent lookup, so it has to stand in namespace terminal
// itself; inside the unnamed namespace below it would not be found. The casts to int print codes
// as numbers, not as raw characters.
void PrintTo(const TerminalInput& input, std::ostream* out) {
  // Indexed by the enum's value: the names must keep the order of Kind, and a kind added there
  // needs a name here, or the read runs past the array.
  static const char* const kKinds[] = {"none", "key", "interrupt", "unknown"};
  *out << kKinds[static_cast<int>(input.kind)] << " " << int{input.key.ch} << "," << int{input.key.scan};
}

namespace {

using Kind = TerminalInput::Kind;
using Reports = std::vector<TerminalInput>;
// Expire acts once 50 ms have passed since the last byte, so kTimeout - 1 is the longest whole
// pause that keeps a sequence together.
constexpr std::int64_t kTimeout = TerminalDecoder::kSequenceTimeoutMs;

// A character key without a scan code. `ch` is the code page 437 byte, not the Unicode number: é
// is 130 here, though it is U+00E9.
TerminalInput Char(std::uint8_t ch) { return {Kind::kKey, {ch, 0}}; }
// Esc and Enter carry scan codes (1 and 28 in the table below), so Char(27) and Char(13) would not
// equal them.
const TerminalInput kEscKey = KeyInput(pc::bios_key::kEsc);
const TerminalInput kEnterKey = KeyInput(pc::bios_key::kEnter);
const TerminalInput kUnknownKey{Kind::kUnknown, {}};

// Feeds the bytes `step_ms` apart, then lets the timeout pass; what came.
std::vector<TerminalInput> Decode(TerminalDecoder& decoder, std::string_view bytes, std::int64_t step_ms = 0) {
  std::vector<TerminalInput> out;
  // Each call starts again at 1000, even on a decoder used before. The clock may jump back because
  // the Expire at the end leaves no sequence begun, and the old time is read only while one is.
  std::int64_t now = 1000;
  for (char c : bytes) {
    decoder.Feed(static_cast<std::uint8_t>(c), now, out);
    now += step_ms;
  }
  // With a step of 0 this is exactly the deadline, which already counts as passed.
  decoder.Expire(now + kTimeout, out);
  return out;
}

std::vector<TerminalInput> Decode(std::string_view bytes, std::int64_t step_ms = 0) {
  TerminalDecoder decoder(true);
  return Decode(decoder, bytes, step_ms);
}

// The BIOS key of one report: (ch, scan), or (-1, -1) for no key.
std::pair<int, int> KeyOf(const TerminalInput& in) {
  // No expected pair is negative, so a report that is not a key cannot match a table row by
  // accident.
  if (in.kind != Kind::kKey) return {-1, -1};
  return {in.key.ch, in.key.scan};
}

struct Case {
  const char* terminal;
  const char* key;
  const char* bytes;
  int ch, scan;  // the BIOS key
};

// clang-format off
const Case kKnown[] = {
    // terminal     key             bytes              ch  scan
    {"xterm",       "F1",           "\x1bOP",           0,  59},
    {"xterm",       "F4",           "\x1bOS",           0,  62},
    {"xterm",       "F5",           "\x1b[15~",         0,  63},
    {"xterm",       "F10",          "\x1b[21~",         0,  68},
    {"xterm",       "F11",          "\x1b[23~",         0, 133},
    {"xterm",       "F12",          "\x1b[24~",         0, 134},
    {"xterm",       "Shift-F1",     "\x1b[1;2P",        0,  84},
    {"xterm",       "Shift-F10",    "\x1b[21;2~",       0,  93},
    {"xterm",       "Ctrl-F10",     "\x1b[21;5~",       0, 103},
    {"xterm",       "Alt-F1",       "\x1b[1;3P",        0, 104},
    {"xterm",       "Up",           "\x1b[A",           0,  72},
    {"xterm",       "Down",         "\x1b[B",           0,  80},
    {"xterm",       "Right",        "\x1b[C",           0,  77},
    {"xterm",       "Left",         "\x1b[D",           0,  75},
    {"xterm",       "app Up",       "\x1bOA",           0,  72},
    {"xterm",       "app Left",     "\x1bOD",           0,  75},
    {"xterm",       "Ctrl-Left",    "\x1b[1;5D",        0,  75},
    {"xterm",       "Home",         "\x1b[H",           0,  71},
    {"xterm",       "End",          "\x1b[F",           0,  79},
    {"xterm",       "app Home",     "\x1bOH",           0,  71},
    {"xterm",       "app End",      "\x1bOF",           0,  79},
    {"xterm",       "Insert",       "\x1b[2~",          0,  82},
    {"xterm",       "Delete",       "\x1b[3~",          0,  83},
    {"xterm",       "PgUp",         "\x1b[5~",          0,  73},
    {"xterm",       "PgDn",         "\x1b[6~",          0,  81},
    {"xterm",       "Shift-Tab",    "\x1b[Z",           0,  15},
    {"old xterm",   "Shift-F2",     "\x1bO2Q",          0,  85},
    {"vt100",       "PF1",          "\x1bOP",           0,  59},
    {"vt100",       "keypad Enter", "\x1bOM",          13,  28},
    {"vt100",       "keypad 0",     "\x1bOp",         '0',   0},
    {"vt100",       "keypad -",     "\x1bOm",         '-',   0},
    {"vt220",       "F6",           "\x1b[17~",         0,  64},
    {"vt220",       "F9",           "\x1b[20~",         0,  67},
    {"vt220",       "Find",         "\x1b[1~",          0,  71},
    {"vt220",       "Select",       "\x1b[4~",          0,  79},
    {"linux",       "F1",           "\x1b[[A",          0,  59},
    {"linux",       "F5",           "\x1b[[E",          0,  63},
    {"linux",       "F10",          "\x1b[21~",         0,  68},
    {"rxvt",        "F1",           "\x1b[11~",         0,  59},
    {"rxvt",        "F4",           "\x1b[14~",         0,  62},
    {"rxvt",        "Home",         "\x1b[7~",          0,  71},
    {"rxvt",        "End",          "\x1b[8~",          0,  79},
    {"rxvt",        "Shift-Up",     "\x1b[a",           0,  72},
    {"rxvt",        "Ctrl-Right",   "\x1bOc",           0,  77},
    {"rxvt",        "Shift-F1",     "\x1b[11$",         0,  84},
    {"rxvt",        "Ctrl-F1",      "\x1b[11^",         0,  94},
    {"rxvt",        "Shift-Insert", "\x1b[2$",          0,  82},
    {"rxvt",        "kf13",         "\x1b[25~",         0,  84},
    {"tmux",        "F1",           "\x1bOP",           0,  59},
    {"tmux",        "F10",          "\x1b[21~",         0,  68},
    {"tmux",        "Home",         "\x1b[1~",          0,  71},
    {"tmux",        "End",          "\x1b[4~",          0,  79},
    {"any",         "Esc alone",    "\x1b",            27,   1},
    {"any",         "letter",       "y",              'y',   0},
    {"any",         "Enter",        "\r",              13,  28},
    {"UTF-8",       "e acute",      "\xc3\xa9",       130,   0},
    {"UTF-8",       "pound sign",   "\xc2\xa3",       156,   0},
};
// clang-format on

TEST(TerminalDecoder, EachSequenceIsOneKeyFedAtOnceOrWithPausesBetweenItsBytes) {
  // A pause shorter than the timeout between any two bytes (a slow line)
  // changes nothing.
  for (const std::int64_t step : {std::int64_t{0}, std::int64_t{1}, kTimeout - 1}) {
    for (const Case& c : kKnown) {
      SCOPED_TRACE(std::string(c.terminal) + " " + c.key + ", " + std::to_string(step) + " ms apart");
      const auto out = Decode(c.bytes, step);
      // An ASSERT, because out[0] is read next and must exist.
      ASSERT_EQ(out.size(), 1u);
      // With 49 ms steps the seven bytes of Shift-F10 take 294 ms and still make one key, as each
      // byte moves the deadline on.
      EXPECT_EQ(KeyOf(out[0]), std::make_pair(c.ch, c.scan));
    }
  }
}

TEST(TerminalDecoder, AnUnknownSequenceIsOneUnknownKey) {
  // They fail at different points: 99 and 200 are in no table, modifiers 9 and 7 have no function
  // key step, "?" and a second ";" are refused as parameters, and the 26-byte one exceeds the 16
  // bytes kept. The last two are merely unfinished and end by timeout.
  for (const char* bytes : {"\x1b[99~", "\x1b[1;9P", "\x1b[21;7~", "\x1b[?1;2c", "\x1b[200~", "\x1bOz", "\x1b[[Z",
                            "\x1b[12345678901234567890123~", "\x1b[1;2;3A", "\x1b[", "\x1bO"}) {
    SCOPED_TRACE(testing::PrintToString(std::string(bytes)));
    EXPECT_EQ(Decode(bytes), Reports{kUnknownKey});
    EXPECT_EQ(Decode(bytes, kTimeout - 1), Reports{kUnknownKey});
  }
}

TEST(TerminalDecoder, KeysAfterOneAnotherStayInOrder) {
  // 1, F10, Esc y (no sequence), a sequence broken off by Enter, Esc Esc
  // then Up, é.
  const Reports expected = {Char('1'), KeyInput(pc::bios_key::F(10)), kEscKey,  Char('y'), kUnknownKey, kEnterKey,
                            kEscKey,   KeyInput(pc::bios_key::kUp),   Char(130)};
  // The second Esc of the pair breaks off the first, which becomes the Esc key, and then begins
  // the sequence for Up itself.
  EXPECT_EQ(Decode("1\x1b[21~\x1by\x1b[1\r\x1b\x1b[A\xc3\xa9"), expected);
}

TEST(TerminalDecoder, APauseLongerThanTheTimeoutEndsTheSequence) {
  TerminalDecoder decoder(true);
  Reports out;
  decoder.Feed(0x1b, 0, out);
  EXPECT_EQ(decoder.Deadline(), kTimeout);
  decoder.Expire(kTimeout - 1, out);
  EXPECT_TRUE(out.empty());
  // Feed expires the old sequence before it looks at the new byte, so the result is right even if
  // the caller let the deadline go by.
  decoder.Feed('[', kTimeout + 10, out);  // too late: Esc was a key of its own
  decoder.Feed('A', kTimeout + 10, out);
  EXPECT_EQ(out, (Reports{kEscKey, Char('['), Char('A')}));
  EXPECT_EQ(decoder.Deadline(), std::nullopt);
}

TEST(TerminalDecoder, TheTerminalsDescriptionComesFirst) {
  // The VT100 description calls its keypad's ESC O x F10; one of an odd
  // form (not ESC [ or ESC O) is waited for byte by byte.
  TerminalDecoder decoder(true);
  // Without this entry the built-in keypad table would make ESC O x the character 8.
  decoder.AddSequence("\x1bOx", KeyInput(pc::bios_key::F(10)));
  decoder.AddSequence("\x1b!ab", KeyInput(pc::bios_key::F(3)));
  decoder.AddSequence("q", KeyInput(pc::bios_key::F(4)));  // no Esc: a character stays one
  EXPECT_EQ(Decode(decoder, "\x1bOx"), Reports{KeyInput(pc::bios_key::F(10))});
  EXPECT_EQ(Decode(decoder, "\x1b!ab", kTimeout - 1), Reports{KeyInput(pc::bios_key::F(3))});
  EXPECT_EQ(Decode(decoder, "q"), Reports{Char('q')});
  // ESC ! is kept only as the start of the added sequence. The q breaks it at three bytes, so it
  // gives an unknown report; a break at two bytes would give the Esc key.
  EXPECT_EQ(Decode(decoder, "\x1b!q"), (Reports{kUnknownKey, Char('q')}));
}

TEST(TerminalDecoder, BytesAboveAsciiAreUtf8OrTheirOwnCharacter) {
  TerminalDecoder latin(false);
  EXPECT_EQ(Decode(latin, "\xe9"), Reports{Char(130)});  // é
  // Broken UTF-8 (and past U+10FFFF) is dropped; the byte that broke it
  // counts.
  // The euro sign decodes whole but has no code page 437 byte: no key.
  EXPECT_EQ(Decode("\xc3y\xff\xf4\xbf\xbf\xbf\xe2\x82\xac"), (Reports{Char('y'), TerminalInput{}}));
}

}  // namespace
}  // namespace terminal
