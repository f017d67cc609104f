/*
 * Builds whole pages from the sample figures, or from copies with a few fields changed, and checks
 * the HTML string that comes back. Most checks look for exact fragments of markup, so a changed
 * tag, class or column order breaks them even where the page would look the same. Count tells how
 * often a fragment occurs, and RowCells cuts one table row into its cells so that a test can
 * compare them by position. The sample functions return a fresh page by value, so a test may alter
 * its copy without touching another's.
 */
#include "report/pages.h"

#include <gtest/gtest.h>

#include <regex>

#include "report/sample_pages.h"
#include "report/text.h"

namespace report {
namespace {

// The search resumes one character after each hit, so overlapping hits count too: "aa" occurs
// twice in "aaa".
std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Every page stands alone: no script, nothing loaded from anywhere, and a
// policy that would block anything that tried.
void ExpectSelfContained(const std::string& html) {
  // With position 0, rfind can match only at the very start, so even a blank before the doctype
  // fails.
  EXPECT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u);
  EXPECT_NE(html.find("content=\"default-src 'none'; style-src 'unsafe-inline'\""), std::string::npos);
  // Plain, case-sensitive searches of the whole page, its visible text included. "nan" and "inf "
  // catch a figure that was not finite when printed; the blank after "inf" lets a word like "info"
  // pass.
  for (const char* bad : {"<script", " src=", " href=", "url(", "@import", "nan", "inf "})
    EXPECT_EQ(html.find(bad), std::string::npos) << bad;
  // The only address in the page is the SVG namespace.
  EXPECT_EQ(Count(html, "://"), Count(html, "xmlns=\"http://www.w3.org/2000/svg\""));
  // The opening tag is matched without its bracket because attributes follow it.
  EXPECT_EQ(Count(html, "<svg"), Count(html, "</svg>"));
}

// Each page is built from the samples and again from a default-constructed struct, where there are
// no games to divide by, so that a rate of 0 / 0 would show up as "nan".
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
  // The hostile name goes in where the samples hold plain text: a setting, a method, a season's
  // label and a note. The sample season already has it as a team and as a home side.
  backtest.settings.push_back({"note", sample::kHostileName});
  backtest.methods[0].name = sample::kHostileName;
  SeasonsPage seasons = sample::Seasons();
  seasons.seasons[0].label = sample::kHostileName;
  seasons.seasons[1].note = sample::kHostileName;
  for (const std::string& html : {SeasonPageHtml(season), BacktestPageHtml(backtest), SeasonsPageHtml(seasons)}) {
    EXPECT_EQ(html.find("<b>Bad"), std::string::npos);
    EXPECT_EQ(html.find("<i>1990"), std::string::npos);
    // Escaped, the path reads "a&amp;b", which no longer contains "a&b".
    EXPECT_EQ(html.find("a&b"), std::string::npos);
    EXPECT_EQ(html.find("\"Co\""), std::string::npos);
  }
  // The searches above would also pass if a page dropped the text altogether, so the escaped form
  // has to be there as well.
  EXPECT_NE(SeasonPageHtml(season).find("&lt;b&gt;Bad &amp; &quot;Co&quot;&lt;/b&gt;"), std::string::npos);
  EXPECT_NE(SeasonPageHtml(season).find("<title>Season &lt;i&gt;1990&lt;/i&gt;</title>"), std::string::npos);
}

TEST(SeasonPage, TotalsAddUpTheWeeks) {
  const std::string html = SeasonPageHtml(sample::Season());
  // 200 - 330 + 100 = -30, over 3 + 4 + 1 = 8 bets: the tied bet counts as a bet.
  EXPECT_NE(html.find("<dt>Money</dt><dd class=\"loss\">-$30.00<span class=\"detail\">8 bets</span>"),
            std::string::npos);
  EXPECT_NE(html.find("<dt>Your bets</dt><dd>3-4-1"), std::string::npos);
  EXPECT_NE(html.find("<dt>The program&#39;s plays</dt><dd>5-3-0"), std::string::npos);
  // With a vig of 0.1 a bet risks 1.1 to win 1, so it breaks even at 1.1 / 2.1 = 52.4 %.
  EXPECT_NE(html.find("<dt>Break-even</dt><dd>52.4 %"), std::string::npos);
  // The weeks' table: week 2's row runs the total down to -$130.
  EXPECT_NE(html.find("<td class=\"n loss\">-$330.00</td><td class=\"n loss\">-$130.00</td>"), std::string::npos);
  // 5 won of 8 decided is 62.5 %.
  EXPECT_NE(html.find("<tfoot><tr><td>All</td><td class=\"n\">5-3-0</td><td class=\"n\">62.5 %</td>"),
            std::string::npos);
}

TEST(SeasonPage, AnEmptySeasonSaysSoAndDrawsNoChart) {
  // The initialisers follow the order of SeasonPage's members, so a member added among them shifts
  // the values behind it.
  const std::string html = SeasonPageHtml(SeasonPage{"Season 1990", "From HISTORY.DB", 0.1, {}, {}, {}, {}});
  EXPECT_EQ(html.find("<svg"), std::string::npos);
  EXPECT_NE(html.find("No game of this season is settled yet"), std::string::npos);
  // Zero money is neither gain nor loss, so the dd carries no class.
  EXPECT_NE(html.find("<dd>$0.00<span class=\"detail\">0 bets</span>"), std::string::npos);
  EXPECT_NE(html.find("<dd>0-0-0<span class=\"detail\">won-lost-tied, none decided yet</span>"), std::string::npos);
  EXPECT_EQ(html.find("<table"), std::string::npos);
}

TEST(SeasonPage, OneWeekDrawsEveryChart) {
  SeasonPage one = sample::Season();
  // Only the weeks are cut; teams, games and methods stay, so both scatters are still drawn beside
  // the three weekly charts.
  one.weeks.resize(1);
  const std::string html = SeasonPageHtml(one);
  EXPECT_EQ(Count(html, "<svg"), 5u);  // money, record, plays against bets, both methods' margins
  // Week 1 alone made $200, while the teams add up to -$10 and the one game made $100, so the tile
  // must take its total from the weeks.
  EXPECT_NE(html.find("<dd class=\"gain\">+$200.00"), std::string::npos);
}

TEST(SeasonPage, ANoVigSeasonBreaksEvenAtHalf) {
  SeasonPage page = sample::Season();
  page.vig = 0;
  EXPECT_NE(SeasonPageHtml(page).find("break-even 50.0 %"), std::string::npos);
}

TEST(BacktestPage, ShowsEveryRecordAndEachMethodsScatter) {
  const std::string html = BacktestPageHtml(sample::Backtest());
  // Ties stay out of the rates: 9-7-1 is 9 of 16, not 9 of 17. The return is -70 on 1700 staked,
  // -4.1 %.
  for (const char* text :
       {"The plays", "Their opposite", "Always home", "Always the favourite", "9-7-1   56.2 %", "7-9-1   43.7 %",
        "Points/Yard: predicted against real margin", "Sum/Averages: predicted against real margin", "-$70.00",
        "return -4.1 %", "skipped, no data: <b>2</b>"})
    EXPECT_NE(html.find(text), std::string::npos) << text;
  EXPECT_EQ(Count(html, "class=\"chart scatter\""), 2u);
}

// The cells of the first table row whose text holds `marker`, in order.
std::vector<std::string> RowCells(const std::string& html, const std::string& marker) {
  const std::size_t at = html.find(marker);
  if (at == std::string::npos) return {};
  // Goes back from the marker to the nearest bare "<tr>"; a row tag with attributes would be
  // passed over.
  const std::size_t begin = html.rfind("<tr>", at), end = html.find("</tr>", at);
  std::vector<std::string> cells;
  const std::string row = html.substr(begin, end - begin);
  // Matches only cells of plain text. A cell with a tag inside is left out and moves the later
  // ones down, which is why callers check the number of cells before they index.
  const std::regex cell("<td[^>]*>([^<]*)</td>");
  // The iterator refers to `row` and `cell` without copying them, so both must be named objects
  // that outlive the loop.
  for (auto it = std::sregex_iterator(row.begin(), row.end(), cell); it != std::sregex_iterator(); ++it)
    cells.push_back((*it)[1]);
  return cells;
}

TEST(GamesTable, SidesAndResultsAreWordsAndASkippedGameSaysWhy) {
  using engine::Outcome;
  using engine::Side;
  // One game per case. The reason for a skipped game replaces the play's result, and the bet's
  // result too if there was a bet: SAINTS shows it twice, BILLS once.
  struct Case {
    const char* visitor;
    Side play, bet;
    Outcome play_result, bet_result;
    const char* skipped;
    // play, its result, bet, stake, its result
    std::vector<std::string> cells;
    // clang-format off
  } cases[] = {
      {"JETS", Side::kHome, Side::kVisitor, Outcome::kWon, Outcome::kLost, "", {"home", "won", "visitor", "$100.00", "lost"}},
      {"RAMS", Side::kVisitor, Side::kNone, Outcome::kTied, Outcome::kNone, "", {"visitor", "tied", "none", "", ""}},
      {"COLTS", Side::kNone, Side::kNone, Outcome::kNone, Outcome::kNone, "", {"none", "", "none", "", ""}},
      {"LIONS", Side::kHome, Side::kHome, Outcome::kNone, Outcome::kNone, "", {"home", "", "home", "$100.00", ""}},
      {"BILLS", Side::kNone, Side::kNone, Outcome::kNone, Outcome::kNone, "no line",
       {"none", "skipped: no line", "none", "", ""}},
      {"SAINTS", Side::kHome, Side::kHome, Outcome::kNone, Outcome::kNone, "no data",
       {"home", "skipped: no data", "home", "$100.00", "skipped: no data"}},
  };
  // clang-format on
  SeasonPage page = sample::Season();
  // A copy, since a reference would dangle after the clear() below.
  const GameRow model = page.games[0];
  page.games.clear();
  for (const Case& c : cases) {
    GameRow row = model;
    row.visitor = c.visitor;
    row.play = c.play;
    row.bet = c.bet;
    row.play_result = c.play_result;
    row.bet_result = c.bet_result;
    row.skipped = c.skipped;
    // Set on every row, so an empty stake cell shows that the missing bet, not a missing stake,
    // blanks it.
    row.stake = 100;
    page.games.push_back(row);
  }
  const std::string html = SeasonPageHtml(page);
  for (const Case& c : cases) {
    const std::vector<std::string> cells = RowCells(html, std::string("<td>") + c.visitor + "</td>");
    ASSERT_EQ(cells.size(), 11u) << c.visitor;
    // Cells 5 to 9 are play, result, bet, stake and result.
    EXPECT_EQ(std::vector<std::string>(cells.begin() + 5, cells.begin() + 10), c.cells) << c.visitor;
  }
}

TEST(GamesTable, AStakeIsUnsignedAndAnOpenGamesMoneyIsEmpty) {
  SeasonPage page = sample::Season();
  GameRow lost = page.games[0], open = page.games[0];
  lost.visitor = "LIONS";
  lost.bet_result = engine::Outcome::kLost;
  lost.stake = 110;
  lost.money = -121;
  open.visitor = "RAMS";
  open.play_result = open.bet_result = engine::Outcome::kNone;
  open.stake = 1234.5;
  // Score and money are optional; without a value their cells stay empty, where a 0 would read as
  // a real result.
  open.money.reset();
  open.visitor_score.reset();
  open.home_score.reset();
  // The list copies games[0] before the assignment replaces the vector.
  page.games = {page.games[0], lost, open};
  const std::string html = SeasonPageHtml(page);
  // Week, visitor, home, line, score, play, result, bet, stake, result, money.
  const std::vector<std::string> won = RowCells(html, "<td>BEARS</td><td>&lt;b&gt;Bad");
  ASSERT_EQ(won.size(), 11u) << html;
  EXPECT_EQ(won[8], "$100.00");
  EXPECT_EQ(won[10], "+$100.00");
  const std::vector<std::string> lost_row = RowCells(html, "<td>LIONS</td>");
  ASSERT_EQ(lost_row.size(), 11u);
  EXPECT_EQ(lost_row[8], "$110.00");
  EXPECT_EQ(lost_row[10], "-$121.00");
  const std::vector<std::string> open_row = RowCells(html, "<td>RAMS</td>");
  ASSERT_EQ(open_row.size(), 11u);
  EXPECT_EQ(open_row[4], "");
  EXPECT_EQ(open_row[8], "$1,234.50");
  EXPECT_EQ(open_row[10], "");
  // The season page has no predicted margins in its table.
  EXPECT_EQ(html.find("<th>Points/Yard</th>"), std::string::npos);
}

TEST(GamesTable, TheBacktestsGamesCarryTheirPredictedMargins) {
  const std::string html = BacktestPageHtml(sample::Backtest());
  EXPECT_NE(html.find("<th>Home line</th><th>Points/Yard</th><th>Sum/Averages</th><th>Score</th>"), std::string::npos);
  const std::vector<std::string> row = RowCells(html, "<td>GIANTS</td><td>EAGLES</td>");
  ASSERT_EQ(row.size(), 10u) << html;
  // Cells 3 to 5 are the line and the two margins, in the order of the header above.
  EXPECT_EQ(std::vector<std::string>(row.begin() + 3, row.begin() + 6),
            (std::vector<std::string>{"+2.5", "-7", "-3.5"}));
}

TEST(GamesTable, PrintsOpen) {
  const std::string html = BacktestPageHtml(sample::Backtest());
  // The second search starts here, so the same rule earlier in the page would not satisfy it.
  const std::size_t print = html.find("@media print");
  ASSERT_NE(print, std::string::npos);
  EXPECT_NE(html.find("details::details-content{content-visibility:visible", print), std::string::npos);
}

TEST(TeamsTable, EveryPageListsTheTeamsByName) {
  SeasonPage season = sample::Season();
  BacktestPage backtest = sample::Backtest();
  // Deliberately out of order; 49ERS comes first because digits sort before letters.
  const std::vector<TeamFigures> teams = {
      {"GIANTS", 1, {}, {}, {}, 0}, {"49ERS", 1, {}, {}, {}, 0}, {"BEARS", 1, {}, {}, {}, 0}};
  season.teams = backtest.teams = teams;
  for (const std::string& html : {SeasonPageHtml(season), BacktestPageHtml(backtest)}) {
    const std::size_t niners = html.find("<td>49ERS</td>"), bears = html.find("<td>BEARS</td><td class=\"n\">1"),
                      giants = html.find("<td>GIANTS</td><td class=\"n\">1");
    // Checking the last name is enough: npos is the largest value, so if either other name were
    // missing the comparisons below would fail.
    ASSERT_NE(giants, std::string::npos);
    EXPECT_LT(niners, bears);
    EXPECT_LT(bears, giants);
  }
}

TEST(WeeksTable, AWeekWithoutALineSaysSo) {
  const std::string html = BacktestPageHtml(sample::Backtest());
  EXPECT_NE(html.find("<th>Total</th><th>Notes</th>"), std::string::npos);
  // The note's cell finds the row, and its first cell then tells the week.
  const std::vector<std::string> week3 = RowCells(html, "<td class=\"words\">no line</td>");
  ASSERT_FALSE(week3.empty()) << html;
  EXPECT_EQ(week3.front(), "3");
  // Without a note, no column for notes.
  EXPECT_EQ(SeasonPageHtml(sample::Season()).find("<th>Notes</th>"), std::string::npos);
}

TEST(SeasonsPage, EachSeasonsGamesWhenAskedFor) {
  SeasonsPage page = sample::Seasons();
  // The sample leaves season_games empty, so no such table may appear.
  EXPECT_EQ(SeasonsPageHtml(page).find("Every game"), std::string::npos);
  page.season_games = {{"1986", sample::Backtest().games}, {"1987", sample::Backtest().games}};
  const std::string html = SeasonsPageHtml(page);
  EXPECT_NE(html.find("<summary>Every game of 1986 (1)</summary>"), std::string::npos);
  EXPECT_NE(html.find("<summary>Every game of 1987 (1)</summary>"), std::string::npos);
  EXPECT_EQ(Count(html, "<td>GIANTS</td><td>EAGLES</td>"), 2u);
}

// Every record of the plays has the play rule beside it, and the record of
// their opposite its rule too: under the figure tiles, under the record
// chart, in the captions of the tables of weeks and teams.
TEST(Pages, ThePlayRuleIsSaidBesideTheRecordsOfThePlays) {
  // Escaped as the page writes them, and taken from the constants so that the test follows a
  // change of wording.
  const std::string rule = Escape(kPlayRule), opposite = Escape(kOppositeRule);
  struct Case {
    const char* page;
    std::string html;
    std::size_t rules, opposites;
  } cases[] = {
      {"season", SeasonPageHtml(sample::Season()), 4, 0},
      {"backtest", BacktestPageHtml(sample::Backtest()), 4, 2},
      {"seasons", SeasonsPageHtml(sample::Seasons()), 3, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    EXPECT_EQ(Count(c.html, rule), c.rules);
    EXPECT_EQ(Count(c.html, opposite), c.opposites);
    const std::size_t tiles = c.html.find("</dl>");
    ASSERT_NE(tiles, std::string::npos);
    // The first note of the page must begin on the line after the tiles' closing tag, so no other
    // note may come before it.
    EXPECT_EQ(c.html.find("<p class=\"note\">"), c.html.find("\n", tiles) + 1);  // right under the tiles
  }
  EXPECT_NE(SeasonPageHtml(sample::Season()).find("<caption>By week (won-lost-tied; the plays " + rule + ")</caption>"),
            std::string::npos);
}

TEST(SeasonsPage, EachSeasonIsSetAgainstACoin) {
  const std::string html = SeasonsPageHtml(sample::Seasons());
  // 60 of 100 is two coin deviations (0.05 each) above 50 %; 45 of 100 one below.
  EXPECT_NE(html.find("<td class=\"label\">1986</td><td class=\"n\">60-40-1</td><td class=\"n\">60.0 %</td><td "
                      "class=\"n\">+2.0 sd</td>"),
            std::string::npos);
  // 45 won is 5 points under half, one deviation of sqrt(0.25 / 100) = 0.05; the 2 ties are not
  // among the 100.
  EXPECT_NE(html.find("<td class=\"n\">45.0 %</td><td class=\"n\">-1.0 sd</td>"), std::string::npos);
  EXPECT_NE(html.find("<tfoot><tr><td class=\"label\">All</td><td class=\"n\">157-143-3</td>"), std::string::npos);
  EXPECT_NE(html.find("no previous season in the facts"), std::string::npos);
  EXPECT_EQ(Count(html, "class=\"band1\""), 4u);  // three seasons and the total
}

}  // namespace
}  // namespace report
