#include "picks/bet_dialog.h"

#include "engine/play_code.h"
#include "services/number_text.h"
#include "services/screen.h"
#include "ui/widgets.h"

namespace picks {

namespace colour = services::colour;

using services::Color;
using services::FillRect;
using services::NumberField;
using services::PrintAt;

namespace {

// A short pause between the opening steps, so the box is seen to grow.
constexpr int kOpeningRestTicks = 1;

}  // namespace

void BetDialog(ui::RunState& state, GameOnScreen& game) {
  auto& pc = state.pc;
  BetOnScreen& p = game.bet;
  const bool rerun = game.to_run.stored.has_value();
  const float week_stake = state.picks.WeekStakeTotal;
  auto& buffer = state.model.SaveBuffer;
  services::SaveRect(pc, 16, 6, 20, 35, buffer);

  FillRect(pc, {18, 18, 18, 24}, services::attr::kGreyOnBlue);
  pc.Rest(kOpeningRestTicks);
  FillRect(pc, {17, 15, 19, 27}, services::attr::kGreyOnBlue);
  services::DrawBox(pc, {17, 15, 19, 27}, services::BoxStyle::kDouble, services::attr::kGreyOnBlue);
  pc.Rest(kOpeningRestTicks);
  services::DrawBox(pc, {16, 6, 20, 35}, services::BoxStyle::kDouble, services::attr::kGreyOnBlue);

  PrintAt(pc, 17, 7, "  Bet On:   1) " + game.home_name + "     ", colour::kGrey, colour::kBlue);
  PrintAt(pc, 18, 7, "            2) " + game.visitor_name + "     ");
  FillRect(pc, {19, 7, 19, 34}, services::attr::kGreyOnBlue);
  Color(pc, colour::kGrey, colour::kBlack);

  int side = 0;
  bool zero_stake = false;
  for (;;) {
    const pc::Key key = pc.WaitKey();
    if (key.Is(pc::keys::kEsc)) break;
    if (key.Is('1') || key.Is('2')) {
      side = key.ch - '0';
      break;
    }
    pc.Beep();
  }

  if (side != 0) {
    p.BetSideText = side == 1 ? game.home_name : game.visitor_name;
    const float bet_line = side == 1 ? game.HomeLine : game.VisitorLine;
    if (rerun) p.BetEntered = 1;
    // From the prediction's code, so betting again replaces the earlier
    // side instead of adding to it.
    p.CurrentPlayCode = engine::PlayCode(game.result.play_code)
                            .WithBet(side == 1 ? engine::Side::kHome : engine::Side::kVisitor)
                            .value();
    FillRect(pc, {17, 9, 18, 30}, services::attr::kGreyOnBlue);
    PrintAt(pc, 17, 9, "Bet On: " + p.BetSideText + "  " + services::SignedField(bet_line), colour::kGrey,
            colour::kBlue);
    PrintAt(pc, 19, 9, "Amount Bet:  $ 0");
    services::Locate(pc, 19, 24);
    p.CurrentStake = static_cast<float>(ui::DigitValue(ui::FieldEditor(pc, 6, 19, 24, 7, 1)));
    Color(pc, colour::kGrey, colour::kBlack);
    if (p.CurrentStake == 0) {
      // A bet of $0 is no bet: counted, it would be a bet lost or won for
      // nothing in the user's record. The game keeps the program's play
      // alone, and a stored bet in a re-run goes.
      p.CurrentPlayCode = game.result.play_code;
      p.BetSideText.clear();
      zero_stake = true;
    }
  }

  services::RestoreRect(pc, 16, 6, 20, 35, buffer);

  // The old stake's digits go first, so a shorter amount leaves none behind.
  services::Locate(pc, 17, 9);
  services::PutText(pc, "      ", 255);
  services::Print(pc, NumberField(p.CurrentStake));
  // A bet of $0 leaves no side: the name of one chosen before goes.
  PrintAt(pc, 17, 23, zero_stake ? std::string(8, ' ') : p.BetSideText);

  float added = p.CurrentStake;
  if (rerun) {
    p.StakeChange = p.CurrentStake - game.to_run.stored->LoadedStake;
    added = p.StakeChange;
  }
  PrintAt(pc, 19, 22, NumberField(week_stake) + "  (" + NumberField(week_stake + added) + ")" + "    ");
}

}  // namespace picks
