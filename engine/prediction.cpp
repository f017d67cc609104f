#include "engine/prediction.h"

#include <cmath>

namespace engine {

namespace {

// Every named quantity is a single: a formula is worked out in double from
// singles and rounded once, when its result is stored.
float Store(double x) { return static_cast<float>(x); }

double Int(double x) { return std::floor(x); }

}  // namespace

season::TeamStats AddTotals(const season::TeamStats& a, const season::TeamStats& b) {
  season::TeamStats sum;
  sum.RYF = Store(double{a.RYF} + b.RYF);
  sum.PYF = Store(double{a.PYF} + b.PYF);
  sum.RYA = Store(double{a.RYA} + b.RYA);
  sum.PYA = Store(double{a.PYA} + b.PYA);
  sum.PTF = Store(double{a.PTF} + b.PTF);
  sum.PTA = Store(double{a.PTA} + b.PTA);
  return sum;
}

Prediction Predict(const PredictionInput& in) {
  const season::TeamStats& v = in.visitor;
  const season::TeamStats& h = in.home;
  Prediction p;

  p.TYFV = Store(double{v.RYF} + v.PYF);
  p.TYAV = Store(double{v.RYA} + v.PYA);
  p.TYFH = Store(double{h.RYF} + h.PYF);
  p.TYAH = Store(double{h.RYA} + h.PYA);

  // Every divisor but N, which is at least 2: each games-played figure
  // counts the game being predicted.
  if (p.TYFV == 0 || p.TYFH == 0 || v.RYA == 0 || v.PYA == 0 || h.RYA == 0 || h.PYA == 0 || v.PTA == 0 || h.PTA == 0) {
    p.zero_guard = true;
    return p;
  }

  const float n = Store(in.WpVisitor + in.WpHome + in.PreviousGames);
  p.GamesDivisor = n;

  // Points/Yard: the yards each team can expect against the other's
  // defence, turned into points at the team's own points per yard.
  p.YardsV = Store((double{p.TYFV} + p.TYAH) / n);
  p.PyScoreV = Store(Int(double{p.YardsV} * v.PTF / p.TYFV + 0.5));
  p.YardsH = Store((double{p.TYFH} + p.TYAV) / n);
  p.PyScoreH = Store(Int(double{p.YardsH} * h.PTF / p.TYFH + 0.5) + in.Hfa);

  p.UnderOver = Store(Int((double{v.PTF} + v.PTA + h.PTF + h.PTA + in.Hfa) / n + 0.5));

  // Sum/Averages: the average points of a team's offence and the other's
  // defence, scaled by the offence's strength against that defence.
  p.RatioV = Store((double{v.RYF} / h.RYA + double{v.PYF} / h.PYA + double{v.PTF} / h.PTA) / 3);
  p.SaScoreV = Store(Int(Store((double{v.PTF} + h.PTA) / n * p.RatioV)));
  p.RatioH = Store((double{h.RYF} / v.RYA + double{h.PYF} / v.PYA + double{h.PTF} / v.PTA) / 3);
  p.SaScoreH = Store(Int(Store((double{h.PTF} + v.PTA) / n * p.RatioH)));

  p.PyDiff = Store(double{p.PyScoreH} - p.PyScoreV);
  p.SaDiff = Store(double{p.SaScoreH} - p.SaScoreV);

  // Both methods must agree strictly against the visitor's line; the play
  // goes to the side both expect to fall short of it.
  const float visitor_line = -in.HomeLine;
  if (p.PyDiff > visitor_line && p.SaDiff > visitor_line) {
    p.play_code = 7;
  } else if (p.PyDiff < visitor_line && p.SaDiff < visitor_line) {
    p.play_code = 4;
  } else {
    p.play_code = 1;
  }
  return p;
}

}  // namespace engine
