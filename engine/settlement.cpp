#include "engine/settlement.h"

#include "engine/cover.h"

namespace engine {

namespace {

enum class Money { kNone, kWon, kLost };

struct CodeOutcome {
  const char* text;
  Money money;
  bool bet_won;
  bool pick_won;
};

// Per play code 1-9: the outcome when the home team covers, then when the
// visitor covers. You = the user's bet, I = the program's play, We = both on
// one team. Codes 6 and 8 have the bet and the play on opposite teams: the
// text names the one that won.
constexpr CodeOutcome kOutcomes[10][2] = {
    {{"No Action", Money::kNone, false, false}, {"No Action", Money::kNone, false, false}},  // unused
    {{"No Action", Money::kNone, false, false}, {"No Action", Money::kNone, false, false}},
    {{" You Won ", Money::kWon, true, false}, {" You Lost", Money::kLost, false, false}},
    {{" You Lost", Money::kLost, false, false}, {" You Won ", Money::kWon, true, false}},
    {{"  I Won  ", Money::kNone, false, true}, {"  I Lost ", Money::kNone, false, false}},
    {{" We Won !", Money::kWon, true, true}, {" We Lost ", Money::kLost, false, false}},
    {{"  I Won  ", Money::kLost, false, true}, {" You Won ", Money::kWon, true, false}},
    {{" I Lost  ", Money::kNone, false, false}, {" I Won   ", Money::kNone, false, true}},
    {{" You Won ", Money::kWon, true, false}, {" You Lost", Money::kLost, false, true}},
    {{" We Lost ", Money::kLost, false, false}, {" We Won !", Money::kWon, true, true}},
};

}  // namespace

Settlement Settle(int play_code, int home_score, int visitor_score, float home_line, float vig, float stake) {
  Settlement s;
  const double margin = CoverMargin(home_score, visitor_score, home_line);
  if (margin == 0) {
    s.result_text = "   Tie   ";
    s.tie = true;
    return s;
  }
  // A stored code outside 1-9 never reaches here (the season file is
  // checked when read); settle it as no action rather than index past.
  const int code = play_code >= 1 && play_code <= 9 ? play_code : 0;
  const CodeOutcome& o = kOutcomes[code][margin > 0 ? 0 : 1];
  s.result_text = o.text;
  s.bet_won = o.bet_won;
  s.pick_won = o.pick_won;
  // In singles, as the week's figures are kept: a lost bet costs the stake
  // and the vig on it.
  if (o.money == Money::kWon) s.money = stake;
  if (o.money == Money::kLost) s.money = -((1.0f + vig) * stake);
  return s;
}

}  // namespace engine
