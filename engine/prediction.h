// The prediction of one game from the two teams' season totals, the spread
// and the home-field advantage, by two methods (Points/Yard and
// Sum/Averages), and the decision: play the visitor (7), the home team (4)
// or no play (1). A pure function of its inputs. Every named quantity is
// held as a single; every formula is worked out in double and rounded to
// single only when it is stored.
#pragma once

#include "season/datafiles.h"

namespace engine {

/// The games divisor's share of the previous season when it is included:
/// its totals count as 30 games.
constexpr int kPreviousSeasonGames = 30;

struct PredictionInput {
  season::TeamStats visitor, home;  ///< previous season already added when included
  int WpVisitor = 1, WpHome = 1;
  int PreviousGames = 0;
  float HomeLine = 0;  ///< the spread as the user enters it
  int Hfa = 0;
};

struct Prediction {
  bool zero_guard = false;  ///< a guarded total is 0: nothing was computed
  float TYFV = 0, TYAV = 0, TYFH = 0, TYAH = 0;
  float GamesDivisor = 0;
  float YardsV = 0, YardsH = 0;
  float PyScoreV = 0, PyScoreH = 0;
  float UnderOver = 0;
  float RatioV = 0, RatioH = 0;
  float SaScoreV = 0, SaScoreH = 0;
  float PyDiff = 0, SaDiff = 0;
  int play_code = 1;  ///< 1 no play, 4 home team, 7 visitor
};

/// Both methods and the play for one game. When a total the methods divide
/// by is 0 (a team's yards, its rushing or passing yards against, its
/// points against), only the four yard totals are filled and zero_guard is
/// set: the caller must not show the rest.
Prediction Predict(const PredictionInput& in);

/// Field-by-field sum (the previous season added to this season's totals).
season::TeamStats AddTotals(const season::TeamStats& a, const season::TeamStats& b);

}  // namespace engine
