#include "ui/intro_card.h"

#include "toolkit/screen.h"

namespace ui {

using toolkit::DrawBox;
using toolkit::FillRect;
using toolkit::PrintAt;

void DrawIntroCard(ui::RunState& state, const std::string& title, const std::string& line1,
                   const std::string& line2, const std::string& line3) {
  auto& pc = state.pc;
  toolkit::Color(pc, 7, 1);
  toolkit::Cls(pc);
  FillRect(pc, 5, 17, 16, 60, 71);

  // The title in its magenta frame, with a shadow.
  DrawBox(pc, 6, 22, 8, 55, 2, 87);
  PrintAt(pc, 7, 23, title, 7, 5);
  FillRect(pc, 7, 56, 8, 57, 0);
  FillRect(pc, 9, 24, 9, 57, 0);

  // The card around the three lines, with a shadow.
  DrawBox(pc, 4, 16, 17, 61, 1, 71);
  PrintAt(pc, 11, 17, line1, 7, 4);
  PrintAt(pc, 13, 17, line2);
  PrintAt(pc, 15, 17, line3);
  FillRect(pc, 5, 62, 17, 63, 0);
  FillRect(pc, 18, 18, 18, 63, 0);

  // The small "Press <Enter>" box.
  DrawBox(pc, 20, 48, 22, 61, 1, 71);
  PrintAt(pc, 21, 49, " Press  " + toolkit::kEnterSign + " ", 7, 4);
  toolkit::Color(pc, 7, 0);
  FillRect(pc, 21, 62, 22, 63, 0);
  FillRect(pc, 23, 50, 23, 63, 0);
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
