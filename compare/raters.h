// Two of today's common team ratings, fixed here and never tuned, each
// predicting every game's home margin from earlier games only. They run over
// consecutive seasons from the first one given, which is their warm-up.
//
// Elo with the margin of victory: every franchise starts at 1505, as does a
// team that did not play the season before; between seasons each rating
// moves a third of the way back to 1505. The home team gets 65 points (none
// at a neutral site); the predicted home margin is (home + 65 - visitor) / 25.
// After a game both ratings move by +-K M (S - E), with K = 20,
// E = 1 / (1 + 10^(-(home + 65 - visitor) / 400)), S = 1, 0.5, 0 for a home
// win, tie, loss, and M = ln(|margin| + 1) x 2.2 / (0.001 D + 2.2), D the
// winner's rating minus the loser's, each with its home points (a tie moves
// nothing). The games of one day move nobody before all of that day's games
// are predicted.
//
// Least squares: before each week's first game, ratings r and a home edge h
// minimise sum w (m - (r_home - r_visitor + h [not neutral]))^2 + 4 sum r^2
// over this season's earlier weeks (w = 1) and every game of the season
// before, play-offs included (w = 1/4), each margin m capped at +-28. The
// predicted home margin is r_home - r_visitor + h (no h at a neutral site);
// a team with no games yet rates 0.
#pragma once

#include <vector>

#include "compare/league.h"

namespace compare {

namespace elo {
constexpr double kStart = 1505;
constexpr double kHome = 65;
constexpr double kK = 20;
constexpr double kPointsPerMargin = 25;
constexpr double kKeep = 2.0 / 3;  ///< of a rating's distance from kStart, kept into the next season

/// E, the home team's expected score, for a rating difference `diff`
/// (home with its home points, minus visitor).
double Expected(double diff);
/// M for a game won by `margin` points (0: a tie) whose winner's rating,
/// with its home points, exceeds the loser's by `winner_diff`.
double MarginFactor(int margin, double winner_diff);
}  // namespace elo

namespace least_squares {
constexpr double kPrevious = 0.25;  ///< weight of a game of the season before
constexpr double kRidge = 4;
constexpr int kCap = 28;
}  // namespace least_squares

Predictions EloPredictions(const std::vector<LeagueSeason>& seasons);
Predictions LeastSquaresPredictions(const std::vector<LeagueSeason>& seasons);

}  // namespace compare
