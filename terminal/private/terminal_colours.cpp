#include "terminal/private/terminal_colours.h"

namespace terminal {

namespace {

// PC colour -> curses colour, for the eight base colours.
constexpr int kCursesOf[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// Lightness of the PC's sixteen colours (0.299 R + 0.587 G + 0.114 B of
// the usual palette), to tell which of two colours is the lighter.
constexpr int kLightness[16] = {0, 19, 100, 119, 51, 70, 101, 170, 85, 104, 185, 204, 136, 155, 236, 255};

constexpr int kDarkGrey = 8;

int Columns(ColourDepth depth) { return depth == ColourDepth::kSixteen ? 16 : 8; }

}  // namespace

ColourDepth ChooseColourDepth(bool has_colours, int colours, int pairs) {
  if (!has_colours) return ColourDepth::kMono;
  if (colours >= 16 && pairs >= PairCount(ColourDepth::kSixteen)) return ColourDepth::kSixteen;
  if (colours >= 8 && pairs >= PairCount(ColourDepth::kEight)) return ColourDepth::kEight;
  return ColourDepth::kMono;
}

int PairCount(ColourDepth depth) {
  switch (depth) {
    case ColourDepth::kSixteen: return 128;
    case ColourDepth::kEight: return 64;
    case ColourDepth::kMono: break;
  }
  return 0;
}

int CursesColour(int pc_colour) {
  pc_colour &= 15;
  return pc_colour < 8 ? kCursesOf[pc_colour] : 8 + kCursesOf[pc_colour - 8];
}

CellLook LookOf(std::uint8_t attr, ColourDepth depth, bool dim_available) {
  const int fg = attr & 15;
  const int bg = (attr >> 4) & 7;
  CellLook look;
  look.blink = (attr & 0x80) != 0;
  switch (depth) {
    case ColourDepth::kSixteen: look.pair = bg * 16 + (fg ^ 7); break;
    case ColourDepth::kEight:
      look.pair = bg * 8 + ((fg & 7) ^ 7);
      look.bold = fg >= 8;
      break;
    case ColourDepth::kMono:
      if (fg == bg) {
        look.hidden = true;
        break;
      }
      look.reverse = kLightness[bg] > kLightness[fg];
      look.bold = fg > kDarkGrey;
      look.dim = fg == kDarkGrey;
      if (!dim_available) {
        // Two weights for three greys: dark grey (what is not open) stays
        // plain, the ordinary text joins the bright in bold.
        look.dim = false;
        look.bold = fg > kDarkGrey || (!look.reverse && fg != kDarkGrey);
      }
      break;
  }
  return look;
}

PairColours ColoursOfPair(int pair, ColourDepth depth) {
  const int n = Columns(depth);
  const int fg = (pair % n) ^ 7;
  const int bg = pair / n;
  return {CursesColour(fg), CursesColour(bg)};
}

}  // namespace terminal
