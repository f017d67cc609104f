/*
 * Checks the parser by its lines and exact messages, and the host by the keys, ticks and dumps a
 * short script produces. The host tests give TestPc a script, then act as the program: they read
 * keys or delay, and compare the tick count afterwards. The expected ticks come from 18.2 ticks a
 * second, rounded up to a whole tick, so 1 s is 19.
 */
#include "headless/script_host.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/screen.h"
#include "tests/support/pc_fixture.h"

namespace headless {
namespace {

using Kind = ScriptLine::Kind;

// Uses EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value.
// Callers check the number of lines before they index them.
std::vector<ScriptLine> Parsed(const std::string& text) {
  std::vector<ScriptLine> lines;
  std::string error;
  EXPECT_TRUE(ParseScript(text, lines, error)) << error;
  return lines;
}

// Takes only the character codes, so an extended key such as F1 adds a zero byte.
std::string Chars(const ScriptLine& line) {
  std::string out;
  for (const auto& k : line.keys) out.push_back(static_cast<char>(k.ch));
  return out;
}

// --- parsing -----------------------------------------------------------------

TEST(ParseScript, ReadsEveryKindOfLine) {
  // The wait line ends in a carriage return to show that DOS line ends are taken as blanks.
  auto lines = Parsed(
      "# a comment line\n"
      "\n"
      "keys F1 Enter y 7 / Esc   # a comment after keys\n"
      "typeahead Space Left Backspace Tab F10\n"
      "wait 1.5\r\n"
      "at 13\n"
      "screen\n"
      "attrs\n"
      "printer off\n"
      "printer on\n");

  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[0].kind, Kind::kKeys);
  // The comment and the blank line before it produce no entry but still count.
  EXPECT_EQ(lines[0].source_line, 3);
  ASSERT_EQ(lines[0].keys.size(), 6u);
  // A function key has character 0 and is told by its scan code.
  EXPECT_EQ(lines[0].keys[0].ch, 0);
  EXPECT_EQ(lines[0].keys[0].scan, 59);
  EXPECT_EQ(lines[0].keys[1].ch, 13);
  // Drops the first two keys, F1 and Enter, which are checked above.
  EXPECT_EQ(Chars(lines[0]).substr(2), "y7/\x1B");
  EXPECT_EQ(lines[1].kind, Kind::kTypeahead);
  ASSERT_EQ(lines[1].keys.size(), 5u);
  EXPECT_EQ(lines[1].keys[0].ch, ' ');
  EXPECT_EQ(lines[1].keys[1].scan, 75);
  EXPECT_EQ(lines[1].keys[2].ch, 8);
  EXPECT_EQ(lines[1].keys[3].ch, 9);
  EXPECT_EQ(lines[1].keys[4].scan, 68);
  EXPECT_EQ(lines[2].kind, Kind::kWait);
  EXPECT_DOUBLE_EQ(lines[2].seconds, 1.5);
  EXPECT_EQ(lines[3].kind, Kind::kAt);
  EXPECT_DOUBLE_EQ(lines[3].seconds, 13);
  EXPECT_EQ(lines[4].kind, Kind::kScreen);
  EXPECT_EQ(lines[5].kind, Kind::kAttrs);
  EXPECT_EQ(lines[6].kind, Kind::kPrinterOff);
  EXPECT_EQ(lines[7].kind, Kind::kPrinterOn);
}

TEST(ParseScript, AQuotedStringIsOneKeyACharacter) {
  // The raw string passes the backslashes to the parser as written. The last token gives two keys,
  // a backslash and an n, since that pair is no escape.
  auto lines = Parsed(R"(keys "12 4" "say \"hi\"" "a\\b" "#x" "\n")");

  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(Chars(lines[0]), "12 4say \"hi\"a\\b#x\\n");
}

TEST(ParseScript, ABadLineIsNamedAndNothingIsKept) {
  struct Case {
    std::string text;
    // Some texts below are split into two literals because a C++ hex escape takes in every hex
    // digit after it: written in one piece, the 31 after \x9b would belong to the escape.
    std::string message;
  };
  // clang-format off
  const Case cases[] = {
      {"keys a\nkeys\n", "script line 2: keys needs at least one key"},
      {"keys a\n\ntypeahead F11\n", "script line 3: unknown key 'F11'"},
      {"keys enter\n", "script line 1: unknown key 'enter'"},
      {"keys ab\n", "script line 1: unknown key 'ab'"},
      {"keys \"\"\n", "script line 1: unknown key '\"\"'"},
      {"keys \"open\n", "script line 1: unterminated string"},
      {"wait\n", "script line 1: wait needs one number of seconds"},
      {"wait -1\n", "script line 1: wait needs a number of seconds in digits, such as 2 or 0.5, not '-1'"},
      {"wait 1e3\n", "script line 1: wait needs a number of seconds in digits, such as 2 or 0.5, not '1e3'"},
      {"wait 1000000.5\n", "script line 1: wait takes at most 1000000 seconds"},
      {"keys a\nat 99999999999999999999999\n", "script line 2: at takes at most 1000000 seconds"},
      {"at 2 3\n", "script line 1: at needs one number of seconds"},
      {"at soon\n", "script line 1: at needs a number of seconds in digits, such as 2 or 0.5, not 'soon'"},
      {"screen now\n", "script line 1: screen takes nothing after it"},
      {"printer maybe\n", "script line 1: printer needs on or off"},
      {"# fine\npress F1\n", "script line 2: unknown command 'press'"},
      // A long word is cut, never echoed whole.
      {std::string(100000, 'x') + "\n", "script line 1: unknown command '" + std::string(40, 'x') + "...'"},
      {"keys " + std::string(100000, 'y') + "\n", "script line 1: unknown key '" + std::string(40, 'y') + "...'"},
      // A bad script's own bytes never reach the terminal raw.
      {"keys \x1b[2J\n", "script line 1: unknown key '\\x1b[2J'"},
      {"\x9b" "31m\n", "script line 1: unknown command '\\x9b31m'"},
      {"keys a\x07" "b\x7f\n", "script line 1: unknown key 'a\\x07b\\x7f'"},
  };
  // clang-format on
  for (const auto& c : cases) {
    std::vector<ScriptLine> lines;
    std::string error;
    EXPECT_FALSE(ParseScript(c.text, lines, error)) << c.text;
    // The whole message is compared, so a change of wording in ParseScript has to be made here
    // too.
    EXPECT_EQ(error, c.message) << c.text;
  }
}

// --- script points -----------------------------------------------------------

TEST(ScriptHost, KeysCostNoTimeAndAnEmptyReadCostsOneTick) {
  scenario::TestPc s({.script = "keys a \"bc\"\nwait 1\nkeys Enter\n"});

  EXPECT_TRUE(s.pc.ReadKey().Is('a'));
  EXPECT_TRUE(s.pc.ReadKey().Is('b'));
  EXPECT_TRUE(s.pc.ReadKey().Is('c'));
  // Three keys from two tokens, each delivered at its own read without a tick.
  EXPECT_EQ(s.pc.ticks(), 0u);

  // The wait ends the point: reads find nothing until its deadline.
  EXPECT_FALSE(s.pc.ReadKey().present);
  // This read takes the wait line, which sets the deadline to tick 19, and then costs its one
  // tick.
  EXPECT_EQ(s.pc.ticks(), 1u);
  EXPECT_FALSE(s.pc.ReadKey().present);
  EXPECT_EQ(s.pc.ticks(), 2u);

  // WaitKey uses up the remaining 17 ticks. The deadline tick itself delivers nothing; the next
  // empty read gets Enter for free.
  EXPECT_TRUE(s.pc.WaitKey().Is(pc::keys::kEnter));
  EXPECT_EQ(s.pc.ticks(), 19u);  // the first tick at or after 1 s
}

TEST(ScriptHost, TypeaheadFillsTheBufferAtOnceAndLosesKeysPast15) {
  // Twenty letters are pushed but only a to o, the first 15, fit. The sixteenth read finds the
  // buffer empty and takes z from the next line.
  scenario::TestPc s({.script = "typeahead \"abcdefghijklmnopqrst\"\nkeys z\n"});

  std::string read;
  for (int i = 0; i < 16; ++i) read.push_back(static_cast<char>(s.pc.WaitKey().ch));

  EXPECT_EQ(read, "abcdefghijklmnoz");
  EXPECT_EQ(s.pc.ticks(), 0u);
}

TEST(ScriptHost, AnAtDeadlineFiresInTheMiddleOfADelay) {
  scenario::TestPc s({.script = "at 5\nscreen\ntypeahead x\nkeys y\n"});
  services::PrintAt(s.pc, 1, 1, "before");

  // The deadline was set before any key read, so it fires within this delay: the screen is dumped
  // and x goes into the buffer, while the y line is left for a later read.
  s.pc.Delay(10);

  auto screens = s.Screens();
  ASSERT_EQ(screens.size(), 1u);
  EXPECT_NEAR(screens[0].t, 91 / 18.2, 0.001);  // tick 91 is the first at or after 5 s
  EXPECT_EQ(screens[0].Region(1, 1, 1, 80), "before");
  EXPECT_EQ(s.pc.ticks(), 182u);  // the delay ran on to its end
  EXPECT_TRUE(s.pc.ReadKey().Is('x'));
  EXPECT_TRUE(s.pc.ReadKey().Is('y'));
}

TEST(ScriptHost, KeysReachedAtADeadlineWaitForTheNextKeyRead) {
  scenario::TestPc s({.script = "wait 1\nkeys k\n"});

  s.pc.Delay(3);
  // Noted before the read, so that the two counts together show that the key cost no time.
  const auto after_delay = s.pc.ticks();
  pc::Key key = s.pc.ReadKey();

  EXPECT_TRUE(key.Is('k'));
  // 3 s is 54.6 ticks, rounded up to 55; the deadline at tick 19 did not shorten the delay.
  EXPECT_EQ(after_delay, 55u);
  EXPECT_EQ(s.pc.ticks(), 55u);
}

TEST(ScriptHost, AWaitCountsFromItsPointAndDeadlinesAlreadyPastGoOn) {
  scenario::TestPc s({.script = "keys a\nwait 2\nscreen\nat 1\nscreen\nkeys b\n"});

  EXPECT_TRUE(s.pc.ReadKey().Is('a'));
  s.pc.Delay(0.5);  // 10 ticks
  // The wait line is first taken here, at tick 10, so its 37 ticks end at tick 47. There `at 1`,
  // which means tick 19, is already past, and the second screen follows on the same tick.
  EXPECT_TRUE(s.pc.WaitKey().Is('b'));

  auto screens = s.Screens();
  ASSERT_EQ(screens.size(), 2u);
  EXPECT_NEAR(screens[0].t, (10 + 37) / 18.2, 0.001);
  EXPECT_NEAR(screens[1].t, screens[0].t, 0.001);  // "at 1" was already past
  EXPECT_EQ(s.pc.ticks(), 47u);
}

TEST(ScriptHost, TheRunStopsWithExit3WhenTheScriptIsUsedUp) {
  scenario::TestPc s({.script = "keys a\n"});
  EXPECT_TRUE(s.pc.ReadKey().Is('a'));

  // Caught by hand because EXPECT_THROW would check the type but not the exit code.
  try {
    s.pc.ReadKey();
    ADD_FAILURE() << "the read returned";
  } catch (const pc::ProgramEnd& end) {
    EXPECT_EQ(end.exit_code, kScriptExhaustedExit);
  }
}

TEST(ScriptHost, KeysLeftInTheBufferAreReadBeforeTheRunStops) {
  // One read takes the whole line, so the script is used up while b is still in the buffer. Only
  // the third read, with the buffer empty, ends the run.
  scenario::TestPc s({.script = "typeahead a b\n"});
  EXPECT_TRUE(s.pc.ReadKey().Is('a'));
  EXPECT_TRUE(s.pc.ReadKey().Is('b'));
  EXPECT_THROW(s.pc.ReadKey(), pc::ProgramEnd);
}

TEST(ScriptHost, F10FromTheScriptRaisesTheQuitRequestOnceArmed) {
  scenario::TestPc s({.script = "keys F10\nkeys F10\n"});

  EXPECT_TRUE(s.pc.ReadKey().IsExtended(pc::scan::kF10));  // not armed: an ordinary key
  s.pc.ArmQuitKey();
  EXPECT_THROW(s.pc.ReadKey(), pc::QuitRequest);

  auto trace = s.Trace();
  // The press that raised the quit request is traced as well, as the second of two entries.
  ASSERT_EQ(trace.size(), 2u);
  EXPECT_EQ(trace[1].name, "key");
  EXPECT_EQ(trace[1].args, "F10");
}

TEST(ScriptHost, DumpsShowTheHeaderAndEveryRow) {
  // The keys line lets the single read below return. Both dumps are taken in that same read,
  // before the key and at tick 0.
  scenario::TestPc s({.script = "screen\nattrs\nkeys a\n"});
  services::PrintAt(s.pc, 25, 78, services::Cp("╔"), 31, 1);
  services::Locate(s.pc, 4, 9);
  services::ShowCursor(s.pc, true);
  s.pc.SetCell(2, 2, 0, 0x47);

  s.pc.ReadKey();

  const std::string out = s.out.str();
  const std::string first = out.substr(0, out.find('\n'));
  EXPECT_EQ(first, "--- screen t=0.000 cursor=4,9 on");
  auto screens = s.Screens();
  ASSERT_EQ(screens.size(), 1u);
  ASSERT_EQ(screens[0].rows.size(), 25u);
  EXPECT_EQ(screens[0].Cell(2, 2), " ");  // code 0 shows as a blank
  // Four cells from column 77 to 80: the box character stands in column 78 with blanks around it.
  EXPECT_EQ(screens[0].Span(25, 77, 4), " ╔  ");
  const std::string attrs = out.substr(out.find("--- attrs t=0.000\n"));
  // Skips the header line and then row 1, which is 80 cells of two digits plus a line end, 161
  // characters.
  const std::string row2 = attrs.substr(attrs.find('\n') + 1 + 161, 160);
  // Column 1 still has attribute 07; column 2 has the 47 set above, although its character is
  // shown as a blank.
  EXPECT_EQ(row2.substr(0, 4), "0747");
}

}  // namespace
}  // namespace headless
