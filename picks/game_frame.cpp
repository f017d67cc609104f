#include "picks/game_frame.h"

#include <string>

#include "services/screen.h"

namespace picks {

namespace colour = toolkit::colour;

using toolkit::Color;
using toolkit::DrawBox;
using toolkit::FillRect;
using toolkit::PrintAt;

void DrawGameHeading(toolkit::VirtualPc& pc, int n) {
  toolkit::Cls(pc);
  DrawBox(pc, {1, 17, 3, 59}, toolkit::BoxStyle::kSingle, toolkit::attr::kBrownOnBlack);
  // The closing part loses a blank from game 10 on, so the heading is 39
  // characters either way. A game number is a whole positive number, so its
  // number text is a blank and its digits.
  const std::string closing = n <= 9 ? "       * * * * " : "      * * * * ";
  PrintAt(pc, 2, 19, " * * * *       GAME # " + std::to_string(n) + " " + closing, colour::kBlack, colour::kGrey);
  Color(pc, colour::kCyan, colour::kBlack);
}

void DrawAtFrame(toolkit::VirtualPc& pc) {
  DrawBox(pc, {21, 18, 23, 31}, toolkit::BoxStyle::kSingle, toolkit::attr::kBrownOnBlack);
  DrawBox(pc, {21, 48, 23, 61}, toolkit::BoxStyle::kSingle, toolkit::attr::kBrownOnBlack);
  FillRect(pc, {22, 20, 22, 29}, toolkit::attr::kBlackOnGrey);
  FillRect(pc, {22, 50, 22, 59}, toolkit::attr::kBlackOnGrey);
  PrintAt(pc, 23, 37, "- AT -", colour::kCyan, colour::kBlack);
}

void ClearGameArea(toolkit::VirtualPc& pc) {
  FillRect(pc, {4, 3, 20, 70}, toolkit::attr::kBlack);
  FillRect(pc, {21, 36, 22, 43}, toolkit::attr::kBlack);
  FillRect(pc, {24, 24, 25, 52}, toolkit::attr::kBlack);
}

}  // namespace picks
