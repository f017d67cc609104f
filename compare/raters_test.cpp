#include "compare/raters.h"

#include <gtest/gtest.h>

#include "compare/comparison.h"

namespace compare {
namespace {

LeagueGame Game(int week, int date, int visitor, int home, int visitor_score, int home_score, bool neutral = false) {
  return {week, date, visitor, home, visitor_score, home_score, neutral, -3.0f};
}

// Day 1: team 2 beats team 1 at home by 10; teams 3 and 4 tie. Day 2 (listed
// first: the rater goes by the day, not the list): team 2 beats team 1 by 3
// as the visitor at a neutral site. Day 3: team 1 at team 2.
TEST(Elo, MovesByTheMarginFactorNotAtATieAndWithoutHomePointsAtANeutralSite) {
  const std::vector<LeagueSeason> league{{1985,
                                          {Game(2, 19850915, 2, 1, 20, 17, true), Game(1, 19850908, 1, 2, 14, 24),
                                           Game(1, 19850908, 3, 4, 17, 17), Game(3, 19850922, 1, 2, 0, 0)}},
                                         {1986, {Game(1, 19860907, 1, 2, 0, 0), Game(1, 19860907, 5, 1, 0, 0)}}};
  const Predictions p = EloPredictions(league);
  // Day 1, everyone at 1505: (1505 + 65 - 1505) / 25 = 2.6 in both games.
  EXPECT_DOUBLE_EQ(p[0][1], 2.6);
  EXPECT_DOUBLE_EQ(p[0][2], 2.6);
  // Game 1: E = 1 / (1 + 10^(-65/400)) = 0.592466; M = ln 11 x 2.2 / (0.065 +
  // 2.2) = 2.329082; the move 20 x M x (1 - E) = 18.98359: team 2 1523.98359,
  // team 1 1486.01641. The tie moves nothing (M = 0).
  // Day 2 at the neutral site: (1486.01641 - 1523.98359) / 25 = -1.518687.
  EXPECT_NEAR(p[0][0], -1.518687, 1e-6);
  // Its move: E = 1 / (1 + 10^(37.96717/400)) = 0.445577; the winner is the
  // visitor, D = +37.96717, M = ln 4 x 2.2 / (0.03796717 + 2.2) = 1.362776;
  // 20 x M x (0 - E) = -12.14444: team 1 1473.87197, team 2 1536.12803.
  // Day 3: (1536.12803 + 65 - 1473.87197) / 25 = 5.090242.
  EXPECT_NEAR(p[0][3], 5.090242, 1e-6);
  // A new season: a third of the way back to 1505 (team 1 1484.24798, team
  // 2 1525.75202), and team 5, new, at 1505.
  EXPECT_NEAR(p[1][0], (1525.752018 + 65 - 1484.247982) / 25, 1e-6);
  EXPECT_NEAR(p[1][1], (1484.247982 + 65 - 1505) / 25, 1e-6);
}

TEST(Elo, ATeamThatMissedASeasonStartsAgain) {
  // Team 1 gains in 1985, sits out 1986 and returns in 1987 at 1505.
  const std::vector<LeagueSeason> league{{1985, {Game(1, 19850908, 2, 1, 0, 30)}},
                                         {1986, {Game(1, 19860907, 2, 3, 0, 0)}},
                                         {1987, {Game(1, 19870913, 4, 1, 0, 0)}}};
  EXPECT_DOUBLE_EQ(EloPredictions(league)[2][0], 2.6);
}

TEST(LeastSquares, FitsFourTeamsAndAHomeEdge) {
  // Week 1: 2 beats 1 by 10 at home, 4 beats 3 by 4 at home. The fit
  // minimises (10 - (r2 - r1 + h))^2 + (4 - (r4 - r3 + h))^2 + 4 sum r^2. By
  // symmetry r2 = -r1 = a, r4 = -r3 = b; d/dh gives h = 7 - a - b, d/da
  // a = (10 - 2a - h) / 4, d/db b = (4 - 2b - h) / 4, so b = -a, h = 7 and
  // a = (3 - 2a) / 4 = 0.5.
  const std::vector<LeagueSeason> league{
      {1985,
       {Game(1, 19850908, 1, 2, 14, 24), Game(1, 19850908, 3, 4, 20, 24), Game(2, 19850915, 3, 1, 0, 0),
        Game(2, 19850915, 4, 2, 0, 0, true), Game(2, 19850915, 5, 1, 0, 0)}}};
  const Predictions p = LeastSquaresPredictions(league);
  EXPECT_DOUBLE_EQ(p[0][0], 0);                // nobody has played: every rating 0, no edge
  EXPECT_NEAR(p[0][2], -0.5 - 0.5 + 7, 1e-9);  // 3 at 1
  EXPECT_NEAR(p[0][3], 0.5 + 0.5, 1e-9);       // 4 at 2, neutral: no edge
  EXPECT_NEAR(p[0][4], -0.5 - 0 + 7, 1e-9);    // 5 has no game: 0
}

TEST(LeastSquares, WeighsTheSeasonBeforeAQuarterAndCapsItsMargins) {
  // 1985: 2 beats 1 by 40 at a neutral site: capped at 28, weight 1/4. The
  // fit minimises (28 - 2a)^2 / 4 + 8 a^2 (r2 = -r1 = a): 18 a = 28. No game
  // away from a neutral site: no home edge.
  const std::vector<LeagueSeason> league{{1985, {Game(1, 19850908, 1, 2, 0, 40, true)}},
                                         {1986, {Game(1, 19860907, 1, 2, 0, 0)}}};
  EXPECT_NEAR(LeastSquaresPredictions(league)[1][0], 2 * 28.0 / 18, 1e-9);
}

TEST(Calibration, CoverProbabilityIsPhiOfTheEdgeOverSigma) {
  struct Case {
    double predicted, home_line, sigma, chance;
  } cases[] = {
      {3, -3, 13.5, 0.5},            // on the line: even
      {7, -3, 13.5, 0.616498},       // Phi(4 / 13.5) = Phi(0.2963)
      {-1, -3, 13.5, 1 - 0.616498},  // Phi(-4 / 13.5)
      {0, 0, 10, 0.5},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(CoverProbability(c.predicted, c.home_line, c.sigma), c.chance, 1e-6) << c.predicted;
}

}  // namespace
}  // namespace compare
