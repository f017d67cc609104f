#include "compare/selection.h"

#include <gtest/gtest.h>

namespace compare {
namespace {

// A fixture sweep: every setting without a play but those given.
struct Entry {
  MethodSetting setting;
  int won, lost;
};
Grid Sweep(const std::vector<Entry>& entries) {
  Grid g(kGridSize);
  for (const Entry& e : entries) g[static_cast<std::size_t>(GridIndex(e.setting))] = {e.won, e.lost, 3};
  return g;
}

TEST(Selection, GridOrderIsTheTiesOrder) {
  EXPECT_EQ(kGridSize, 378);
  EXPECT_EQ(GridIndex({0, 0, 1}), 0);
  EXPECT_EQ(GridIndex({6, 8, 6}), 377);
  for (int i = 0; i < kGridSize; ++i) EXPECT_EQ(GridIndex(GridSetting(i)), i);
  EXPECT_EQ(GridSetting(GridIndex({2, 7, 4})), (MethodSetting{2, 7, 4}));
}

TEST(Selection, TheHighestRateWithFiveHundredDecidedPlaysAndItsTies) {
  struct Case {
    const char* what;
    std::vector<Entry> sweep;
    std::optional<Choice> chosen;
    // clang-format off
  } cases[] = {
      {"a higher rate on 499 plays does not count",
       {{{0, 0, 1}, 299, 200}, {{3, 3, 3}, 276, 250}},
       Choice{{3, 3, 3}, false}},
      {"the opposite of a losing setting",
       {{{1, 1, 1}, 240, 270}, {{2, 2, 2}, 260, 250}},
       Choice{{1, 1, 1}, true}},
      {"equal rates: the lower HFA, though the other is the program's side",
       {{{2, 0, 1}, 300, 250}, {{1, 8, 6}, 250, 300}},
       Choice{{1, 8, 6}, true}},
      {"equal rates and HFA: the lower previous-through",
       {{{4, 5, 1}, 600, 500}, {{4, 2, 6}, 300, 250}},
       Choice{{4, 2, 6}, false}},
      {"equal rates, HFA and previous-through: the lower stats-from",
       {{{4, 2, 5}, 300, 250}, {{4, 2, 3}, 300, 250}},
       Choice{{4, 2, 3}, false}},
      {"a setting even both ways: the program's side",
       {{{5, 5, 5}, 275, 275}},
       Choice{{5, 5, 5}, false}},
      {"nobody has 500 decided plays", {{{0, 0, 1}, 250, 249}}, std::nullopt},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(Choose(Sweep(c.sweep)), c.chosen) << c.what;
}

TEST(Selection, StandingAmongAllCandidates) {
  // Three settings with plays: six candidates with rates 0.6, 0.4 (one
  // setting), 0.5, 0.5, 0.3, 0.7.
  const Grid g = Sweep({{{0, 0, 1}, 6, 4}, {{0, 0, 2}, 5, 5}, {{0, 0, 3}, 3, 7}});
  const Standing s = StandingOf(g, Choice{{0, 0, 1}, false});
  EXPECT_EQ(s.count, 6);
  EXPECT_DOUBLE_EQ(s.lowest, 0.3);
  EXPECT_DOUBLE_EQ(s.median, 0.5);
  EXPECT_DOUBLE_EQ(s.highest, 0.7);
  EXPECT_EQ(s.rank, 2);                                       // only 0.7 is higher
  EXPECT_EQ(StandingOf(g, Choice{{0, 0, 2}, true}).rank, 3);  // 0.7 and 0.6 above; the other 0.5 ties
}

TEST(WalkForward, EachTestSeasonPlaysTheChoiceOfEverySeasonBeforeIt) {
  const MethodSetting x{0, 0, 1}, y{1, 0, 1};
  const std::vector<Grid> seasons{
      Sweep({{x, 300, 250}, {y, 280, 240}}),  // train
      Sweep({{x, 200, 250}, {y, 270, 230}}),  // train
      Sweep({{x, 210, 100}, {y, 100, 200}}),  // test: chosen on the two before: x 500-500, y 550-470
      Sweep({{x, 50, 60}, {y, 70, 10}}),      // test: on the three: x 710-600 (54.2 %), y's opposite 670-650
  };
  const std::vector<WalkSeason> walk = WalkForward(seasons, 0, {2, 3});
  ASSERT_EQ(walk.size(), 2u);
  EXPECT_EQ(walk[0].chosen, (Choice{y, false}));
  EXPECT_EQ(walk[0].record.won, 100);
  EXPECT_EQ(walk[0].record.lost, 200);
  EXPECT_EQ(walk[1].chosen, (Choice{x, false}));
  EXPECT_EQ(walk[1].record.won, 50);
  EXPECT_EQ(walk[1].record.lost, 60);
  EXPECT_EQ(walk[1].record.tied, 3);
  // The first train season has nothing before it to choose on.
  EXPECT_FALSE(WalkForward(seasons, 0, {0}).front().chosen);
}

}  // namespace
}  // namespace compare
