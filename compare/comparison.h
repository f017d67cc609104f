// The method beside the market and two of today's raters, over the same
// games, with its settings chosen honestly. Every figure of `zantrel
// compare`; the command prints them and the page draws them.
//
// The games: every game of the compared seasons with a closing line for
// which the method has a prediction at its settings (the few it refuses for
// missing team data are left out for every predictor). The predictors, each
// a predicted home margin from earlier games only: the closing line
// (-home_line), Points/Yard and Sum/Averages exactly as `backtest` holds
// them, Elo and least squares (compare/raters.h).
//
// Against the spread, a stake on each play at the vig: the program's plays
// and their opposite exactly as `backtest`; the methods followed at the
// threshold T (the side both margins favour when each differs from the line
// by T or more; at T = 0.5 the opposite of the program's plays); Elo and
// least squares (the side the rater favours by T or more). Each record split
// by the size of the disagreement with the line (for the method, the
// smaller of its two margins' distances from it).
//
// Calibration: a cover probability Phi((predicted + home_line) / sigma) for
// the home team, sigma the standard deviation of (real margin + home_line)
// over the train seasons' games; Brier score, log loss and ten bins of
// reliability over the test seasons' games that were not a push.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "backtest/backtest.h"
#include "backtest/season_facts.h"
#include "compare/method_sweep.h"
#include "compare/selection.h"

namespace compare {

struct Request {
  int first = 1986, last = 2024;              ///< the compared seasons
  int train_first = 1986, train_last = 1994;  ///< the rest of the compared seasons are the test
  double vig_percent = 10;
  double threshold = 3;   ///< points
  MethodSetting setting;  ///< the method's setting for everything but the selection
  int stake = 100;        ///< dollars on each play
};

enum class Predictor { kClosingLine, kPointsYard, kSumAverages, kElo, kLeastSquares };
inline constexpr std::array kPredictors = {Predictor::kClosingLine, Predictor::kPointsYard, Predictor::kSumAverages,
                                           Predictor::kElo, Predictor::kLeastSquares};
/// "closing_line", "points_yard", ...
const char* PredictorKey(Predictor p);
/// "the closing line", "Points/Yard", ...
const char* PredictorName(Predictor p);

/// Predicted minus real home margin over a set of games.
struct Errors {
  int games = 0;
  double mae = 0, rmse = 0, bias = 0;
};
struct DecadeErrors {
  std::string decade;  ///< "1990s"
  Errors errors;
};
struct Accuracy {
  Predictor predictor;
  Errors total, train, test;
  std::vector<DecadeErrors> by_decade;
};

enum class Player { kProgram, kProgramOpposite, kMethodsFollowed, kElo, kLeastSquares };
inline constexpr std::array kPlayers = {Player::kProgram, Player::kProgramOpposite, Player::kMethodsFollowed,
                                        Player::kElo, Player::kLeastSquares};
const char* PlayerKey(Player p);   ///< "program", "program_opposite", ...
const char* PlayerName(Player p);  ///< "the program's plays", ...

constexpr int kEdges = 4;
/// "0.5-2", "2.5-4", "4.5-7", "7.5+"
const char* EdgeLabel(int edge);
/// The bin of a disagreement with the line of `points` (lines and the
/// method's margins are half points; a rater's value goes to the nearer bin).
int EdgeBin(double points);

/// A fair coin's win rate within two standard deviations over as many
/// decided plays.
struct Band {
  double low = 0, high = 0;
};
Band CoinBand(int decided);

struct Ats {
  Player player;
  backtest::Record record;
  double pl = 0;  ///< dollars
  Band band;      ///< over record.Decided(); 0-1 without a decided play
  std::array<backtest::Record, kEdges> by_edge;
};

struct Bin {
  double from = 0, to = 0;
  int games = 0;
  double predicted = 0;  ///< the mean cover probability of its games
  double covered = 0;    ///< the share of its games the home team covered
};
struct Calibration {
  Predictor predictor;
  double sigma = 0;
  int games = 0;  ///< the test seasons' games that were not a push
  double brier = 0, log_loss = 0;
  std::array<Bin, 10> bins;
};

/// Phi((predicted + home_line) / sigma): the chance that the home team
/// covers.
double CoverProbability(double predicted, double home_line, double sigma);

struct SelectionFigures {
  std::optional<Choice> chosen;  ///< nothing: no candidate had 500 decided plays on the train seasons
  backtest::Record train, test;  ///< the chosen candidate's
  Standing standing;             ///< of its test record among the 756
  Grid train_grid;               ///< every setting's train record (the program's side)
};

struct WalkFigures {
  struct Season {
    int year = 0;
    std::optional<Choice> chosen;
    backtest::Record record;
    double pl = 0;
  };
  std::vector<Season> seasons;
  backtest::Record total;
  double pl = 0;
};

struct Comparison {
  Request request;
  std::vector<int> train, test;  ///< the years
  int games = 0;                 ///< compared
  int skipped_no_line = 0, skipped_no_data = 0;
  double sigma = 0;
  std::vector<Accuracy> accuracy;  ///< in kPredictors' order
  std::vector<Ats> ats;            ///< in kPlayers' order
  std::vector<Calibration> calibration;
  SelectionFigures selection;
  WalkFigures walk_forward;
};

/// The comparison of `request` over `facts`, consecutive seasons from
/// `first_year` (the raters' warm-up) through request.last at least. The
/// request is taken as checked: first_year < first <= train_first <=
/// train_last <= last.
Comparison Compare(const std::vector<backtest::SeasonFacts>& facts, int first_year, const Request& request);

/// "1986-1994"; "1990" for one season.
std::string YearsText(int first, int last);
/// Consecutive years as ranges: "1995-2024", "1986-1989, 1995-2024"; "none".
std::string YearsText(const std::vector<int>& years);

/// The money of a record at a stake and vig: won x stake - lost x stake x (1 + vig).
double Money(const backtest::Record& r, int stake, double vig_percent);

}  // namespace compare
