#include "ui/intro_card.h"

#include "services/screen.h"

namespace ui {

namespace colour = toolkit::colour;

using toolkit::DrawBox;
using toolkit::FillRect;
using toolkit::PrintAt;

void DrawIntroCard(ui::RunState& state, const std::string& title, const std::string& line1,
                   const std::string& line2, const std::string& line3) {
  auto& pc = state.pc;
  toolkit::Color(pc, colour::kGrey, colour::kBlue);
  toolkit::Cls(pc);
  FillRect(pc, {5, 17, 16, 60}, toolkit::attr::kGreyOnRed);

  // The title in its magenta frame, with a shadow.
  DrawBox(pc, {6, 22, 8, 55}, toolkit::BoxStyle::kDouble, toolkit::attr::kGreyOnMagenta);
  PrintAt(pc, 7, 23, title, colour::kGrey, colour::kMagenta);
  FillRect(pc, {7, 56, 8, 57}, toolkit::attr::kBlack);
  FillRect(pc, {9, 24, 9, 57}, toolkit::attr::kBlack);

  // The card around the three lines, with a shadow.
  DrawBox(pc, {4, 16, 17, 61}, toolkit::BoxStyle::kSingle, toolkit::attr::kGreyOnRed);
  PrintAt(pc, 11, 17, line1, colour::kGrey, colour::kRed);
  PrintAt(pc, 13, 17, line2);
  PrintAt(pc, 15, 17, line3);
  FillRect(pc, {5, 62, 17, 63}, toolkit::attr::kBlack);
  FillRect(pc, {18, 18, 18, 63}, toolkit::attr::kBlack);

  // The small "Press <Enter>" box.
  DrawBox(pc, {20, 48, 22, 61}, toolkit::BoxStyle::kSingle, toolkit::attr::kGreyOnRed);
  PrintAt(pc, 21, 49, " Press  " + toolkit::kEnterSign + " ", colour::kGrey, colour::kRed);
  toolkit::Color(pc, colour::kGrey, colour::kBlack);
  FillRect(pc, {21, 62, 22, 63}, toolkit::attr::kBlack);
  FillRect(pc, {23, 50, 23, 63}, toolkit::attr::kBlack);
}

bool WaitIntroKey(ui::RunState& state) {
  auto& pc = state.pc;
  for (;;) {
    const toolkit::Key key = pc.WaitKey();
    if (key.Is(toolkit::keys::kEnter)) return true;
    if (key.Is(toolkit::keys::kEsc)) return false;
    pc.Beep();
  }
}

}  // namespace ui
