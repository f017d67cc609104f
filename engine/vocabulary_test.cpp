/*
 * Tests the small shared rules the engine builds on: side and outcome texts, who covers,
 * half-point lines, team lookup, won-lost records and the statistics' names. Most tests walk a
 * table of inputs and expected answers. The half-point check is also compared with a second rule,
 * written here on the displayed text, over more than 120,000 values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/cover.h"
#include "engine/half_point.h"
#include "engine/record.h"
#include "engine/side.h"
#include "engine/stat_names.h"
#include "engine/teams.h"
#include "services/number_text.h"

namespace engine {
namespace {

TEST(Vocabulary, SidesAndOutcomesReadBackFromTheirText) {
  for (Side s : {Side::kNone, Side::kHome, Side::kVisitor}) EXPECT_EQ(SideOfText(SideText(s)), s);
  for (Outcome o : {Outcome::kNone, Outcome::kWon, Outcome::kLost, Outcome::kTied})
    EXPECT_EQ(OutcomeOfText(OutcomeText(o)), o);
  EXPECT_STREQ(SideText(Side::kVisitor), "visitor");
  EXPECT_STREQ(OutcomeText(Outcome::kTied), "tied");
  // Side texts must match exactly, unlike team keys, which ignore case.
  EXPECT_EQ(SideOfText("Home"), std::nullopt);
  EXPECT_EQ(Other(Side::kHome), Side::kVisitor);
  EXPECT_EQ(Other(Side::kNone), Side::kNone);
}

TEST(Vocabulary, TheCoverRuleDecidesBySideScoreAndLine) {
  // The sign of home + line - visitor decides. 24 - 3.5 - 20 is 0.5, so the home side wins; with
  // the visitor at 21 it is -0.5 and the same side loses. 10 + 7 - 13 is 4, so the visitor side
  // loses, while no side gives no outcome whatever the margin.
  struct Row {
    Side side;
    int home, visitor;
    double line;
    Outcome outcome;
  } rows[] = {
      {Side::kHome, 24, 20, -3.5, Outcome::kWon},    {Side::kHome, 24, 21, -3.5, Outcome::kLost},
      {Side::kVisitor, 24, 21, -3.5, Outcome::kWon}, {Side::kHome, 24, 21, -3, Outcome::kTied},
      {Side::kVisitor, 24, 21, -3, Outcome::kTied},  {Side::kVisitor, 10, 13, 7, Outcome::kLost},
      {Side::kNone, 10, 13, 7, Outcome::kNone},      {Side::kHome, 0, 0, 0, Outcome::kTied},
  };
  for (const Row& r : rows)
    EXPECT_EQ(Against(r.side, r.home, r.visitor, r.line), r.outcome) << r.home << "-" << r.visitor << " " << r.line;
}

TEST(IsHalfPointLine, TakesWholeAndHalfPointsOnly) {
  struct Case {
    float line;
    bool taken;
  };
  // 3.25, 1.05 and 1.75 end in 5 but not in ".5", so a check of the last digit alone would fail
  // here.
  const Case cases[] = {{0, true},
                        {3, true},
                        {-7, true},
                        {3.5f, true},
                        {-0.5f, true},
                        {0.5f, true},
                        {3.25f, false},
                        {1.05f, false},
                        {-2.75f, false},
                        {0.1f, false},
                        {10.5f, true},
                        // judged by the text the screens show: seven significant digits
                        {3.0000001f, true},
                        {-10.5f, true},
                        {1.75f, false}};
  for (const Case& c : cases) EXPECT_EQ(IsHalfPointLine(c.line), c.taken) << c.line;
}

// The rule as the screens state it: the line's shown text has no point or
// ends in ".5". The check must agree with it for every value, not only
// the lines a season holds.
bool ShownAsWholeOrHalf(float line) {
  const std::string text = services::NumberText(line);
  // A text without a point passes whatever else it holds, so the answer for NaN and infinity rests
  // on how NumberText writes them.
  if (text.find('.') == std::string::npos) return true;
  return text.size() >= 2 && text.compare(text.size() - 2, 2, ".5") == 0;
}

TEST(IsHalfPointLine, AgreesWithTheShownTextOverManyValues) {
  // Edges the sweeps below could miss. 0.49999997 and 0.50000006 are the floats on either side of
  // 0.5. Above 8388608 a float has no room for a half, so 9999999.5f is already 10000000 when the
  // check sees it.
  std::vector<float> values = {std::numeric_limits<float>::quiet_NaN(),
                               std::numeric_limits<float>::infinity(),
                               -std::numeric_limits<float>::infinity(),
                               -0.0f,
                               std::numeric_limits<float>::min(),
                               std::numeric_limits<float>::denorm_min(),
                               std::numeric_limits<float>::max(),
                               0.05f,
                               0.49999997f,
                               0.50000006f,
                               999999.5f,
                               1000000.5f,
                               9999999.5f,
                               9999999.0f,
                               1e7f,
                               1.5e7f,
                               12345678.0f,
                               1e8f,
                               2.5e-5f,
                               5e-8f};
  // Every tenth, hundredth and quarter of a point over the lines a game can
  // carry, and beyond.
  for (int i = -20000; i <= 20000; ++i) {
    // The cast comes before the division to keep the fraction. Tenths reach 2000 either way,
    // hundredths 200 and quarters 5000.
    values.push_back(static_cast<float>(i) / 10);
    values.push_back(static_cast<float>(i) / 100);
    values.push_back(static_cast<float>(i) / 4);
  }
  // Neighbours of whole and half numbers, where seven digits round to them.
  for (float base : {0.5f, 1.0f, 3.5f, 14.0f, 99.5f, 123456.5f, 1234567.0f, 5e6f, 1.25e7f}) {
    // Each base gets 40 steps toward zero and 40 away from it, in both signs. Near 123456.5 floats
    // lie 0.0078125 apart, so several neighbours share the same seven digits and must get the same
    // answer as the base.
    float below = base, above = base;
    for (int step = 0; step < 40; ++step) {
      below = std::nextafter(below, 0.0f);
      above = std::nextafter(above, 1e30f);
      for (float v : {below, above, -below, -above}) values.push_back(v);
    }
  }
  // Magnitudes from tiny to huge, each mantissa pattern a few times.
  for (int e = -40; e <= 38; ++e)
    for (float m : {1.0f, 1.5f, 2.5f, 5.0f, 1.0000001f, 9.9999995f, 3.3333333f})
      values.push_back(m * std::pow(10.0f, static_cast<float>(e)));
  // Counts the accepted lines, so that the test cannot pass on values that all get the same
  // answer.
  int taken = 0;
  for (float v : values) {
    EXPECT_EQ(IsHalfPointLine(v), ShownAsWholeOrHalf(v)) << services::NumberText(v);
    taken += IsHalfPointLine(v) ? 1 : 0;
  }
  // Both answers occur many times over.
  EXPECT_GT(taken, 1000);
  EXPECT_GT(static_cast<int>(values.size()) - taken, 1000);
}

TEST(Vocabulary, ATeamIsFoundByItsKeyInAnyCaseAndNothingElse) {
  const League& program = ProgramLeague();
  for (const Team& team : program.teams()) {
    std::string lower = team.key, mixed = team.key;
    for (std::size_t i = 0; i < lower.size(); ++i) {
      lower[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(lower[i])));
      // Lower-cases the odd positions only: "BUCS" becomes "BuCs".
      if (i % 2) mixed[i] = lower[i];
    }
    for (const std::string& key : {team.key, lower, mixed}) EXPECT_EQ(program.NumberOf(key), team.number) << key;
    // Near misses must find no team. For "BUCS" these are "BUCS ", " BUCS", "UCS", "BUCSS" and
    // "BUC", which rules out trimming and prefix matching.
    for (const std::string& near : {team.key + " ", " " + team.key, team.key.substr(1), team.key + "S",
                                    team.key.substr(0, team.key.size() - 1)}) {
      if (near != team.key) {
        EXPECT_EQ(program.NumberOf(near), 0) << near;
      }
    }
  }
  EXPECT_EQ(program.NumberOf(""), 0);
  // The explicit length of 5 takes the zero byte into the view; a plain literal would stop before
  // it and find the team.
  EXPECT_EQ(program.NumberOf(std::string_view("BUCS\0", 5)), 0);
}

TEST(Vocabulary, ARecordsRateLeavesTiesOutAndIsCutToATenth) {
  // 2-1 is 66.66 percent, cut to 66.6 where rounding would give 66.7; 3-4 is 42.857, cut to 42.8.
  // Three ties alone leave no decided game to divide by, so there is no rate, whereas 0-9 has one
  // of zero.
  struct Row {
    Record record;
    const char* text;
    const char* rate;  ///< null: no rate
    // clang-format off
  } rows[] = {
      {{7, 5, 1}, "7-5-1", "58.3 %"},  {{2, 1, 0}, "2-1-0", "66.6 %"}, {{3, 4, 2}, "3-4-2", "42.8 %"},
      {{0, 0, 3}, "0-0-3", nullptr},    {{10, 0, 0}, "10-0-0", "100.0 %"}, {{0, 9, 0}, "0-9-0", "0.0 %"},
  };
  // clang-format on
  for (const Row& r : rows) {
    EXPECT_EQ(RecordText(r.record), r.text);
    const auto rate = CutRateText(r.record);
    if (r.rate)
      EXPECT_EQ(rate, std::optional<std::string>(r.rate)) << r.text;
    else
      EXPECT_EQ(rate, std::nullopt) << r.text;
  }
  Record sum{1, 2, 3};
  sum += {4, 5, 6};
  sum.Add(Outcome::kWon);
  sum.Add(Outcome::kNone);
  // 1-2-3 plus 4-5-6 is 5-7-9; the win makes it 6-7-9 and kNone adds nothing. The total of 22
  // includes the ties, but the rate divides by the 13 decided games.
  EXPECT_EQ(sum, (Record{6, 7, 9}));
  EXPECT_EQ(sum.Total(), 22);
  EXPECT_DOUBLE_EQ(*sum.Rate(), 6.0 / 13);
  EXPECT_EQ(Record{}.Rate(), std::nullopt);
}

TEST(Vocabulary, TeamKeysNameTheTeamsOfAnyLeagueInAnyCase) {
  const League& program = ProgramLeague();
  EXPECT_EQ(program.size(), 28);
  EXPECT_EQ(TeamKey(1), "49ERS");
  EXPECT_EQ(TeamKey(20), "BUCS");
  // 0 and 29 are the numbers just outside the league on either side.
  EXPECT_EQ(TeamKey(0), "");
  EXPECT_EQ(TeamKey(29), "");
  EXPECT_EQ(program.NumberOf("Bucs"), 20);
  EXPECT_EQ(program.NumberOf("49ers"), 1);
  EXPECT_EQ(program.NumberOf("BUCS "), 0);
  EXPECT_EQ(program.KeyList().substr(0, 13), "49ERS, BEARS,");

  // A league with a gap (a franchise that missed the season) and more teams.
  const League league({{32, "TEXANS", "Houston Texans", "htx"},
                       {1, "49ERS", "San Francisco 49ers", "sfo"},
                       {30, "JAGUARS", "Jacksonville Jaguars", "jax"}});
  // Three teams, yet the highest number is 32: a table indexed by number is sized by this, not by
  // size(), and 31 stays a hole that Find answers with null.
  EXPECT_EQ(league.MaxNumber(), 32);
  EXPECT_EQ(league.Find(31), nullptr);
  EXPECT_EQ(league.Find(30)->name, "Jacksonville Jaguars");
  EXPECT_EQ(league.NumberOf("texans"), 32);
  // The teams were given as 32, 1, 30; the list comes out in number order.
  EXPECT_EQ(league.KeyList(), "49ERS, JAGUARS, TEXANS");
}

TEST(Vocabulary, TheSixStatisticsAreNamedInTheRecordsOrder) {
  // Each field holds its place in the record, so a stat bound to the wrong member changes the
  // digits built below.
  season::TeamStats s{1, 2, 3, 4, 5, 6};
  std::string names;
  float order = 0;
  for (const StatName& stat : kStatNames) {
    names += std::string(stat.name) + " ";
    // Appends one digit per stat: 1, 12, 123 and so on. Swapping the first two entries would end
    // in 213456. A float holds whole numbers this small exactly, so comparing for equality is
    // sound.
    order = order * 10 + s.*stat.value;
  }
  EXPECT_EQ(names, "rushing_for passing_for rushing_against passing_against points_for points_against ");
  EXPECT_EQ(order, 123456);
}

}  // namespace
}  // namespace engine
