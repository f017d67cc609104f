// The play code of a stored game: the program's play and the user's bet in
// one number, as GamePlayCode holds it.
//
//   code = play + bet     play: 1 no play, 4 the home team, 7 the visitor
//                         bet:  0 none,    1 the home team, 2 the visitor
//
//   code  1 2 3 | 4 5 6 | 7 8 9
//   play  - - - | H H H | V V V
//   bet   - H V | - H V | - H V
//
// A game's spread is stored as the home team's line, except under a play on
// the visitor (codes 7-9), where it is the visitor's line: the line the play
// was made at. Codes outside 1-9 never come from a checked file; they hold
// neither a play nor a bet.
#pragma once

#include "engine/side.h"

namespace engine {

class PlayCode {
 public:
  constexpr explicit PlayCode(int code) : code_(code) {}
  /// The code of a play and a bet.
  static constexpr PlayCode Of(Side play, Side bet) {
    const int p = play == Side::kHome ? 4 : (play == Side::kVisitor ? 7 : 1);
    const int b = bet == Side::kHome ? 1 : (bet == Side::kVisitor ? 2 : 0);
    return PlayCode(p + b);
  }

  constexpr int value() const { return code_; }
  constexpr bool Valid() const { return code_ >= 1 && code_ <= 9; }
  /// The program's play: codes 4-6 the home team, 7-9 the visitor.
  constexpr Side Play() const {
    if (!Valid() || code_ <= 3) return Side::kNone;
    return code_ <= 6 ? Side::kHome : Side::kVisitor;
  }
  /// The user's bet: 2, 5, 8 the home team; 3, 6, 9 the visitor.
  constexpr Side Bet() const {
    if (!Valid()) return Side::kNone;
    const int b = (code_ - 1) % 3;
    return b == 1 ? Side::kHome : (b == 2 ? Side::kVisitor : Side::kNone);
  }
  constexpr bool HoldsPlay() const { return Play() != Side::kNone; }
  constexpr bool HoldsBet() const { return Bet() != Side::kNone; }
  /// The program's play alone (1, 4 or 7): the code without the bet.
  constexpr PlayCode WithoutBet() const { return Of(Play(), Side::kNone); }
  /// The same play with this bet instead of any earlier one.
  constexpr PlayCode WithBet(Side bet) const { return Of(Play(), bet); }

  /// The home team's line of a stored spread under this code. A line of 0
  /// stays 0, never -0.
  constexpr float HomeLine(float stored_spread) const { return Flip(stored_spread); }
  /// The spread to store for a home line under this code (the inverse of
  /// HomeLine).
  constexpr float StoredSpread(float home_line) const { return Flip(home_line); }

 private:
  constexpr float Flip(float line) const {
    if (Play() != Side::kVisitor) return line;
    return line == 0 ? 0.0f : -line;
  }
  int code_;
};

/// For a code held as a number (a stored GamePlayCode, a table's entry).
constexpr bool HoldsBet(int code) { return PlayCode(code).HoldsBet(); }
constexpr bool HoldsPlay(int code) { return PlayCode(code).HoldsPlay(); }
/// The home team's line of a game stored with this code and spread.
constexpr float StoredHomeLine(int code, float stored_spread) { return PlayCode(code).HomeLine(stored_spread); }

}  // namespace engine
