/*
 * Checks how printer bytes become text and when that text reaches its destination. The PrinterText
 * tests feed bytes and compare the result; the sink tests mostly send pages to a file or a shell
 * command in a temporary directory and read back what arrived. A page leaves the sink at a form
 * feed or at Flush, which decides where a test looks.
 */
#include "toolkit/printer_sink.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/testing/scenario.h"

namespace toolkit {
namespace {

std::string TextOf(const std::string& bytes) {
  PrinterText text;
  for (unsigned char b : bytes) text.Add(b);
  return text.text();
}

TEST(PrinterText, TurnsPrinterBytesIntoText) {
  struct Case {
    std::string bytes;
    std::string text;
  };
  // One literal is split before "B" because a hex escape takes in every hex digit after it: \x08B
  // would be a single escape.
  const Case cases[] = {
      {"AB\r\nCD\r\n", "AB\nCD\n"},
      {"AB\x08", "A"},
      {" \x08", ""},                     // the printer test: a blank and a backspace
      {"A\r\n\x08" "B", "A\nB"},         // a backspace at a line start deletes nothing
      {"\xC9\xCD\xBB\x08", "╔═"},        // it deletes a whole character
      {"page 1\r\n\x0C" "page 2", "page 1\n\fpage 2"},
      {"\xC9\xCD\xBB\xBA\xC8\xBC", "╔═╗║╚╝"},
      {"\x11\xC4\xD9 \x9C\xE1\xFB", "◄─┘ £ß√"},
      {"*", "*"},
  };
  for (const auto& c : cases) EXPECT_EQ(TextOf(c.bytes), c.text) << c.bytes;
}

TEST(PrinterText, AFormFeedEndsAPage) {
  PrinterText text;
  text.Add('x');
  EXPECT_FALSE(text.PageEnded());
  text.Add(12);
  EXPECT_TRUE(text.PageEnded());
  text.Add('y');
  EXPECT_FALSE(text.PageEnded());
}

TEST(PrinterSink, AFileSinkAppendsEachPage) {
  scenario::TempDir dir;
  dir.WriteText("LPT1.PRN", "earlier\n");
  {
    auto sink = MakePrinterSink("", dir.PathOf("LPT1.PRN"));
    ASSERT_TRUE(sink->Ready());
    for (unsigned char b : std::string("one\r\n\x0C")) sink->Send(b);
    EXPECT_EQ(dir.ReadText("LPT1.PRN"), "earlier\none\n\f");
    for (unsigned char b : std::string("two")) sink->Send(b);
    // No form feed follows "two", so it waits in memory until here; the destructor then finds
    // nothing left to write twice.
    sink->Flush();
  }
  EXPECT_EQ(dir.ReadText("LPT1.PRN"), "earlier\none\n\ftwo");
}

TEST(PrinterSink, AFileThatCannotBeWrittenIsAPrinterNotReady) {
  scenario::TempDir dir;
  const std::string path = dir.PathOf("gone") + "/LPT1.PRN";
  auto sink = MakePrinterSink(path, "unused");

  EXPECT_FALSE(sink->Ready());

  // An earlier failure is not remembered: Ready tries the file again at each call until it opens.
  std::filesystem::create_directory(dir.PathOf("gone"));
  EXPECT_TRUE(sink->Ready());
  for (unsigned char b : std::string("page\x0C")) sink->Send(b);
  EXPECT_EQ(dir.ReadText("gone/LPT1.PRN"), "page\f");
}

TEST(PrinterSink, APipeSinkHandsEachPageToTheCommand) {
  scenario::TempDir dir;
  auto sink = MakePrinterSink("|cat >> " + dir.PathOf("piped.txt"), "unused");
  for (unsigned char b : std::string("\xC9\xCD\xBB\r\n\x0C")) sink->Send(b);
  // The page has already gone at the form feed, so this finds no text and does not start the
  // command again.
  sink->Flush();
  EXPECT_EQ(dir.ReadText("piped.txt"), "╔═╗\n\f");
}

TEST(PrinterSink, ACommandThatStopsReadingLosesThePageButNotTheProgram) {
  scenario::TempDir dir;
  auto sink = MakePrinterSink("|exit 0", "unused");
  // More than a pipe holds, so the write meets the closed pipe.
  for (int i = 0; i < 200000; ++i) sink->Send('x');
  // The command starts only here, and is offered the whole page at once.
  sink->Send(12);
  // Still running: the next page goes to the next command as usual.
  auto next = MakePrinterSink("|cat >> " + dir.PathOf("piped.txt"), "unused");
  for (unsigned char b : std::string("ok\x0C")) next->Send(b);
  EXPECT_EQ(dir.ReadText("piped.txt"), "ok\f");
}

TEST(PrinterSink, OffIsNeverReady) {
  EXPECT_FALSE(MakePrinterSink("off", "unused")->Ready());
}

}  // namespace
}  // namespace toolkit
