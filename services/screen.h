// Drawing on the 80 x 25 text screen, two ways:
//   - positioned printing (LOCATE / COLOR / PRINT): text in the current
//     colours at the cursor, which moves; printing wraps after column 80 and
//     a line break on row 24 or 25 scrolls rows 1-24;
//   - the primitives (DrawBox, FillRect, SetAttrRect, PutText, SaveRect,
//     RestoreRect), which write cells straight into video memory and never
//     move the cursor.
// Rows and columns count from 1. Texts are code page 437 bytes. An attribute
// of 255 (or -1) given to DrawBox, FillRect or PutText writes characters only.
// Drawing past the screen clips.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pc/virtual_pc.h"

namespace services {

// --- positioned printing ---------------------------------------------------

/// The 80 x 25 text mode: every cell (32, 7), cursor at 1,1.
void SetTextMode(pc::VirtualPc& pc);
/// COLOR foreground, background (foreground 16-31 blinks).
void Color(pc::VirtualPc& pc, int foreground, int background);
/// The attribute positioned printing writes in the current colours.
std::uint8_t CurrentAttribute(const pc::VirtualPc& pc);
/// The attribute of a colour pair.
std::uint8_t AttributeOf(int foreground, int background);
/// CLS: every cell a blank in the current colours; cursor to 1,1.
void Cls(pc::VirtualPc& pc);
/// LOCATE row, column.
void Locate(pc::VirtualPc& pc, int row, int col);
/// Cursor shown (with scan lines start-end) or hidden.
void ShowCursor(pc::VirtualPc& pc, bool visible, int start_line = -1, int end_line = -1);
/// PRINT text; (no line break).
void Print(pc::VirtualPc& pc, const std::string& text);
/// A line break: column 1 of the next row; on rows 24 and 25 rows 1-24
/// scroll up and the cursor stays on row 24.
void LineBreak(pc::VirtualPc& pc);
/// LOCATE then PRINT.
void PrintAt(pc::VirtualPc& pc, int row, int col, const std::string& text);
/// COLOR, LOCATE then PRINT.
void PrintAt(pc::VirtualPc& pc, int row, int col, const std::string& text, int foreground, int background);
/// The code page 437 bytes of a UTF-8 literal ("╔═╗", "◄─┘").
std::string Cp(const std::string& utf8);
/// The Enter key sign, characters 17, 196 and 217.
inline const std::string kEnterSign = "\x11\xC4\xD9";

// --- the screen's vocabulary -------------------------------------------------

/// A rectangle of cells, both corners included.
struct Rect {
  int top = 1, left = 1, bottom = 1, right = 1;
};

/// The frames DrawBox draws.
enum class BoxStyle {
  kSingle = 1,        ///< ┌─┐ │ └─┘
  kDouble = 2,        ///< ╔═╗ ║ ╚═╝
  kDoubleAcross = 3,  ///< ╒═╕ │ ╘═╛: double top and bottom, single sides
  kDoubleSides = 4,   ///< ╓─╖ ║ ╙─╜: single top and bottom, double sides
};

/// The colour numbers of COLOR and PrintAt: a foreground 0-15 (kBlink
/// added: blinking), a background 0-7.
namespace colour {
constexpr int kBlack = 0;
constexpr int kBlue = 1;
constexpr int kGreen = 2;
constexpr int kCyan = 3;
constexpr int kRed = 4;
constexpr int kMagenta = 5;
constexpr int kBrown = 6;
constexpr int kGrey = 7;
constexpr int kDarkGrey = 8;
constexpr int kLightBlue = 9;
constexpr int kLightGreen = 10;
constexpr int kLightCyan = 11;
constexpr int kLightRed = 12;
constexpr int kLightMagenta = 13;
constexpr int kYellow = 14;
constexpr int kWhite = 15;
constexpr int kBlink = 16;  ///< added to a foreground
}  // namespace colour

/// The attributes the screens use, named for their colours: foreground +
/// 16 x background, +128 for a blinking foreground.
namespace attr {
constexpr int kBlack = 0x00;  ///< a blanked cell
constexpr int kBrownOnBlack = 0x06;
constexpr int kGreyOnBlack = 0x07;      ///< the plain screen
constexpr int kDarkGreyOnBlack = 0x08;  ///< a panel's shadow
constexpr int kWhiteOnBlack = 0x0F;
constexpr int kMagentaOnBlue = 0x15;
constexpr int kGreyOnBlue = 0x17;
constexpr int kWhiteOnBlue = 0x1F;
constexpr int kDarkGreyOnBlue = 0x18;  ///< a menu line not offered
constexpr int kGreyOnRed = 0x47;
constexpr int kGreyOnMagenta = 0x57;
constexpr int kBlackOnGrey = 0x70;  ///< a team bar, a chosen answer
constexpr int kBlinkingBlackOnWhite = 0xF0;
constexpr int kKeep = 0xFF;  ///< writes characters only
}  // namespace attr

// --- primitives --------------------------------------------------------------

/// A frame on the border cells of the rectangle; styles 1 single, 2 double,
/// 3 and 4 mixed, any other value n draws character n all round.
void DrawBox(pc::VirtualPc& pc, int top, int left, int bottom, int right, int style, int attr);
/// Every cell of the rectangle a blank in the attribute.
void FillRect(pc::VirtualPc& pc, int top, int left, int bottom, int right, int attr);
/// Every cell's attribute byte; characters stay (255 is stored as such).
void SetAttrRect(pc::VirtualPc& pc, int top, int left, int bottom, int right, int attr);
/// Writes the text into the cells from the cursor on, in memory order
/// (after column 80 comes column 1 of the next row); the cursor stays.
void PutText(pc::VirtualPc& pc, const std::string& text, int attr);
/// Copies the rectangle's cells (character, attribute) into the buffer in
/// visiting order; the buffer grows to fit when smaller.
void SaveRect(pc::VirtualPc& pc, int top, int left, int bottom, int right, std::vector<std::uint8_t>& buffer);
/// Copies the buffer back into the rectangle's cells.
void RestoreRect(pc::VirtualPc& pc, int top, int left, int bottom, int right, const std::vector<std::uint8_t>& buffer);
/// The same, by rectangle and frame style.
void DrawBox(pc::VirtualPc& pc, const Rect& r, BoxStyle style, int attr);
void FillRect(pc::VirtualPc& pc, const Rect& r, int attr);
void SetAttrRect(pc::VirtualPc& pc, const Rect& r, int attr);
void SaveRect(pc::VirtualPc& pc, const Rect& r, std::vector<std::uint8_t>& buffer);
void RestoreRect(pc::VirtualPc& pc, const Rect& r, const std::vector<std::uint8_t>& buffer);
/// Classifies the display once per run (pc.adapter_state).
void DetectAdapter(pc::VirtualPc& pc);
/// Asked of the BIOS afresh on each call, without DetectAdapter's kept
/// answer: true on a colour display that gives no EGA information (a CGA),
/// whose video accesses wait for the retrace. DrawBox and the clock ask so.
bool NeedsRetraceWait(pc::VirtualPc& pc);
/// Waits for the start of the next horizontal retrace on port 3DAh, the
/// wait before each video access on a CGA (the primitives, the clock).
void WaitForRetrace(pc::VirtualPc& pc);

/// The screen as text, one line of 80 characters a row, as UTF-8 (code 0 a
/// blank); rows joined by "\n".
std::string ScreenText(const pc::VirtualPc& pc);
/// One row (1-25) as UTF-8.
std::string RowText(const pc::VirtualPc& pc, int row);

}  // namespace services
