#include "pc/printer_sink.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/support.h"

namespace pc {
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
  // clang-format off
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
  // clang-format on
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
    sink->Flush();
  }
  EXPECT_EQ(dir.ReadText("LPT1.PRN"), "earlier\none\n\ftwo");
}

TEST(PrinterSink, AFileThatCannotBeWrittenIsAPrinterNotReady) {
  scenario::TempDir dir;
  const std::string path = dir.PathOf("gone") + "/LPT1.PRN";
  auto sink = MakePrinterSink(path, "unused");

  EXPECT_FALSE(sink->Ready());

  std::filesystem::create_directory(dir.PathOf("gone"));
  EXPECT_TRUE(sink->Ready());
  for (unsigned char b : std::string("page\x0C")) sink->Send(b);
  EXPECT_EQ(dir.ReadText("gone/LPT1.PRN"), "page\f");

  // The program asks whether the printer is ready by sending a space and a
  // backspace; the folder removed after that ask and before the next print
  // makes the printer not ready, not a page lost.
  ASSERT_TRUE(sink->Ready());
  for (unsigned char b : std::string(" \b")) sink->Send(b);
  std::filesystem::remove_all(dir.PathOf("gone"));
  EXPECT_FALSE(sink->Ready());
}

TEST(PrinterSink, APageTheFileDidNotTakeIsReportedAndThePrinterIsNotReadyAfterwards) {
  struct Case {
    const char* what;
    std::string path;  ///< "" = LPT1.PRN in the scratch folder
    int pages;
    bool folder_goes;  ///< the printer's folder is removed once it was found ready
    std::string report;
    // clang-format off
  } const cases[] = {
      {"a file that takes the pages", "", 2, false, ""},
      {"a full disk", "/dev/full", 1, false,
       "zantrel: --printer: writing /dev/full failed (No space left on device); 1 page was not printed\n"},
      {"a full disk, two pages", "/dev/full", 2, false,
       "zantrel: --printer: writing /dev/full failed (No space left on device); 2 pages were not printed\n"},
      {"a folder gone while printing", "", 1, true, "failed (No such file or directory); 1 page was not printed\n"},
  };
  // clang-format on
  for (const auto& c : cases) {
    scenario::TempDir dir;
    std::filesystem::create_directory(dir.PathOf("printer"));
    const std::string path = c.path.empty() ? dir.PathOf("printer/LPT1.PRN") : c.path;
    std::ostringstream report;
    bool ready_after = false;
    {
      auto sink = MakePrinterSink(path, "unused", &report);
      ASSERT_TRUE(sink->Ready()) << c.what;
      if (c.folder_goes) std::filesystem::remove_all(dir.PathOf("printer"));
      for (int page = 0; page < c.pages; ++page) {
        for (unsigned char b : std::string("page\r\n\x0C")) sink->Send(b);
      }
      EXPECT_EQ(report.str(), "") << c.what << ": the report waits for the end of the run";
      ready_after = sink->Ready();
    }
    const bool lost = !c.report.empty();
    EXPECT_EQ(ready_after, !lost) << c.what;
    if (lost) {
      EXPECT_TRUE(report.str().ends_with(c.report)) << c.what << "\n" << report.str();
      EXPECT_EQ(report.str().rfind("zantrel: --printer: writing " + path + " failed (", 0), 0u) << report.str();
    } else {
      EXPECT_EQ(report.str(), "") << c.what;
      EXPECT_EQ(dir.ReadText("printer/LPT1.PRN"), "page\n\fpage\n\f") << c.what;
    }
  }
}

TEST(PrinterSink, APipeSinkHandsEachPageToTheCommand) {
  scenario::TempDir dir;
  auto sink = MakePrinterSink("|cat >> " + dir.PathOf("piped.txt"), "unused");
  for (unsigned char b : std::string("\xC9\xCD\xBB\r\n\x0C")) sink->Send(b);
  sink->Flush();
  EXPECT_EQ(dir.ReadText("piped.txt"), "╔═╗\n\f");
}

TEST(PrinterSink, EachFramedPageIsOneRunOfTheCommandAndNoBlankPageFollows) {
  // Given two pages as the printing sends them (a form feed on a line of
  // its own, then the printer test's blank and backspace before the next),
  // and the program ending after them.
  scenario::TempDir dir;
  {
    auto sink = MakePrinterSink("|(echo '<run>'; cat) >> " + dir.PathOf("piped.txt"), "unused");
    for (unsigned char b : std::string(" \x08\r\none\r\n\x0C\r\n \x08\r\ntwo\r\n\x0C\r\n")) sink->Send(b);
  }
  EXPECT_EQ(dir.ReadText("piped.txt"), "<run>\n\none\n\f<run>\n\ntwo\n\f");
}

TEST(PrinterSink, ACommandThatStopsReadingLosesThePageButNotTheProgram) {
  scenario::TempDir dir;
  auto sink = MakePrinterSink("|exit 0", "unused");
  // More than a pipe holds, so the write meets the closed pipe.
  for (int i = 0; i < 200000; ++i) sink->Send('x');
  sink->Send(12);
  // Still running: the next page goes to the next command as usual.
  auto next = MakePrinterSink("|cat >> " + dir.PathOf("piped.txt"), "unused");
  for (unsigned char b : std::string("ok\x0C")) next->Send(b);
  EXPECT_EQ(dir.ReadText("piped.txt"), "ok\f");
}

TEST(PrinterSink, ACommandsOwnOutputStaysOffTheScreenAndItsFailureIsReported) {
  struct Case {
    const char* command;
    int pages;
    std::vector<std::string> report;  ///< what the report says; empty = no report
    // clang-format off
  } const cases[] = {
      {"cat > /dev/null; echo request id is lp-42", 1, {}},
      {"cat > /dev/null; echo lp: no default destination >&2; exit 3", 2,
       {"zantrel: --printer: the command 'cat > /dev/null; echo lp: no default destination >&2; exit 3' failed "
        "(exit status 3: lp: no default destination); 2 pages were not printed\n"}},
      {"no-such-printer-command", 1, {"(exit status 127: ", "no-such-printer-command", "1 page was not printed"}},
  };
  // clang-format on
  for (const auto& c : cases) {
    std::ostringstream report;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    {
      auto sink = MakePrinterSink(std::string("|") + c.command, "unused", &report);
      for (int page = 0; page < c.pages; ++page) {
        for (unsigned char b : std::string("page\r\n\x0C")) sink->Send(b);
      }
    }
    // Nothing the command wrote reached the program's own output: the screen.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << c.command;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.command;
    if (c.report.empty()) {
      EXPECT_EQ(report.str(), "") << c.command;
    }
    for (const auto& said : c.report) EXPECT_NE(report.str().find(said), std::string::npos) << report.str();
  }
}

TEST(PrinterSink, APipePrintsEvenWithoutATemporaryDirectory) {
  scenario::TempDir dir;
  const char* before = std::getenv("TMPDIR");
  const std::string saved = before != nullptr ? before : "";
  setenv("TMPDIR", dir.PathOf("gone").c_str(), 1);
  {
    auto sink = MakePrinterSink("|cat >> " + dir.PathOf("piped.txt"), "unused");
    for (unsigned char b : std::string("page\x0C")) sink->Send(b);
  }
  if (before != nullptr) {
    setenv("TMPDIR", saved.c_str(), 1);
  } else {
    unsetenv("TMPDIR");
  }
  EXPECT_EQ(dir.ReadText("piped.txt"), "page\f");
}

TEST(PrinterSink, OffIsNeverReady) { EXPECT_FALSE(MakePrinterSink("off", "unused")->Ready()); }

}  // namespace
}  // namespace pc
