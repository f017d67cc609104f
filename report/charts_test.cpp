#include "report/charts.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>

#include "report/scale.h"

namespace report {
namespace {

// The attributes of every element <tag class="css_class" ...> in order.
std::vector<std::map<std::string, std::string>> Elements(const std::string& svg, const std::string& tag,
                                                         const std::string& css_class) {
  std::vector<std::map<std::string, std::string>> found;
  // The class must be the first attribute and match in full, so "won" doesn't find "won plays". It
  // goes into the pattern as is and must hold no regex special characters.
  const std::regex element("<" + tag + " class=\"" + css_class + "\"([^>]*)>");
  const std::regex attribute("([a-z0-9-]+)=\"([^\"]*)\"");
  for (std::sregex_iterator e(svg.begin(), svg.end(), element), end; e != end; ++e) {
    std::map<std::string, std::string> attrs;
    // Needs a name of its own: the attribute iterator keeps pointing into this string while the
    // loop runs.
    const std::string rest = (*e)[1];
    for (std::sregex_iterator a(rest.begin(), rest.end(), attribute); a != end; ++a) attrs[(*a)[1]] = (*a)[2];
    found.push_back(attrs);
  }
  return found;
}

double Num(const std::map<std::string, std::string>& attrs, const std::string& name) {
  // A missing attribute or a value that is no number throws, which fails the test instead of
  // passing as 0.
  return std::stod(attrs.at(name));
}

SeasonRow Plays(const std::string& label, const Record& plays) {
  SeasonRow row;
  row.label = label;
  row.plays = plays;
  return row;
}

// Catches the marks of a division by zero or a negative zero in the coordinates. The search covers
// the whole HTML, so a caption or label containing "inf" or "nan" would fail it too.
void ExpectDrawable(const std::string& html) {
  for (const char* bad : {"nan", "inf", "-0.0\""}) EXPECT_EQ(html.find(bad), std::string::npos) << bad;
}

TEST(MoneyChart, BarsStandOnTheZeroLineWhereverItFalls) {
  // Given weeks of +200 and -330: running totals 200 and -130, so the axis
  // runs from -400 to +200 (steps of 200) and zero lies two thirds down.
  const std::string chart = MoneyChart({{"1", 200}, {"2", -330}}, "Money by week", "week");
  const auto zero = Elements(chart, "line", "zero");
  ASSERT_EQ(zero.size(), 1u);
  const double zero_y = 16 + (262 - 16) * 200.0 / 600;
  EXPECT_NEAR(Num(zero[0], "y1"), zero_y, 0.05);
  EXPECT_EQ(zero[0].at("y1"), zero[0].at("y2"));

  const auto gain = Elements(chart, "rect", "bar gain");
  const auto loss = Elements(chart, "rect", "bar loss");
  ASSERT_EQ(gain.size(), 1u);
  ASSERT_EQ(loss.size(), 1u);
  EXPECT_NEAR(Num(gain[0], "y") + Num(gain[0], "height"), zero_y, 0.1);  // up from zero
  EXPECT_NEAR(Num(loss[0], "y"), zero_y, 0.1);                           // down from zero
  EXPECT_NEAR(Num(loss[0], "height") / Num(gain[0], "height"), 330.0 / 200, 0.01);
  EXPECT_NE(chart.find(">-$130.00</text>"), std::string::npos);  // the running total at the end
  ExpectDrawable(chart);
}

TEST(MoneyChart, AWinningSeasonHasItsZeroLineAtTheFoot) {
  // Totals of 100 and 150 never go under zero, so the axis starts there and the line falls on the
  // frame's bottom edge.
  const auto zero = Elements(MoneyChart({{"1", 100}, {"2", 50}}, "m", "week"), "line", "zero");
  ASSERT_EQ(zero.size(), 1u);
  EXPECT_NEAR(Num(zero[0], "y1"), 262, 0.05);
}

TEST(MoneyChart, OneWeekIsADotWithoutALine) {
  const std::string chart = MoneyChart({{"1", -110}}, "Money by week", "week");
  EXPECT_EQ(Elements(chart, "circle", "dot").size(), 1u);
  EXPECT_EQ(chart.find("<polyline"), std::string::npos);
  EXPECT_EQ(Elements(chart, "line", "zero").size(), 1u);
  ExpectDrawable(chart);
}

TEST(MoneyChart, AWeekOfNoMoneyStillHasAnAxis) {
  const std::string chart = MoneyChart({{"1", 0}}, "Money by week", "week");
  const auto zero = Elements(chart, "line", "zero");
  ASSERT_EQ(zero.size(), 1u);
  EXPECT_NEAR(Num(zero[0], "y1"), (16 + 262) / 2.0, 0.05);  // axis -$1 to +$1
  ExpectDrawable(chart);
}

TEST(Charts, NothingToDrawIsANoteNotAnEmptyFrame) {
  // clang-format off
  const std::string charts[] = {
      MoneyChart({}, "Money by week", "week"), RecordChart({}, 0.5, "Record"), WeeklyChart({}, true, "Weeks"),
      MarginScatter({"Points/Yard", {}}), SeasonRateChart({}, SeasonRow{}, 0.5)};
  // clang-format on
  for (const std::string& c : charts) {
    EXPECT_EQ(c.find("<svg"), std::string::npos) << c;
    EXPECT_NE(c.find("class=\"note\""), std::string::npos) << c;
  }
}

TEST(RecordChart, BreakEvenIsMarkedWhereTheRateWouldBe) {
  const std::string chart = RecordChart({{"Bets", {11, 10, 2}}, {"Plays", {0, 0, 3}}}, BreakEven(0.1), "Record");
  const auto mark = Elements(chart, "line", "break-even");
  ASSERT_EQ(mark.size(), 1u);
  const LinearScale x(0, 1, 200, 570);
  EXPECT_NEAR(Num(mark[0], "x1"), x(11.0 / 21), 0.05);  // 11 of 21 is exactly the break-even
  const auto won = Elements(chart, "rect", "won");
  ASSERT_EQ(won.size(), 1u);
  EXPECT_NEAR(Num(won[0], "x") + Num(won[0], "width"), Num(mark[0], "x1"), 0.1);
  // The record's rate is cut to a tenth as the screens show it; the
  // break-even is a figure of its own, rounded.
  EXPECT_NE(chart.find("11-10-2   52.3 %"), std::string::npos);
  EXPECT_NE(chart.find("0-0-3   no decided game"), std::string::npos);
  EXPECT_NE(chart.find("break-even 52.4 %"), std::string::npos);
}

TEST(WeeklyChart, ColumnsStackTheWeeksResults) {
  const std::string chart = WeeklyChart({{4, {3, 1, 1}, {0, 2, 0}, -220, ""}}, true, "Weeks");
  const auto won = Elements(chart, "rect", "won plays"), lost = Elements(chart, "rect", "lost plays"),
             tied = Elements(chart, "rect", "tied plays"), bets = Elements(chart, "rect", "lost bets");
  ASSERT_EQ(won.size(), 1u);
  ASSERT_EQ(lost.size(), 1u);
  ASSERT_EQ(tied.size(), 1u);
  ASSERT_EQ(bets.size(), 1u);
  EXPECT_TRUE(Elements(chart, "rect", "won bets").empty());  // no bet won: no empty block
  EXPECT_NEAR(Num(won[0], "height"), 3 * Num(lost[0], "height"), 0.2);
  EXPECT_NEAR(Num(lost[0], "y"), Num(won[0], "y") - Num(lost[0], "height"), 0.1);  // stacked on top
  EXPECT_NEAR(Num(bets[0], "height"), 2 * Num(lost[0], "height"), 0.2);
}

TEST(MarginScatter, OneDotPerGameOverTheExactLine) {
  const std::string chart = MarginScatter({"Points/Yard", {{7, 3}, {-3, -10}, {14, 17}}});
  EXPECT_EQ(Elements(chart, "circle", "scatter").size(), 3u);
  const auto diagonal = Elements(chart, "line", "diagonal");
  ASSERT_EQ(diagonal.size(), 1u);
  // The plot is square with equal axes, so the diagonal rises at 45 degrees.
  EXPECT_NEAR(Num(diagonal[0], "x2") - Num(diagonal[0], "x1"), Num(diagonal[0], "y1") - Num(diagonal[0], "y2"), 0.1);
  EXPECT_EQ(Elements(chart, "line", "zero").size(), 2u);
  EXPECT_NE(chart.find("mean absolute error 4.7 points over 3 games"), std::string::npos);
}

// Tick labels are thinned to every 2nd, 5th, 10th slot as slots narrow, so
// that neighbours never run into each other.
TEST(Charts, TickLabelsThinOutAsSlotsNarrow) {
  const struct {
    double slot;
    std::size_t chars;
    int stride;
  } cases[] = {{57, 4, 1}, {34, 4, 1}, {33, 4, 2}, {15.3, 4, 5}, {6, 4, 10}, {31, 2, 1}, {10, 2, 2}, {0.1, 4, 100}};
  for (const auto& c : cases) EXPECT_EQ(LabelStride(c.slot, c.chars), c.stride) << c.slot << " " << c.chars;
}

// Forty seasons: every fifth named under the axis, and only the best and
// the worst rate written by its dot.
TEST(SeasonRateChart, FortySeasonsNameEveryFifthAndTheExtremes) {
  std::vector<SeasonRow> seasons;
  for (int year = 1985; year <= 2024; ++year)
    seasons.push_back({std::to_string(year),
                       {70 + (year == 1990 ? 30 : 0) - (year == 2011 ? 25 : 0), 70, 2},
                       {},
                       {},
                       {},
                       0,
                       0,
                       0,
                       ""});
  const SeasonRow total{"All", {2805, 2705, 80}, {}, {}, {}, 0, 0, 0, ""};
  const std::string svg = SeasonRateChart(seasons, total, 0.524);
  for (const char* shown : {">1985<", ">1990<", ">2020<", ">All<", ">58.8 (1990)<", ">39.1 (2011)<", ">50.9<"})
    EXPECT_NE(svg.find(shown), std::string::npos) << shown;
  for (const char* hidden : {">1986<", ">2024<", ">50.0<"}) EXPECT_EQ(svg.find(hidden), std::string::npos) << hidden;
}

TEST(SeasonRateChart, CoinBandsWidenForFewerPlays) {
  const std::string chart = SeasonRateChart({Plays("1986", {60, 40, 1}), Plays("1987", {13, 12, 0})},
                                            Plays("All", {73, 52, 1}), BreakEven(0.1));
  const auto one = Elements(chart, "rect", "band1"), two = Elements(chart, "rect", "band2");
  ASSERT_EQ(one.size(), 3u);  // both seasons and the total
  ASSERT_EQ(two.size(), 3u);
  const auto coin = Elements(chart, "line", "coin");
  ASSERT_EQ(coin.size(), 1u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(Num(two[i], "height"), 2 * Num(one[i], "height"), 0.2);
    EXPECT_NEAR(Num(one[i], "y") + Num(one[i], "height") / 2, Num(coin[0], "y1"), 0.1);  // centred on 50 %
  }
  // 25 plays spread twice as wide as 100: sd 0.5 / sqrt(n).
  EXPECT_NEAR(Num(one[1], "height"), 2 * Num(one[0], "height"), 0.2);
  EXPECT_DOUBLE_EQ(CoinSpread(100), 0.05);
  EXPECT_EQ(Elements(chart, "line", "separator").size(), 1u);
  EXPECT_EQ(Elements(chart, "line", "break-even").size(), 1u);
}

TEST(SeasonRateChart, ASeasonWithoutPlaysIsNamedNotDrawn) {
  const std::string chart =
      SeasonRateChart({Plays("1985", {}), Plays("1986", {5, 5, 0})}, Plays("All", {5, 5, 0}), 0.5);
  EXPECT_EQ(Elements(chart, "circle", "dot").size(), 2u);  // 1986 and the total
  EXPECT_NE(chart.find(">no plays</text>"), std::string::npos);
  ExpectDrawable(chart);
}

// Forty seasons without a decided play (settings that never type the
// statistics): each season's note stays inside its own narrow slot instead
// of forty "no plays" written over one another.
TEST(SeasonRateChart, SeasonsWithoutPlaysInNarrowSlotsAreNotWrittenOverOneAnother) {
  for (const int count : {2, 10, 40}) {
    std::vector<SeasonRow> seasons;
    for (int s = 0; s < count; ++s) seasons.push_back(Plays(std::to_string(1985 + s), {}));
    const std::string chart = SeasonRateChart(seasons, Plays("All", {}), 0.524);
    // Each slot's note (no total: it has no decided play), centred in the slot; the slots'
    // names below the axis are the seasons' numbers and "All".
    std::vector<std::pair<double, std::string>> notes;
    const std::regex note("<text class=\"tick\" x=\"([0-9.]+)\" y=\"[0-9.]+\" text-anchor=\"middle\">([^<]*)</text>");
    for (std::sregex_iterator m(chart.begin(), chart.end(), note), end; m != end; ++m) {
      const std::string text = (*m)[2];
      if (text == "All" || text.find_first_not_of("0123456789") == std::string::npos) continue;
      notes.emplace_back(std::stod((*m)[1]), text);
    }
    ASSERT_EQ(notes.size(), static_cast<std::size_t>(count)) << count << " seasons";
    // About 7 pixels a character: two neighbours' halves fit between their centres.
    for (std::size_t i = 1; i < notes.size(); ++i) {
      const double room = notes[i].first - notes[i - 1].first;
      const double needed = 3.5 * static_cast<double>(notes[i].second.size() + notes[i - 1].second.size());
      EXPECT_GE(room, needed) << count << " seasons: '" << notes[i - 1].second << "' and '" << notes[i].second
                              << "' overlap";
    }
    ExpectDrawable(chart);
  }
}

}  // namespace
}  // namespace report
