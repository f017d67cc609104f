/*
 * Turns the facts of consecutive seasons into the figures of one comparison between the method,
 * the closing line and two raters. Compare runs the raters from the warm-up season on and sweeps
 * the method over the compared seasons, then joins both into rows, one for each game with a line
 * and a prediction. Accuracy, records against the spread and calibration come from those same
 * rows, while the choice of settings and the walk forward use the season grids. The years must be
 * split into train and test first, and sigma must be known before the calibration.
 */
#include "compare/comparison.h"

#include <algorithm>
#include <cmath>

#include "compare/raters.h"
#include "engine/side.h"
#include "report/charts.h"

namespace compare {

namespace {

// A compared game with every predictor's margin.
struct Row {
  int year = 0;
  float home_line = 0;
  int margin = 0;
  // Indexed by the Predictor's own value, so its order must be that of the enum.
  std::array<double, kPredictors.size()> predicted{};
  Margins method;
  backtest::Outcome home_play = backtest::Outcome::kNone, visitor_play = backtest::Outcome::kNone;
  double Predicted(Predictor p) const { return predicted[static_cast<std::size_t>(p)]; }
  backtest::Outcome On(backtest::Side side) const {
    return side == backtest::Side::kHome      ? home_play
           : side == backtest::Side::kVisitor ? visitor_play
                                              : backtest::Outcome::kNone;
  }
};

// Running sums, so one pass over the games serves every figure. Errors of 3 and -1 give a mean
// absolute error of 2, a root mean square of sqrt(5), about 2.24, and a bias of 1.
struct ErrorSum {
  int games = 0;
  double abs = 0, square = 0, sum = 0;
  void Add(double error) {
    ++games;
    abs += std::fabs(error);
    square += error * error;
    sum += error;
  }
  Errors Figures() const {
    // An empty set, such as the test when all compared seasons are train seasons, keeps its zeros
    // instead of dividing by 0.
    if (!games) return {};
    return {games, abs / games, std::sqrt(square / games), sum / games};
  }
};

std::string Decade(int year) { return std::to_string(year / 10 * 10) + "s"; }

// Keeps the games in the facts' order, because Compare looks up a rater's prediction by the game's
// position in its season.
LeagueSeason League(int year, const backtest::SeasonFacts& facts) {
  LeagueSeason s;
  s.year = year;
  for (const backtest::FactGame& f : facts.games)
    s.games.push_back({f.week, f.date, f.visitor, f.home, f.visitor_score, f.home_score, f.neutral_site, f.home_line});
  return s;
}

// The side a predictor plays at threshold t: the one it favours against the
// line by t points or more. A prediction on the line favours neither, even at
// a threshold of 0.
backtest::Side Favoured(double predicted, float home_line, double t) {
  // The home line is minus the margin it predicts, so adding it gives the distance from it: a
  // predicted 7 with a line of -3 is an edge of 4 to the home team, a play at a threshold of 3 but
  // not of 4.5.
  const double edge = predicted + home_line;
  if (edge > 0 && edge >= t) return backtest::Side::kHome;
  if (edge < 0 && edge <= -t) return backtest::Side::kVisitor;
  return backtest::Side::kNone;
}

struct Play {
  backtest::Side side = backtest::Side::kNone;
  double edge = 0;
};

// The program's plays and their opposite take no account of t; the other players do. An edge comes
// back even when no side is played, so callers look at the side first.
Play PlayOf(Player player, const Row& row, double t) {
  const double py = std::fabs(double{row.method.points_yard} + row.home_line);
  const double sa = std::fabs(double{row.method.sum_averages} + row.home_line);
  switch (player) {
    case Player::kProgram: return {ProgramPlay(row.method, row.home_line), std::min(py, sa)};
    case Player::kProgramOpposite: return {engine::Other(ProgramPlay(row.method, row.home_line)), std::min(py, sa)};
    case Player::kMethodsFollowed: {
      const backtest::Side a = Favoured(row.method.points_yard, row.home_line, t);
      const backtest::Side b = Favoured(row.method.sum_averages, row.home_line, t);
      return {a == b ? a : backtest::Side::kNone, std::min(py, sa)};
    }
    case Player::kElo: {
      const double p = row.Predicted(Predictor::kElo);
      return {Favoured(p, row.home_line, t), std::fabs(p + row.home_line)};
    }
    case Player::kLeastSquares: {
      const double p = row.Predicted(Predictor::kLeastSquares);
      return {Favoured(p, row.home_line, t), std::fabs(p + row.home_line)};
    }
  }
  return {};
}

bool Among(const std::vector<int>& years, int year) {
  return std::find(years.begin(), years.end(), year) != years.end();
}

}  // namespace

const char* PredictorKey(Predictor p) {
  switch (p) {
    case Predictor::kClosingLine: return "closing_line";
    case Predictor::kPointsYard: return "points_yard";
    case Predictor::kSumAverages: return "sum_averages";
    case Predictor::kElo: return "elo";
    case Predictor::kLeastSquares: return "least_squares";
  }
  return "";
}

const char* PredictorName(Predictor p) {
  switch (p) {
    case Predictor::kClosingLine: return "closing line";
    case Predictor::kPointsYard: return "Points/Yard";
    case Predictor::kSumAverages: return "Sum/Averages";
    case Predictor::kElo: return "Elo";
    case Predictor::kLeastSquares: return "least squares";
  }
  return "";
}

const char* PlayerKey(Player p) {
  switch (p) {
    case Player::kProgram: return "program";
    case Player::kProgramOpposite: return "program_opposite";
    case Player::kMethodsFollowed: return "methods_followed";
    case Player::kElo: return "elo";
    case Player::kLeastSquares: return "least_squares";
  }
  return "";
}

const char* PlayerName(Player p) {
  switch (p) {
    case Player::kProgram: return "the program's plays";
    case Player::kProgramOpposite: return "their opposite";
    case Player::kMethodsFollowed: return "the methods followed";
    case Player::kElo: return "Elo";
    case Player::kLeastSquares: return "least squares";
  }
  return "";
}

// The index must be 0 to 3, as EdgeBin returns it.
const char* EdgeLabel(int edge) {
  static const char* const kLabels[kEdges] = {"0.5-2", "2.5-4", "4.5-7", "7.5+"};
  return kLabels[edge];
}

// The cut-offs lie midway between neighbouring half points: 2 falls in bin 0 and 2.5 in bin 1, and
// a rater's 2.3 goes to bin 1. A distance under 0.5 also lands in bin 0.
int EdgeBin(double points) {
  if (points < 2.25) return 0;
  if (points < 4.25) return 1;
  if (points < 7.25) return 2;
  return 3;
}

Band CoinBand(int decided) {
  if (decided <= 0) return {0, 1};
  const double sd = report::CoinSpread(decided);
  return {0.5 - 2 * sd, 0.5 + 2 * sd};
}

// Phi(x) is written as erfc(-x / sqrt 2) / 2. A predicted 7 against a line of -3 with a sigma of 4
// is Phi(1), about 0.84. Sigma must be above 0, which CalibrationOf checks first.
double CoverProbability(double predicted, double home_line, double sigma) {
  return 0.5 * std::erfc(-((predicted + home_line) / sigma) / std::sqrt(2.0));
}

std::string YearsText(int first, int last) {
  return first == last ? std::to_string(first) : std::to_string(first) + "-" + std::to_string(last);
}

std::string YearsText(const std::vector<int>& years) {
  std::string out;
  for (std::size_t i = 0; i < years.size();) {
    // i starts a run and j ends it, so the years must be in ascending order: 1986, 1987, 1988,
    // 1995 gives "1986-1988, 1995".
    std::size_t j = i;
    while (j + 1 < years.size() && years[j + 1] == years[j] + 1) ++j;
    out += (out.empty() ? "" : ", ") + YearsText(years[i], years[j]);
    i = j + 1;
  }
  return out.empty() ? "none" : out;
}

// Ties move no money. At a stake of 100 and a vig of 10, 11 won and 10 lost break even: 1100
// gained, 10 x 110 paid.
double Money(const backtest::Record& r, int stake, double vig_percent) {
  return static_cast<double>(r.won) * stake - static_cast<double>(r.lost) * stake * (1 + vig_percent / 100);
}

namespace {

// A predictor's accuracy: the error of its margin over every game, the
// train and the test seasons, and each decade.
Accuracy AccuracyOf(Predictor p, const std::vector<Row>& rows, const std::vector<int>& train_years) {
  ErrorSum total, train, test;
  std::vector<std::pair<std::string, ErrorSum>> decades;
  for (const Row& r : rows) {
    const double e = r.Predicted(p) - r.margin;
    total.Add(e);
    (Among(train_years, r.year) ? train : test).Add(e);
    const std::string d = Decade(r.year);
    // Comparing with the last decade alone is enough because the rows come in year order; unsorted
    // rows would list a decade twice.
    if (decades.empty() || decades.back().first != d) decades.push_back({d, {}});
    decades.back().second.Add(e);
  }
  Accuracy a{p, total.Figures(), train.Figures(), test.Figures(), {}};
  for (const auto& [d, sum] : decades) a.by_decade.push_back({d, sum.Figures()});
  return a;
}

// A player's record against the spread, its money and its edges.
Ats AtsOf(Player player, const std::vector<Row>& rows, const Request& request) {
  Ats a{player, {}, 0, {}, {}};
  for (const Row& r : rows) {
    const Play play = PlayOf(player, r, request.threshold);
    if (play.side == backtest::Side::kNone) continue;
    const backtest::Outcome o = r.On(play.side);
    a.record.Add(o);
    a.by_edge[static_cast<std::size_t>(EdgeBin(play.edge))].Add(o);
  }
  a.pl = Money(a.record, request.stake, request.vig_percent);
  a.band = CoinBand(a.record.Decided());
  return a;
}

// The calibration's one sigma: the spread of the train seasons' cover
// margins (0 without a train game).
double TrainSigma(const std::vector<Row>& rows, const std::vector<int>& train_years) {
  double sum = 0, square = 0;
  int n = 0;
  for (const Row& r : rows) {
    if (!Among(train_years, r.year)) continue;
    const double c = r.margin + double{r.home_line};
    sum += c;
    square += c * c;
    ++n;
  }
  // The mean square less the squared mean: cover margins of 3 and -1 give 5 - 1 = 4, a sigma of 2.
  // Rounding can push a tiny variance below 0, hence the max before the root.
  return n ? std::sqrt(std::max(0.0, square / n - (sum / n) * (sum / n))) : 0;
}

// A predictor's cover probabilities judged on the test seasons' games that
// were not pushes: Brier score, log loss and ten bins of probability.
Calibration CalibrationOf(Predictor p, const std::vector<Row>& rows, const std::vector<int>& train_years,
                          double sigma) {
  Calibration c{p, sigma, 0, 0, 0, {}};
  // The ranges are set before sigma is tested, so the ten bins have their edges even when no game
  // is judged.
  for (int b = 0; b < 10; ++b) c.bins[static_cast<std::size_t>(b)] = {b / 10.0, (b + 1) / 10.0, 0, 0, 0};
  if (sigma > 0) {
    for (const Row& r : rows) {
      const double cover = r.margin + double{r.home_line};
      // Sigma was fitted to the train games, so judging on them would flatter the result.
      if (Among(train_years, r.year) || cover == 0) continue;
      // For the closing line the prediction and the line cancel, so q is 0.5 for every game: all
      // of them fall in bin 5 and the Brier score is 0.25.
      const double q = CoverProbability(r.Predicted(p), r.home_line, sigma);
      const double y = cover > 0 ? 1 : 0;
      ++c.games;
      c.brier += (q - y) * (q - y);
      // Far out in the tail q can round to exactly 0 or 1, whose logarithm would make the whole
      // log loss infinite.
      const double clamped = std::clamp(q, 1e-15, 1 - 1e-15);
      c.log_loss -= y ? std::log(clamped) : std::log(1 - clamped);
      // A q of 0.37 goes to bin 3; the min keeps a q of exactly 1 in the last bin.
      Bin& bin = c.bins[static_cast<std::size_t>(std::min(9, static_cast<int>(q * 10)))];
      ++bin.games;
      bin.predicted += q;
      bin.covered += y;
    }
  }
  if (c.games) {
    c.brier /= c.games;
    c.log_loss /= c.games;
  }
  for (Bin& bin : c.bins)
    if (bin.games) bin.predicted /= bin.games, bin.covered /= bin.games;
  return c;
}

}  // namespace

Comparison Compare(const std::vector<backtest::SeasonFacts>& facts, int first_year, const Request& request) {
  Comparison out;
  out.request = request;
  for (int y = request.first; y <= request.last; ++y)
    (y >= request.train_first && y <= request.train_last ? out.train : out.test).push_back(y);

  // The raters run from their warm-up season on; the method over the
  // compared seasons.
  const std::size_t last = static_cast<std::size_t>(request.last - first_year);
  // Season i is first_year + i, so the facts must reach request.last without a gap.
  std::vector<LeagueSeason> league;
  for (std::size_t i = 0; i <= last; ++i) league.push_back(League(first_year + static_cast<int>(i), facts[i]));
  const Predictions elo = EloPredictions(league);
  const Predictions ls = LeastSquaresPredictions(league);

  std::vector<MethodSeason> method;
  std::vector<Grid> grids;
  std::vector<Row> rows;
  for (int year = request.first; year <= request.last; ++year) {
    const std::size_t i = static_cast<std::size_t>(year - first_year);
    method.push_back(SweepSeason(year, facts[i]));
    grids.push_back(GridRecords(method.back()));
    // Refers into the vector, so it holds only until the next season is pushed.
    const MethodSeason& season = method.back();
    for (std::size_t g = 0; g < season.games.size(); ++g) {
      const MethodGame& game = season.games[g];
      // Tested before MarginsAt, which also gives nothing without a line; the other order would
      // count these games as missing data.
      if (!game.home_line) {
        ++out.skipped_no_line;
        continue;
      }
      const std::optional<Margins> m = MarginsAt(game, request.setting);
      if (!m) {
        ++out.skipped_no_data;
        continue;
      }
      Row row;
      row.year = year;
      row.home_line = *game.home_line;
      row.margin = game.margin;
      row.method = *m;
      row.home_play = game.home_play;
      row.visitor_play = game.visitor_play;
      // In the order of the Predictor enum. The raters are read by season from first_year and by
      // game, which works because League and SweepSeason both keep the facts' order.
      row.predicted = {-double{*game.home_line}, m->points_yard, m->sum_averages, elo[i][g], ls[i][g]};
      rows.push_back(row);
    }
  }
  out.games = static_cast<int>(rows.size());

  for (const Predictor p : kPredictors) out.accuracy.push_back(AccuracyOf(p, rows, out.train));
  for (const Player player : kPlayers) out.ats.push_back(AtsOf(player, rows, request));
  out.sigma = TrainSigma(rows, out.train);
  for (const Predictor p : kPredictors) out.calibration.push_back(CalibrationOf(p, rows, out.train, out.sigma));

  // The settings chosen on the train seasons, judged on the test seasons.
  const auto index = [&](int year) { return static_cast<std::size_t>(year - request.first); };
  SelectionFigures& sel = out.selection;
  sel.train_grid =
      out.train.empty() ? Grid(kGridSize) : SumGrids(grids, index(out.train.front()), index(out.train.back()));
  Grid test_grid(kGridSize);
  for (const int y : out.test)
    for (std::size_t k = 0; k < test_grid.size(); ++k) test_grid[k] += grids[index(y)][k];
  // Sees the train grid alone, so the test seasons have no say in the choice. Without a choice
  // both records stay empty.
  sel.chosen = Choose(sel.train_grid);
  if (sel.chosen) {
    sel.train = RecordOf(sel.train_grid, *sel.chosen);
    sel.test = RecordOf(test_grid, *sel.chosen);
  }
  sel.standing = StandingOf(test_grid, sel.chosen);

  std::vector<std::size_t> test_index;
  for (const int y : out.test) test_index.push_back(index(y));
  for (const WalkSeason& w : WalkForward(grids, index(request.train_first), test_index)) {
    const double pl = Money(w.record, request.stake, request.vig_percent);
    // A walk season is a position in the grids, turned back into its year by adding request.first.
    out.walk_forward.seasons.push_back({request.first + static_cast<int>(w.season), w.chosen, w.record, pl});
    out.walk_forward.total += w.record;
  }
  out.walk_forward.pl = Money(out.walk_forward.total, request.stake, request.vig_percent);
  return out;
}

}  // namespace compare
