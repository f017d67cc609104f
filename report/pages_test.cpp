#include "report/pages.h"

#include <gtest/gtest.h>

#include <regex>

#include "report/sample_pages.h"

namespace report {
namespace {

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Every page stands alone: no script, nothing loaded from anywhere, and a
// policy that would block anything that tried.
void ExpectSelfContained(const std::string& html) {
  EXPECT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u);
  EXPECT_NE(html.find("content=\"default-src 'none'; style-src 'unsafe-inline'\""), std::string::npos);
  for (const char* bad : {"<script", " src=", " href=", "url(", "@import", "nan", "inf "})
    EXPECT_EQ(html.find(bad), std::string::npos) << bad;
  // The only address in the page is the SVG namespace.
  EXPECT_EQ(Count(html, "://"), Count(html, "xmlns=\"http://www.w3.org/2000/svg\""));
  EXPECT_EQ(Count(html, "<svg"), Count(html, "</svg>"));
}

TEST(Pages, EveryPageIsSelfContained) {
  ExpectSelfContained(SeasonPageHtml(sample::Season()));
  ExpectSelfContained(SeasonPageHtml(SeasonPage{}));
  ExpectSelfContained(BacktestPageHtml(sample::Backtest()));
  ExpectSelfContained(BacktestPageHtml(BacktestPage{}));
  ExpectSelfContained(SeasonsPageHtml(sample::Seasons()));
  ExpectSelfContained(SeasonsPageHtml(SeasonsPage{}));
}

TEST(Pages, TextFromTheFiguresIsEscapedEverywhere) {
  SeasonPage season = sample::Season();
  season.title = "Season <i>1990</i>";
  season.source = "From /tmp/a&b/HISTORY.DB";
  BacktestPage backtest = sample::Backtest();
  backtest.settings.push_back({"note", sample::kHostileName});
  backtest.methods[0].name = sample::kHostileName;
  SeasonsPage seasons = sample::Seasons();
  seasons.seasons[0].label = sample::kHostileName;
  seasons.seasons[1].note = sample::kHostileName;
  for (const std::string& html : {SeasonPageHtml(season), BacktestPageHtml(backtest), SeasonsPageHtml(seasons)}) {
    EXPECT_EQ(html.find("<b>Bad"), std::string::npos);
    EXPECT_EQ(html.find("<i>1990"), std::string::npos);
    EXPECT_EQ(html.find("a&b"), std::string::npos);
    EXPECT_EQ(html.find("\"Co\""), std::string::npos);
  }
  EXPECT_NE(SeasonPageHtml(season).find("&lt;b&gt;Bad &amp; &quot;Co&quot;&lt;/b&gt;"), std::string::npos);
  EXPECT_NE(SeasonPageHtml(season).find("<title>Season &lt;i&gt;1990&lt;/i&gt;</title>"), std::string::npos);
}

TEST(SeasonPage, TotalsAddUpTheWeeks) {
  const std::string html = SeasonPageHtml(sample::Season());
  EXPECT_NE(html.find("<dt>Money</dt><dd class=\"loss\">-$30.00<span class=\"detail\">8 bets</span>"),
            std::string::npos);
  EXPECT_NE(html.find("<dt>Your bets</dt><dd>3-4-1"), std::string::npos);
  EXPECT_NE(html.find("<dt>The program&#39;s plays</dt><dd>5-3-0"), std::string::npos);
  EXPECT_NE(html.find("<dt>Break-even</dt><dd>52.4 %"), std::string::npos);
  // The weeks' table: week 2's row runs the total down to -$130.
  EXPECT_NE(html.find("<td class=\"n loss\">-$330.00</td><td class=\"n loss\">-$130.00</td>"), std::string::npos);
  EXPECT_NE(html.find("<tfoot><tr><td>All</td><td class=\"n\">5-3-0</td><td class=\"n\">62.5 %</td>"),
            std::string::npos);
}

TEST(SeasonPage, AnEmptySeasonSaysSoAndDrawsNoChart) {
  const std::string html = SeasonPageHtml(SeasonPage{"Season 1990", "From HISTORY.DB", 0.1, {}, {}, {}, {}});
  EXPECT_EQ(html.find("<svg"), std::string::npos);
  EXPECT_NE(html.find("No game of this season is settled yet"), std::string::npos);
  EXPECT_NE(html.find("<dd>$0.00<span class=\"detail\">0 bets</span>"), std::string::npos);
  EXPECT_NE(html.find("<dd>0-0-0<span class=\"detail\">won-lost-tied, none decided yet</span>"), std::string::npos);
  EXPECT_EQ(html.find("<table"), std::string::npos);
}

TEST(SeasonPage, OneWeekDrawsEveryChart) {
  SeasonPage one = sample::Season();
  one.weeks.resize(1);
  const std::string html = SeasonPageHtml(one);
  EXPECT_EQ(Count(html, "<svg"), 5u);  // money, record, plays against bets, both methods' margins
  EXPECT_NE(html.find("<dd class=\"gain\">+$200.00"), std::string::npos);
}

TEST(SeasonPage, ANoVigSeasonBreaksEvenAtHalf) {
  SeasonPage page = sample::Season();
  page.vig = 0;
  EXPECT_NE(SeasonPageHtml(page).find("break-even 50.0 %"), std::string::npos);
}

TEST(BacktestPage, ShowsEveryRecordAndEachMethodsScatter) {
  const std::string html = BacktestPageHtml(sample::Backtest());
  for (const char* text : {"The plays", "Their opposite", "Always home", "Always the favourite", "9-7-1   56.2 %",
                           "7-9-1   43.8 %", "Points/Yard: predicted against real margin",
                           "Sum/Averages: predicted against real margin", "-$70.00", "return -4.1 %",
                           "skipped, no data: <b>2</b>"})
    EXPECT_NE(html.find(text), std::string::npos) << text;
  EXPECT_EQ(Count(html, "class=\"chart scatter\""), 2u);
}

TEST(SeasonsPage, EachSeasonIsSetAgainstACoin) {
  const std::string html = SeasonsPageHtml(sample::Seasons());
  // 60 of 100 is two coin deviations (0.05 each) above 50 %; 45 of 100 one below.
  EXPECT_NE(html.find("<td class=\"label\">1986</td><td class=\"n\">60-40-1</td><td class=\"n\">60.0 %</td><td class=\"n\">+2.0 sd</td>"),
            std::string::npos);
  EXPECT_NE(html.find("<td class=\"n\">45.0 %</td><td class=\"n\">-1.0 sd</td>"), std::string::npos);
  EXPECT_NE(html.find("<tfoot><tr><td class=\"label\">All</td><td class=\"n\">157-143-3</td>"), std::string::npos);
  EXPECT_NE(html.find("no previous season in the facts"), std::string::npos);
  EXPECT_EQ(Count(html, "class=\"band1\""), 4u);  // three seasons and the total
}

}  // namespace
}  // namespace report
