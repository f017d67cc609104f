#include "engine/prediction.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Totals in record order: RYF, PYF, RYA, PYA, PTF, PTA.
const season::TeamStats kVisitor{1500, 2000, 1400, 2100, 250, 230};
const season::TeamStats kHome{1700, 2300, 1300, 1900, 300, 200};

PredictionInput WorkedExample() {
  PredictionInput in;
  in.visitor = kVisitor;
  in.home = kHome;
  in.WpVisitor = 10;
  in.WpHome = 10;
  in.Hfa = 3;
  in.HomeLine = -3;
  return in;
}

TEST(Prediction, WorkedExampleComesOutExactly) {
  const Prediction p = Predict(WorkedExample());
  ASSERT_FALSE(p.zero_guard);
  EXPECT_EQ(p.TYFV, 3500);
  EXPECT_EQ(p.TYAV, 3500);
  EXPECT_EQ(p.TYFH, 4000);
  EXPECT_EQ(p.TYAH, 3200);
  EXPECT_EQ(p.GamesDivisor, 20);
  EXPECT_EQ(p.YardsV, 335);
  EXPECT_EQ(p.PyScoreV, 24);  // INT(23.93 + .5)
  EXPECT_EQ(p.YardsH, 375);
  EXPECT_EQ(p.PyScoreH, 31);  // INT(28.125 + .5) + 3
  EXPECT_EQ(p.PyDiff, 7);
  EXPECT_EQ(p.UnderOver, 49);  // INT(983 / 20 + .5)
  // Held as singles: the single nearest the double quotient.
  EXPECT_EQ(p.RatioV, static_cast<float>((1500.0 / 1300 + 2000.0 / 1900 + 250.0 / 200) / 3));
  EXPECT_NEAR(p.RatioV, 1.152159, 1e-6);
  EXPECT_NEAR(p.RatioH, 1.204624, 1e-6);
  EXPECT_EQ(p.SaScoreV, 25);  // INT(22.5 x 1.152159) = INT(25.92)
  EXPECT_EQ(p.SaScoreH, 31);  // INT(26.5 x 1.204624) = INT(31.92)
  EXPECT_EQ(p.SaDiff, 6);
  EXPECT_EQ(p.play_code, 7);
}

TEST(Prediction, BothMethodsMustBeatTheLineStrictly) {
  // PyDiff 7 and SaDiff 6 against the visitor's line L = -HomeLine.
  const struct {
    float HomeLine;
    int play_code;
    // clang-format off
  } cases[] = {
      {-3, 7},    // 7 > 3 and 6 > 3: the visitor
      {-5.5f, 7},
      {-10, 4},   // 7 < 10 and 6 < 10: the home team
      {-7.5f, 4},
      {-6, 1},    // SaDiff equals L though PyDiff is above it
      {-7, 1},    // PyDiff equals L though SaDiff agrees it falls short
      {-6.5f, 1}, // one above, one below
      {3, 7},     // home team the underdog: L = -3
  };
  // clang-format on
  for (const auto& c : cases) {
    PredictionInput in = WorkedExample();
    in.HomeLine = c.HomeLine;
    EXPECT_EQ(Predict(in).play_code, c.play_code) << "HomeLine " << c.HomeLine;
  }
}

TEST(Prediction, PickEmGoesBySignOfBothDifferentials) {
  PredictionInput in = WorkedExample();
  in.HomeLine = 0;
  EXPECT_EQ(Predict(in).play_code, 7);  // +7 and +6

  // The stronger team visiting: -4 and -6.
  std::swap(in.visitor, in.home);
  in.Hfa = 0;
  Prediction p = Predict(in);
  EXPECT_EQ(p.PyDiff, -4);
  EXPECT_EQ(p.SaDiff, -6);
  EXPECT_EQ(p.play_code, 4);

  // A home-field advantage of 5 turns only the Points/Yard margin: +1, -6.
  in.Hfa = 5;
  p = Predict(in);
  EXPECT_EQ(p.PyDiff, 1);
  EXPECT_EQ(p.play_code, 1);
}

TEST(Prediction, HfaMovesPointsPerYardAndTotalButNotSumAverages) {
  PredictionInput in = WorkedExample();
  in.Hfa = 0;
  const Prediction without = Predict(in);
  in.Hfa = 10;
  const Prediction with = Predict(in);
  EXPECT_EQ(without.PyScoreH, 28);
  EXPECT_EQ(with.PyScoreH, 38);
  EXPECT_EQ(with.PyDiff - without.PyDiff, 10);
  EXPECT_EQ(without.UnderOver, 49);  // INT(980 / 20 + .5)
  EXPECT_EQ(with.UnderOver, 50);     // INT(990 / 20 + .5)
  EXPECT_EQ(with.SaScoreH, without.SaScoreH);
  EXPECT_EQ(with.SaDiff, without.SaDiff);
}

TEST(Prediction, SumAveragesScoresAreFloors) {
  // RatioV = (.2797 + .2797 + 1) / 3 = .5198 and (100 + 100) / 4 = 50, so
  // the product is 25.99: rounding would give 26.
  PredictionInput in = WorkedExample();
  in.visitor = {2797, 2797, 1400, 2100, 100, 230};
  in.home = {1700, 2300, 10000, 10000, 300, 100};
  in.WpVisitor = 2;
  in.WpHome = 2;
  const Prediction p = Predict(in);
  EXPECT_NEAR(p.RatioV, 0.5198, 1e-6);
  EXPECT_EQ(p.SaScoreV, 25);
}

TEST(Prediction, AnyGuardedTotalAtZeroStopsEverything) {
  const struct {
    const char* name;
    void (*zero)(PredictionInput&);
  } cases[] = {
      {"TYF(V)", [](PredictionInput& in) { in.visitor.RYF = in.visitor.PYF = 0; }},
      {"TYF(H)", [](PredictionInput& in) { in.home.RYF = in.home.PYF = 0; }},
      {"RYA(V)", [](PredictionInput& in) { in.visitor.RYA = 0; }},
      {"PYA(V)", [](PredictionInput& in) { in.visitor.PYA = 0; }},
      {"RYA(H)", [](PredictionInput& in) { in.home.RYA = 0; }},
      {"PYA(H)", [](PredictionInput& in) { in.home.PYA = 0; }},
      {"PTA(V)", [](PredictionInput& in) { in.visitor.PTA = 0; }},
      {"PTA(H)", [](PredictionInput& in) { in.home.PTA = 0; }},
  };
  for (const auto& c : cases) {
    PredictionInput in = WorkedExample();
    c.zero(in);
    const Prediction p = Predict(in);
    EXPECT_TRUE(p.zero_guard) << c.name;
    EXPECT_EQ(p.YardsV, 0) << c.name;
    EXPECT_EQ(p.SaScoreH, 0) << c.name;
    EXPECT_EQ(p.play_code, 1) << c.name;
  }
}

TEST(Prediction, UnguardedZerosAreComputed) {
  // One of the two yard totals alone, or a team's own points, may be 0.
  PredictionInput in = WorkedExample();
  in.visitor.RYF = 0;
  in.home.PTF = 0;
  const Prediction p = Predict(in);
  EXPECT_FALSE(p.zero_guard);
  EXPECT_EQ(p.TYFV, 2000);
  EXPECT_EQ(p.PyScoreH, 3);  // no points of its own, only the advantage
}

TEST(Prediction, PreviousSeasonAddsTotalsAndThirtyGames) {
  const season::TeamStats previous_v{1000, 3000, 1500, 2500, 300, 320};
  const season::TeamStats previous_h{1800, 2200, 1200, 2600, 280, 310};
  const season::TeamStats sum = AddTotals(kVisitor, previous_v);
  EXPECT_EQ(sum.RYF, 2500);
  EXPECT_EQ(sum.PYF, 5000);
  EXPECT_EQ(sum.RYA, 2900);
  EXPECT_EQ(sum.PYA, 4600);
  EXPECT_EQ(sum.PTF, 550);
  EXPECT_EQ(sum.PTA, 550);

  PredictionInput in = WorkedExample();
  in.visitor = sum;
  in.home = AddTotals(kHome, previous_h);
  in.PreviousGames = 30;
  const Prediction p = Predict(in);
  EXPECT_EQ(p.GamesDivisor, 50);
  // (7500 + 7000) / 50 = 290 yards at 550 / 7500 points a yard.
  EXPECT_EQ(p.YardsV, 290);
  EXPECT_EQ(p.PyScoreV, 21);  // INT(21.27 + .5)
  // INT((550 + 550 + 580 + 510 + 3) / 50 + .5) = INT(43.86 + .5)
  EXPECT_EQ(p.UnderOver, 44);
}

}  // namespace
}  // namespace engine
