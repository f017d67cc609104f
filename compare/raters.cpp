/*
 * Predicts home margins with two raters that walk the seasons in the order given and return one
 * list for each season, with each prediction at its game's place in the season's list. Both work
 * in batches, a day for Elo and a week for least squares: the whole batch is predicted before any
 * of its results count. Elo carries one table of ratings through the whole run, while least
 * squares starts a new Fit each season from the season before. Both use franchise numbers directly
 * as indices, so these must not be negative.
 */
#include "compare/raters.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <numeric>
#include <set>
#include <utility>

namespace compare {

namespace elo {

// Even teams give 0.5; a lead of 400 points gives 1 / (1 + 0.1) = 0.909.
double Expected(double diff) { return 1 / (1 + std::pow(10.0, -diff / 400)); }

// An upset counts for more than a favourite's win. For a margin of 10 the factor is 2.329 when the
// winner was 65 points ahead and 2.471 when it was 65 behind. winner_diff must stay above -2200,
// where the divisor reaches zero.
double MarginFactor(int margin, double winner_diff) {
  if (margin == 0) return 0;
  return std::log(std::abs(margin) + 1.0) * 2.2 / (0.001 * winner_diff + 2.2);
}

}  // namespace elo

namespace {

// Callers add 1 to this for their table sizes, so that the largest number is itself a valid index.
// Without games it is 0.
int Largest(const std::vector<LeagueSeason>& seasons) {
  int most = 0;
  for (const LeagueSeason& s : seasons)
    for (const LeagueGame& g : s.games) most = std::max({most, g.visitor, g.home});
  return most;
}

// A set, so that a team with many games gets its between-season step once.
std::set<int> Teams(const LeagueSeason& s) {
  std::set<int> teams;
  for (const LeagueGame& g : s.games) teams.insert({g.visitor, g.home});
  return teams;
}

}  // namespace

Predictions EloPredictions(const std::vector<LeagueSeason>& seasons) {
  std::vector<double> rating(static_cast<std::size_t>(Largest(seasons)) + 1, elo::kStart);
  Predictions out;
  std::set<int> before;  // the teams of the season before
  for (const LeagueSeason& season : seasons) {
    const std::set<int> teams = Teams(season);
    for (const int t : teams) {
      double& r = rating[static_cast<std::size_t>(t)];
      // A rating of 1536.128 becomes 1505 + 31.128 x 2/3 = 1525.752. In the first season before is
      // empty, so everyone starts at kStart.
      r = before.count(t) ? elo::kStart + (r - elo::kStart) * elo::kKeep : elo::kStart;
    }
    before = teams;

    // The reference is used only within this round of the loop; the next emplace_back may move the
    // lists.
    std::vector<double>& predicted = out.emplace_back(season.games.size());
    std::vector<std::size_t> order(season.games.size());
    std::iota(order.begin(), order.end(), 0);
    // Indices are sorted, not games, so a prediction can be stored at its game's listed place.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return season.games[a].date < season.games[b].date; });
    std::vector<double> change(rating.size(), 0);
    for (std::size_t first = 0; first < order.size();) {
      std::size_t last = first;
      const int day = season.games[order[first]].date;
      while (last < order.size() && season.games[order[last]].date == day) ++last;
      for (std::size_t i = first; i < last; ++i) {
        const LeagueGame& g = season.games[order[i]];
        const double diff = rating[static_cast<std::size_t>(g.home)] + (g.neutral_site ? 0 : elo::kHome) -
                            rating[static_cast<std::size_t>(g.visitor)];
        predicted[order[i]] = diff / elo::kPointsPerMargin;
        const int margin = g.Margin();
        const double score = margin > 0 ? 1 : margin < 0 ? 0 : 0.5;
        // After a visitor's win the winner's lead is -diff, and score - Expected is negative, so
        // the same move lowers the home team and raises the visitor. The two changes cancel,
        // leaving the sum of ratings unchanged.
        const double move =
            elo::kK * elo::MarginFactor(margin, margin >= 0 ? diff : -diff) * (score - elo::Expected(diff));
        change[static_cast<std::size_t>(g.home)] += move;
        change[static_cast<std::size_t>(g.visitor)] -= move;
      }
      // Applies the day's changes and clears them for the next day.
      for (std::size_t t = 0; t < rating.size(); ++t) rating[t] += std::exchange(change[t], 0);
      first = last;
    }
  }
  return out;
}

namespace {

// The normal equations of the weighted, penalised fit: unknowns 0..n-1 the
// ratings by franchise number, n the home edge.
class Fit {
 public:
  explicit Fit(std::size_t teams) : n_(teams), a_((teams + 1) * (teams + 1), 0), b_(teams + 1, 0) {}

  void Add(const LeagueGame& g, double weight) {
    // A 40-point win counts as 28.
    const double m = std::clamp(g.Margin(), -least_squares::kCap, least_squares::kCap);
    const std::size_t h = static_cast<std::size_t>(g.home), v = static_cast<std::size_t>(g.visitor);
    // The game's row of the design: +1 home, -1 visitor, 1 home edge.
    std::size_t cols[3] = {h, v, n_};
    double vals[3] = {1, -1, 1};
    // At a neutral site the third column, the home edge, is left out.
    const int count = g.neutral_site ? 2 : 3;
    for (int i = 0; i < count; ++i) {
      b_[cols[i]] += weight * vals[i] * m;
      for (int j = 0; j < count; ++j) A(cols[i], cols[j]) += weight * vals[i] * vals[j];
    }
  }

  /// The ratings (by franchise number) and, last, the home edge.
  std::vector<double> Solve() const {
    // Works on copies, so games can still be added afterwards and the ridge term is not piled up
    // by repeated calls.
    const std::size_t size = n_ + 1;
    std::vector<double> m = a_, x = b_;
    // The ridge gives a team without games a pivot of 4 instead of 0, and so a rating of 0. The
    // home edge is not penalised.
    for (std::size_t i = 0; i < n_; ++i) m[i * size + i] += least_squares::kRidge;
    // Without a game away from a neutral site the home edge is not
    // determined: it is 0, and drops out.
    const bool edge = m[n_ * size + n_] > 0;
    const std::size_t used = edge ? size : n_;
    // Gaussian elimination with partial pivoting; the matrix is positive
    // definite, so every pivot is positive.
    for (std::size_t k = 0; k < used; ++k) {
      std::size_t pivot = k;
      for (std::size_t i = k + 1; i < used; ++i)
        if (std::fabs(m[i * size + k]) > std::fabs(m[pivot * size + k])) pivot = i;
      if (pivot != k) {
        for (std::size_t j = 0; j < size; ++j) std::swap(m[k * size + j], m[pivot * size + j]);
        std::swap(x[k], x[pivot]);
      }
      for (std::size_t i = k + 1; i < used; ++i) {
        const double f = m[i * size + k] / m[k * size + k];
        if (f == 0) continue;
        for (std::size_t j = k; j < used; ++j) m[i * size + j] -= f * m[k * size + j];
        x[i] -= f * x[k];
      }
    }
    // Sized for the home edge even when it drops out, so the caller can read it as 0.
    std::vector<double> r(size, 0);
    // Back substitution from the last unknown; the test comes before the decrement, so the
    // unsigned index stops cleanly at 0.
    for (std::size_t k = used; k-- > 0;) {
      double s = x[k];
      for (std::size_t j = k + 1; j < used; ++j) s -= m[k * size + j] * r[j];
      r[k] = s / m[k * size + k];
    }
    return r;
  }

 private:
  double& A(std::size_t i, std::size_t j) { return a_[i * (n_ + 1) + j]; }
  std::size_t n_;
  std::vector<double> a_, b_;
};

}  // namespace

Predictions LeastSquaresPredictions(const std::vector<LeagueSeason>& seasons) {
  const std::size_t teams = static_cast<std::size_t>(Largest(seasons)) + 1;
  Predictions out;
  for (std::size_t s = 0; s < seasons.size(); ++s) {
    Fit fit(teams);
    if (s > 0)
      for (const LeagueGame& g : seasons[s - 1].games) fit.Add(g, least_squares::kPrevious);
    const std::vector<LeagueGame>& games = seasons[s].games;
    std::vector<double>& predicted = out.emplace_back(games.size());
    // A week's games are predicted from the fit before its first game, then
    // all join the fit.
    for (std::size_t first = 0; first < games.size();) {
      // The games are not sorted here, so the list must hold each week's games together and in
      // order; a week split in two would be predicted partly from its own results.
      std::size_t last = first;
      while (last < games.size() && games[last].week == games[first].week) ++last;
      const std::vector<double> r = fit.Solve();
      for (std::size_t i = first; i < last; ++i) {
        const LeagueGame& g = games[i];
        predicted[i] = r[static_cast<std::size_t>(g.home)] - r[static_cast<std::size_t>(g.visitor)] +
                       (g.neutral_site ? 0 : r[teams]);
      }
      for (std::size_t i = first; i < last; ++i) fit.Add(games[i], 1);
      first = last;
    }
  }
  return out;
}

}  // namespace compare
