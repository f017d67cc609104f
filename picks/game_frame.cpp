#include "picks/game_frame.h"

#include <string>

#include "services/screen.h"

namespace picks {

namespace colour = services::colour;

using services::Color;
using services::DrawBox;
using services::FillRect;
using services::PrintAt;

void DrawGameHeading(pc::VirtualPc& pc, int n) {
  services::Cls(pc);
  DrawBox(pc, {1, 17, 3, 59}, services::BoxStyle::kSingle, services::attr::kBrownOnBlack);
  // The closing part loses a blank from game 10 on, so the heading is 39
  // characters either way. A game number is a whole positive number, so its
  // number text is a blank and its digits.
  const std::string closing = n <= 9 ? "       * * * * " : "      * * * * ";
  PrintAt(pc, 2, 19, " * * * *       GAME # " + std::to_string(n) + " " + closing, colour::kBlack, colour::kGrey);
  Color(pc, colour::kCyan, colour::kBlack);
}

void DrawAtFrame(pc::VirtualPc& pc) {
  DrawBox(pc, {21, 18, 23, 31}, services::BoxStyle::kSingle, services::attr::kBrownOnBlack);
  DrawBox(pc, {21, 48, 23, 61}, services::BoxStyle::kSingle, services::attr::kBrownOnBlack);
  FillRect(pc, {22, 20, 22, 29}, services::attr::kBlackOnGrey);
  FillRect(pc, {22, 50, 22, 59}, services::attr::kBlackOnGrey);
  PrintAt(pc, 23, 37, "- AT -", colour::kCyan, colour::kBlack);
}

void ClearGameArea(pc::VirtualPc& pc) {
  FillRect(pc, {4, 3, 20, 70}, services::attr::kBlack);
  FillRect(pc, {21, 36, 22, 43}, services::attr::kBlack);
  FillRect(pc, {24, 24, 25, 52}, services::attr::kBlack);
}

}  // namespace picks
