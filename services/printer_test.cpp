#include "services/printer.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "pc/printer_sink.h"
#include "services/screen.h"
#include "tests/support/pc_fixture.h"

namespace services {
namespace {

// --- fixture ------------------------------------------------------------------

// Keys arrive at chosen ticks, the printer comes on at a chosen tick.
using TimedHost = scenario::TestHost;

/// Keeps every byte the printer takes, and its text as a sink writes it.
struct Paper {
  std::vector<std::uint8_t> bytes;
  pc::PrinterText text;
};

class PaperSink : public pc::PrinterSink {
 public:
  explicit PaperSink(Paper& paper) : paper_(paper) {}
  bool Ready() const override { return true; }
  void Send(std::uint8_t byte) override {
    paper_.bytes.push_back(byte);
    paper_.text.Add(byte);
  }
  void Flush() override {}

 private:
  Paper& paper_;
};

class PrinterTest : public ::testing::Test {
 protected:
  PrinterTest() {
    pc.SetPrinterSink(std::make_unique<PaperSink>(paper));
    host.tick_limit = 5000;
    host.before_key = [this](pc::VirtualPc& at) {
      std::string row;
      for (int col = 1; col <= pc::kColumns; ++col) row.push_back(static_cast<char>(at.CharAt(22, col)));
      row22_at_keys.push_back(row);
    };
  }

  std::vector<std::string> PaperLines() const {
    std::vector<std::string> lines;
    std::istringstream in(paper.text.text());
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
  }

  scenario::TestPc t{{.in_memory = true}};
  pc::VirtualPc& pc = t.pc;
  TimedHost& host = t.host;
  Paper paper;
  std::vector<std::string> row22_at_keys;  ///< row 22's characters as each key arrived
};

const std::string kStars(60, '*');
// The notices of the two screens that print framed pages.
const FramedNotice kBlinkingNotice{"  Printing The Screen...  ", colour::kBlink + colour::kWhite, colour::kBlack, 73};
const FramedNotice kSteadyNotice{"   Printing The Screen...   ", colour::kWhite, colour::kBlack, 71};
const std::string kNotice = "  Printer Not Ready...  ";
const std::string kEnterPrompt = "(Press " + kEnterSign + " When Printer Is Ready)";

/// The character bytes of row `row`, columns `from` to `to`.
std::string Cells(const pc::VirtualPc& pc, int row, int from, int to) {
  std::string out;
  for (int col = from; col <= to; ++col) out.push_back(static_cast<char>(pc.CharAt(row, col)));
  return out;
}

// --- PrinterReady and PrintScreen ---------------------------------------------

TEST_F(PrinterTest, ReadyPrinterTakesABlankAndABackspace) {
  EXPECT_TRUE(PrinterReady(pc, 1));
  EXPECT_EQ(paper.bytes, (std::vector<std::uint8_t>{32, 8}));
  EXPECT_EQ(paper.text.text(), "");  // the backspace takes the blank back
}

TEST_F(PrinterTest, PrinterNotReadyTakesNothing) {
  pc.SetPrinterOnline(false);
  EXPECT_FALSE(PrinterReady(pc, 1));
  EXPECT_TRUE(paper.bytes.empty());

  pc.SetPrinterSink(pc::MakePrinterSink("off", ""));
  pc.SetPrinterOnline(true);
  EXPECT_FALSE(PrinterReady(pc, 1));
}

TEST_F(PrinterTest, PrintScreenSendsEveryCharacterOfTheRowsUnchanged) {
  SetTextMode(pc);
  PrintAt(pc, 1, 1, "Zantrel");
  DrawBox(pc, 2, 1, 4, 80, 2, 7);
  PrintAt(pc, 25, 80, "!");
  int printer = 1;
  PrintScreen(pc, printer, 0);

  EXPECT_EQ(printer, 1);
  ASSERT_EQ(paper.bytes.size(), 25u * 82);
  EXPECT_EQ(paper.bytes[80], 13);
  EXPECT_EQ(paper.bytes[81], 10);
  EXPECT_EQ(paper.bytes[82 + 1], 205);  // the double line as its code, not translated
  const auto lines = PaperLines();
  ASSERT_EQ(lines.size(), 25u);
  EXPECT_EQ(lines[0], "Zantrel" + std::string(73, ' '));
  std::string double_line;
  for (int i = 0; i < 78; ++i) double_line += "═";
  EXPECT_EQ(lines[1], "╔" + double_line + "╗");
  EXPECT_EQ(lines[24], std::string(79, ' ') + "!");
}

TEST_F(PrinterTest, PrintScreenStopsAtTheFirstCharacterRefused) {
  int printer = 1;
  pc.SetPrinterOnline(false);
  PrintScreen(pc, printer, 0);
  EXPECT_EQ(printer, -1);
  EXPECT_TRUE(paper.bytes.empty());
}

TEST_F(PrinterTest, PrintScreenReadsRowsFromTheBiosOnEgaAndVgaOnly) {
  // A BIOS that says 20 rows: an EGA or VGA dump stops after row 21; the
  // byte means nothing to a CGA, whose dump is always 25 rows.
  pc.bios_data()[0x84] = 20;
  int printer = 1;
  PrintScreen(pc, printer, 0);
  EXPECT_EQ(pc.adapter_state.kind, 7);
  EXPECT_EQ(paper.bytes.size(), 21u * 82);

  scenario::TestPc cga_pc({.config = pc::PcConfig{{}, 0, pc::AdapterProfile::kCga}, .in_memory = true});
  pc::VirtualPc& cga = cga_pc.pc;
  Paper paper2;
  cga.SetPrinterSink(std::make_unique<PaperSink>(paper2));
  cga.bios_data()[0x84] = 20;
  PrintScreen(cga, printer, 0);
  EXPECT_EQ(cga.adapter_state.kind, 3);
  EXPECT_EQ(paper2.bytes.size(), 25u * 82);
}

// --- PrintFramedScreen ----------------------------------------------------------

TEST_F(PrinterTest, FramedPageHoldsTheScreenWithItsNotice) {
  SetTextMode(pc);
  PrintAt(pc, 1, 1, "Zantrel");
  PrintFramedScreen(pc, kBlinkingNotice, kStars);

  std::vector<std::string> expected;
  for (int i = 0; i < 8; ++i) expected.push_back("");
  expected.insert(expected.end(), {kStars, "", kStars});
  for (int i = 0; i < 7; ++i) expected.push_back("");
  expected.push_back("Zantrel" + std::string(73, ' '));
  for (int row = 2; row <= 25; ++row) {
    expected.push_back(row == 22 ? std::string(46, ' ') + "  Printing The Screen...  " + std::string(8, ' ')
                                 : std::string(80, ' '));
  }
  for (int i = 0; i < 7; ++i) expected.push_back("");
  expected.insert(expected.end(), {kStars, "", kStars, "\f"});
  EXPECT_EQ(PaperLines(), expected);
  // Every line ends CR LF, the last one holding only the form feed.
  const std::vector<std::uint8_t> end(paper.bytes.end() - 5, paper.bytes.end());
  EXPECT_EQ(end, (std::vector<std::uint8_t>{13, 10, 12, 13, 10}));
}

TEST_F(PrinterTest, FramedPageNoticeIsErasedAfterwards) {
  SetTextMode(pc);
  for (int col = 1; col <= 80; ++col) pc.SetCell(22, col, 'x', 7);
  PrintFramedScreen(pc, kBlinkingNotice, kStars);
  // The notice was blinking bright white on black while it was printed.
  EXPECT_EQ(RowText(pc, 22), std::string(46, 'x') + std::string(27, ' ') + std::string(7, 'x'));
  EXPECT_EQ(pc.AttrAt(22, 47), 0);
  EXPECT_EQ(pc.AttrAt(22, 73), 0);
  EXPECT_EQ(pc.AttrAt(22, 74), 7);
  EXPECT_EQ(pc.foreground, 7);
  EXPECT_EQ(pc.background, 0);

  paper = Paper{};
  PrintFramedScreen(pc, kSteadyNotice, kStars);
  EXPECT_EQ(PaperLines()[18 + 21], std::string(46, 'x') + "   Printing The Screen...   " + std::string(6, 'x'));
  // Erased to column 71: the notice's last three blanks stay, bright white.
  EXPECT_EQ(RowText(pc, 22), std::string(46, 'x') + std::string(28, ' ') + std::string(6, 'x'));
  EXPECT_EQ(pc.AttrAt(22, 71), 0);
  EXPECT_EQ(pc.AttrAt(22, 72), 15);
}

// --- PrinterWait ----------------------------------------------------------------

TEST_F(PrinterTest, WaitAnswersYesAtOnceWhenReady) {
  EXPECT_EQ(PrinterWait(pc, 0), "Y");
  EXPECT_EQ(pc.ticks(), 0u);
}

TEST_F(PrinterTest, WaitBlinksItsNoticeUntilThePrinterComesOn) {
  SetTextMode(pc);
  pc.SetPrinterOnline(false);
  host.printer_on_tick = 40;
  EXPECT_EQ(PrinterWait(pc, 0), "Y");
  EXPECT_EQ(pc.ticks(), 40u);
  EXPECT_EQ(RowText(pc, 22).substr(46, 24), "  Printer Not Ready...  ");
  EXPECT_EQ(pc.AttrAt(22, 47), 0x8F);  // blinking bright white on black
  EXPECT_FALSE(pc.cursor().visible);
  EXPECT_EQ(pc.foreground, 7);
  EXPECT_EQ(host.wake_tick_seen, 146u);  // the host was told the 8-second deadline
  EXPECT_EQ(pc.WakeTick(), 0u);
  EXPECT_EQ(paper.bytes, (std::vector<std::uint8_t>{32, 8}));
}

TEST_F(PrinterTest, EscGivesUpAndBlanksTheNoticeAndTheRowBelow) {
  SetTextMode(pc);
  for (int col = 1; col <= 80; ++col) {
    pc.SetCell(22, col, 'x', 0x17);
    pc.SetCell(23, col, 'y', 0x17);
  }
  pc.SetPrinterOnline(false);
  host.keys.push_back({10, pc::keys::kEsc, 1});
  EXPECT_EQ(PrinterWait(pc, 0), "N");
  // Columns 47-69 are blanked; column 70 holds the notice's last blank.
  EXPECT_EQ(RowText(pc, 22), std::string(46, 'x') + std::string(24, ' ') + std::string(10, 'x'));
  EXPECT_EQ(RowText(pc, 23), std::string(46, 'y') + std::string(23, ' ') + std::string(11, 'y'));
  EXPECT_EQ(pc.AttrAt(23, 50), 0x17);  // characters only
  EXPECT_EQ(pc.AttrAt(22, 50), 0x8F);  // the notice's colour stays
  EXPECT_EQ(pc.WakeTick(), 0u);
  EXPECT_TRUE(paper.bytes.empty());
}

TEST_F(PrinterTest, EscJustWithinEightSecondsStillGivesUp) {
  pc.SetPrinterOnline(false);
  host.keys.push_back({145, pc::keys::kEsc, 1});
  EXPECT_EQ(PrinterWait(pc, 0), "N");
  EXPECT_EQ(pc.ticks(), 145u);
}

TEST_F(PrinterTest, AfterEightSecondsOnlyEnterGoesOn) {
  // Given a printer that stays off, an ordinary key during the notice, and
  // Esc, another key and Enter once more than 8 seconds (146 ticks) passed
  SetTextMode(pc);
  pc.SetPrinterOnline(false);
  host.keys = {
      {20, 'a', 30}, {146, pc::keys::kEsc, 1}, {150, 'y', 21}, {200, pc::keys::kEnter, 28}, {210, pc::keys::kEsc, 1}};

  // When the wait runs
  const std::string answer = PrinterWait(pc, 0);

  // Then the Esc and the other key went to the Enter prompt and were
  // ignored; Enter started the wait again, whose notice the last Esc ended.
  EXPECT_EQ(answer, "N");
  EXPECT_EQ(pc.ticks(), 210u);
  ASSERT_EQ(row22_at_keys.size(), 5u);
  EXPECT_EQ(row22_at_keys[0].substr(46, 24), kNotice);
  EXPECT_EQ(row22_at_keys[1].substr(44, 33), kEnterPrompt);
  EXPECT_EQ(row22_at_keys[3].substr(44, 33), kEnterPrompt);
  EXPECT_EQ(row22_at_keys[4].substr(44, 33), "  " + kNotice + std::string(7, ' '));
  EXPECT_EQ(Cells(pc, 22, 45, 77), std::string(33, ' '));
}

TEST_F(PrinterTest, EnterPromptShowsAfterMoreThanEightSeconds) {
  SetTextMode(pc);
  pc.SetPrinterOnline(false);
  // No key at all: after the 8 seconds the prompt is up and waits for Enter
  // (the host gives up at tick 5000).
  EXPECT_THROW(PrinterWait(pc, 0), TimedHost::OutOfTime);
  EXPECT_EQ(Cells(pc, 22, 45, 77), kEnterPrompt);
  EXPECT_EQ(pc.AttrAt(22, 45), 0x0F);
  EXPECT_EQ(host.wake_tick_seen, 0u);  // no deadline while Enter is awaited
}

TEST_F(PrinterTest, EnterPromptGivesWayToAPrinterThatCameOn) {
  pc.SetPrinterOnline(false);
  host.printer_on_tick = 160;
  host.keys.push_back({170, pc::keys::kEnter, 28});
  EXPECT_EQ(PrinterWait(pc, 0), "Y");
  EXPECT_EQ(pc.ticks(), 170u);
  EXPECT_EQ(Cells(pc, 22, 45, 77), std::string(33, ' '));
}

TEST_F(PrinterTest, ShadeMovesTheNoticeDownAndColoursItsBackground) {
  SetTextMode(pc);
  pc.SetPrinterOnline(false);
  host.keys.push_back({5, pc::keys::kEsc, 1});
  EXPECT_EQ(PrinterWait(pc, 1), "N");
  EXPECT_EQ(pc.AttrAt(23, 47), 0x9F);  // blinking bright white on blue
  EXPECT_EQ(pc.background, 1);
}

}  // namespace
}  // namespace services
