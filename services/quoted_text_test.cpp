/*
 * Compares QuotedText's output with literal strings, first for escapes and malformed bytes, then
 * for cuts at the default and at a given length.
 */
#include "services/quoted_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(QuotedText, EveryByteThatCouldActOnTheTerminalIsWrittenOut) {
  // `text` is a std::string so that the row with a NUL can state its length, 5, and keep the x
  // behind the NUL.
  struct Case {
    std::string text;
    std::string quoted;
  };
  // clang-format off
  const Case cases[] = {
      {"BEARS", "\"BEARS\""},
      {"", "\"\""},
      {"two\nlines\r\n", "\"two\\nlines\\r\\n\""},
      {"tab\there", "\"tab\\there\""},
      {"\x1b[2J\x07", "\"\\x1b[2J\\x07\""},
      {std::string("nul\0x", 5), "\"nul\\x00x\""},
      {"del\x7f", "\"del\\x7f\""},
      {"say \"hi\" \\ there", "\"say \\\"hi\\\" \\\\ there\""},
      {"Se\xc3\xb1or \xe2\x82\xac", "\"Se\xc3\xb1or \xe2\x82\xac\""},        // UTF-8 kept
      {"\xc2\x9b" "31m", "\"\\xc2\\x9b31m\""},                                 // C1 CSI
      {"bad \xff\xc3 end", "\"bad \\xff\\xc3 end\""},                            // not UTF-8
      {"\xc0\xaf \xed\xa0\x80", "\"\\xc0\\xaf \\xed\\xa0\\x80\""},             // overlong, surrogate
  };
  // clang-format on
  for (const auto& c : cases) EXPECT_EQ(services::QuotedText(c.text), c.quoted) << c.quoted;
}

TEST(QuotedText, ALongTextIsCutAfterItsFirstCharacters) {
  EXPECT_EQ(services::QuotedText(std::string(400, 'x')), "\"" + std::string(40, 'x') + "...\"");
  // Exactly 40 characters end the text and the limit together, so no dots follow.
  EXPECT_EQ(services::QuotedText(std::string(40, 'x')), "\"" + std::string(40, 'x') + "\"");
  // Characters, not bytes, are counted, and a character is never split.
  std::string euros;
  // 41 euro signs are 123 bytes; a limit of 2 must keep 6 of them, not 2.
  for (int i = 0; i < 41; ++i) euros += "\xe2\x82\xac";
  EXPECT_EQ(services::QuotedText(euros, '\'', 2), "'\xe2\x82\xac\xe2\x82\xac...'");
  EXPECT_EQ(services::QuotedText("it's", '\''), "'it\\'s'");
}

}  // namespace
