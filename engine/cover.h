// The cover rule: a game against the spread is decided by
//
//   margin = home score + home line - visitor score
//
// above 0 the home team covers, below 0 the visitor covers, 0 is a tie (a
// push). Scores are whole and lines whole or halves, so the margin is exact
// in double.
#pragma once

#include "engine/outcome.h"
#include "engine/side.h"

namespace engine {

constexpr double CoverMargin(int home_score, int visitor_score, double home_line) {
  return home_line + home_score - visitor_score;
}

/// The side that covered; kNone for a tie.
constexpr Side Covering(int home_score, int visitor_score, double home_line) {
  const double margin = CoverMargin(home_score, visitor_score, home_line);
  return margin > 0 ? Side::kHome : margin < 0 ? Side::kVisitor : Side::kNone;
}

/// How a play (or a bet) on `side` fares: won, lost or tied; kNone when
/// `side` is kNone.
constexpr Outcome Against(Side side, int home_score, int visitor_score, double home_line) {
  if (side == Side::kNone) return Outcome::kNone;
  const Side covered = Covering(home_score, visitor_score, home_line);
  if (covered == Side::kNone) return Outcome::kTied;
  return covered == side ? Outcome::kWon : Outcome::kLost;
}

}  // namespace engine
