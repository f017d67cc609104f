// Attribute bytes as terminal colours. Pure table, no I/O, no curses.
//
// An attribute byte is: bit 7 blink, bits 4-6 background (0-7), bits 0-3
// foreground (0-15, 8-15 the bright ones). The PC's colour numbers run
// black, blue, green, cyan, red, magenta, brown, light grey; curses numbers
// them black, red, green, yellow, blue, magenta, cyan, white, with 8-15 the
// bright forms on terminals that have 16 colours.
//
// Three depths:
//   sixteen  16 colours and 128 pairs: every foreground on every background
//   eight    8 colours and 64 pairs: bright foregrounds through bold
//   mono     no colours: reverse video when the background is lighter than
//            the foreground, bold for bright and dim for dark grey text
//            (without dim: plain dark grey, the rest bold), and text in
//            its own background colour hidden
// In every depth bit 7 blinks.
//
// Pair numbers are background * N + (foreground XOR 7), N = 16 or 8, so
// that light grey on black (attribute 7, the screen's plain look) is pair 0,
// the pair curses keeps for the terminal's defaults.
#pragma once

#include <cstdint>

namespace terminal {

enum class ColourDepth { kMono, kEight, kSixteen };

/// The depth a terminal supports: `has_colours` (has_colors()), its number
/// of colours (COLORS) and of pairs (COLOR_PAIRS).
ColourDepth ChooseColourDepth(bool has_colours, int colours, int pairs);

/// How one cell is shown.
struct CellLook {
  int pair = 0;  ///< the colour pair (0 in mono)
  bool bold = false;
  bool dim = false;
  bool blink = false;
  bool reverse = false;
  bool hidden = false;  ///< draw a blank: the text is in its own background colour
};

/// The look of a cell with attribute `attr` at the terminal's depth.
/// `dim_available`: the terminal has a dim attribute; in mono without it,
/// dark grey text is plain and the other text (reverse video aside) bold,
/// so that what is greyed out still looks it.
CellLook LookOf(std::uint8_t attr, ColourDepth depth, bool dim_available = true);

/// The number of pairs a depth uses (0 to PairCount - 1; pair 0 is the
/// terminal's own).
int PairCount(ColourDepth depth);

/// Curses colour numbers of a pair.
struct PairColours {
  int foreground = 7;
  int background = 0;
};
/// The colours to initialise pair `pair` (1 to PairCount - 1) with.
PairColours ColoursOfPair(int pair, ColourDepth depth);

/// The curses number of a PC colour 0-15 (8-15 give 8-15).
int CursesColour(int pc_colour);

}  // namespace terminal
