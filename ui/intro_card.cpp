/*
 * Paints the card that introduces a section and turns the user's reply into a yes or no. The two
 * functions are separate steps: the first draws and returns without reading a key, the second
 * reads keys until one settles the answer. Rectangles are given as top row, left column, bottom
 * row, right column.
 */
#include "ui/intro_card.h"

#include "services/screen.h"

namespace ui {

namespace colour = services::colour;

using services::DrawBox;
using services::FillRect;
using services::PrintAt;

void DrawIntroCard(ui::RunState& state, const std::string& title, const std::string& line1, const std::string& line2,
                   const std::string& line3) {
  auto& pc = state.pc;
  services::Color(pc, colour::kGrey, colour::kBlue);
  services::Cls(pc);
  // Painted before the title, since this fill would cover the title and its shadow.
  FillRect(pc, {5, 17, 16, 60}, services::attr::kGreyOnRed);

  // The title in its magenta frame, with a shadow.
  DrawBox(pc, {6, 22, 8, 55}, services::BoxStyle::kDouble, services::attr::kGreyOnMagenta);
  PrintAt(pc, 7, 23, title, colour::kGrey, colour::kMagenta);
  FillRect(pc, {7, 56, 8, 57}, services::attr::kBlack);
  FillRect(pc, {9, 24, 9, 57}, services::attr::kBlack);

  // The card around the three lines, with a shadow.
  DrawBox(pc, {4, 16, 17, 61}, services::BoxStyle::kSingle, services::attr::kGreyOnRed);
  PrintAt(pc, 11, 17, line1, colour::kGrey, colour::kRed);
  // No colours are passed, so the grey on red set for line1 carries on.
  PrintAt(pc, 13, 17, line2);
  PrintAt(pc, 15, 17, line3);
  FillRect(pc, {5, 62, 17, 63}, services::attr::kBlack);
  FillRect(pc, {18, 18, 18, 63}, services::attr::kBlack);

  // The small "Press <Enter>" box.
  DrawBox(pc, {20, 48, 22, 61}, services::BoxStyle::kSingle, services::attr::kGreyOnRed);
  PrintAt(pc, 21, 49, " Press  " + services::kEnterSign + " ", colour::kGrey, colour::kRed);
  // Grey on black is left for the caller; the two fills below bring their own attribute.
  services::Color(pc, colour::kGrey, colour::kBlack);
  FillRect(pc, {21, 62, 22, 63}, services::attr::kBlack);
  FillRect(pc, {23, 50, 23, 63}, services::attr::kBlack);
}

bool WaitIntroKey(ui::RunState& state) {
  auto& pc = state.pc;
  for (;;) {
    const pc::Key key = pc.WaitKey();
    if (key.Is(pc::keys::kEnter)) return true;
    if (key.Is(pc::keys::kEsc)) return false;
    pc.Beep();
  }
}

}  // namespace ui
