// The pages in a real browser: each loads in headless Chromium with nothing
// on its console, shows its figures in the DOM, leaves a screenshot and a
// PDF print in the build tree (report/artefacts/screen/ and print/) to look
// at, and prints to a PDF whose text holds the figures. Each test writes in
// a folder of its own, so that tests running side by side never write the
// same file.
#include "tests/testing/browser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "report/pages.h"
#include "report/sample_pages.h"

namespace report {
namespace {

const std::string kArtefacts = ZANTREL_ARTEFACT_DIR;

// `look` is the test's folder of the artefacts.
std::string WritePage(const std::string& look, const std::string& name, const std::string& html) {
  std::filesystem::create_directories(kArtefacts + "/" + look);
  const std::string path = kArtefacts + "/" + look + "/" + name + ".html";
  std::ofstream(path, std::ios::binary) << html;
  return path;
}

std::string FileStart(const std::string& path, std::size_t n) {
  std::ifstream in(path, std::ios::binary);
  std::string start(n, '\0');
  in.read(start.data(), static_cast<std::streamsize>(n));
  start.resize(static_cast<std::size_t>(in.gcount()));
  return start;
}

struct PageCase {
  const char* name;
  std::string html;
  std::vector<std::string> dom_texts;  // in the body's text, blanks run together
  std::vector<std::string> pdf_texts;  // in the printed page's text
  int height;                          // of the screenshot's window
};

std::vector<PageCase> Cases() {
  return {
      {"season",
       SeasonPageHtml(sample::Season()),
       {"Money -$30.00 8 bets", "Your bets 3-4-1 won-lost-tied, 42.8 % won", "The program's plays 5-3-0",
        "Break-even 52.4 %", "3-4-1 42.8 %", "break-even 52.4 %", sample::kHostileName + " 2 0-2-0",
        "All 5-3-0 62.5 % 3-4-1 42.8 % -$30.00"},
       {"-$30.00", "52.4 %", "3-4-1", "BEARS"},
       2600},
      {"season-empty",
       SeasonPageHtml(SeasonPage{"Season 1990", "From HISTORY.DB", 0.1, {}, {}, {}, {}}),
       {"Money $0.00 0 bets", "No game of this season is settled yet"},
       {"No game of this season is settled yet"},
       700},
      {"backtest",
       BacktestPageHtml(sample::Backtest()),
       {"The plays 9-7-1 won-lost-tied, 56.2 % won", "Money -$70.00 17 bets, return -4.1 %", "Always the favourite",
        "10-7-0 58.8 %", "mean absolute error 4.7 points over 3 games", "skipped, no data: 2"},
       // The game's score: the folded games table is printed open.
       {"-$70.00", "56.2 %", "Points/Yard", "27-13"},
       2600},
      {"seasons",
       SeasonsPageHtml(sample::Seasons()),
       {"The plays, all seasons 157-143-3", "1986 60-40-1 60.0 % +2.0 sd", "1985 45-55-2 45.0 % -1.0 sd",
        "no previous season in the facts", "All 157-143-3 52.3 %"},
       {"+$270.00", "52.3 %", "1987"},
       1700},
  };
}

class PagesInChromium : public ::testing::Test {
 protected:
  void SetUp() override {
    browser_ = scenario::Browser::Find();
    if (!browser_) GTEST_SKIP() << "Chromium not found (install Debian's chromium, or set ZANTREL_CHROMIUM)";
  }
  std::optional<scenario::Browser> browser_;
};

TEST_F(PagesInChromium, LoadWithoutConsoleErrorsAndShowTheirFigures) {
  for (const PageCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    const std::string page = WritePage("screen", c.name, c.html);
    const scenario::BrowserRun dom = browser_->DumpDom(page);
    ASSERT_TRUE(dom.ok) << dom.log;
    EXPECT_TRUE(dom.console.empty()) << dom.console.front();
    const std::string text = scenario::BodyText(dom.out);
    for (const std::string& t : c.dom_texts) EXPECT_NE(text.find(t), std::string::npos) << t << "\nin: " << text;
    // The hostile name arrived as text: no element was made of it.
    EXPECT_EQ(dom.out.find("<b>Bad"), std::string::npos);

    const std::string png = kArtefacts + "/screen/" + c.name + ".png";
    const scenario::BrowserRun shot = browser_->Screenshot(page, png, 1100, c.height);
    ASSERT_TRUE(shot.ok) << shot.log;
    EXPECT_TRUE(shot.console.empty()) << shot.console.front();
    EXPECT_EQ(FileStart(png, 8), "\x89PNG\r\n\x1a\n");
  }
}

TEST_F(PagesInChromium, PrintToAReadablePdf) {
  const bool have_pdftotext = scenario::FindOnPath("pdftotext").has_value();
  for (const PageCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    const std::string page = WritePage("print", c.name, c.html);
    const std::string pdf = kArtefacts + "/print/" + c.name + ".pdf";
    std::filesystem::remove(pdf);
    const scenario::BrowserRun print = browser_->PrintToPdf(page, pdf);
    ASSERT_TRUE(print.ok) << print.log;
    EXPECT_EQ(FileStart(pdf, 5), "%PDF-");
    EXPECT_GT(std::filesystem::file_size(pdf), 2000u);
    if (!have_pdftotext) continue;  // the figures are checked where poppler-utils is installed
    const auto text = scenario::PdfText(pdf);
    ASSERT_TRUE(text.has_value());
    for (const std::string& t : c.pdf_texts) EXPECT_NE(text->find(t), std::string::npos) << t << "\nin: " << *text;
  }
}

TEST_F(PagesInChromium, TheConsoleCheckSeesABlockedLoad) {
  // A page of the same policy that tries to load an image from the network:
  // the browser blocks it and says so on the console, which the check must see.
  std::string html = SeasonPageHtml(sample::Season());
  html.replace(html.find("</main>"), 0, "<img src=\"http://192.0.2.1/x.png\" alt=\"\">");
  const scenario::BrowserRun dom = browser_->DumpDom(WritePage("blocked", "blocked-load", html));
  ASSERT_TRUE(dom.ok) << dom.log;
  ASSERT_FALSE(dom.console.empty()) << dom.log;
  EXPECT_NE(dom.console.front().find("Content Security Policy"), std::string::npos) << dom.console.front();
}

}  // namespace
}  // namespace report
