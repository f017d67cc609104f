/*
 * Draws on the text screen held by pc::VirtualPc. Print and LineBreak take colours and position
 * from `pc` and write at the cursor as they move it, while the primitives get their attributes
 * from an argument or a buffer. Apart from DrawBox, the primitives first run DetectAdapter, which
 * keeps its result in pc.adapter_state, and then wait for a retrace before each cell if that
 * result asks for it. The Rect overloads just pass their corners on.
 */
#include "services/screen.h"

#include "pc/cp437.h"

namespace services {

namespace {

// Every access of a primitive goes through here.
void RetraceWait(pc::VirtualPc& pc, bool wait) {
  if (wait) WaitForRetrace(pc);
}

// DetectAdapter returns at once when the display is already classified, so calling this at the
// start of each primitive costs little after the first.
bool PrimitiveWait(pc::VirtualPc& pc) {
  DetectAdapter(pc);
  return pc.adapter_state.retrace_port;
}

void ScrollUp(pc::VirtualPc& pc) {
  auto& v = pc.video();
  // Rows go from top to bottom so that each one is read before it is overwritten: row 2 moves to
  // row 1, then row 3 to row 2. Row 25 is not touched.
  for (int row = 1; row < 24; ++row) {
    for (int i = 0; i < pc::kRowStride; ++i) v[(row - 1) * pc::kRowStride + i] = v[row * pc::kRowStride + i];
  }
  std::uint8_t attr = CurrentAttribute(pc);
  for (int col = 1; col <= pc::kColumns; ++col) pc.SetCell(24, col, 32, attr);
}

}  // namespace

bool NeedsRetraceWait(pc::VirtualPc& pc) {
  int bh = 0, cl = 0;
  // The BIOS byte at 0x63 is the low half of the CRT controller's port, B4h (of 3B4h) on a
  // monochrome display.
  return pc.bios_data()[0x63] != 0xB4 && !pc.EgaInformation(bh, cl);
}

void WaitForRetrace(pc::VirtualPc& pc) {
  // The end of a retrace in progress, then the start of the next, as a CGA
  // needs to avoid snow. The virtual port toggles, so the waits are short.
  while (pc.InPort(0x3DA) & 1) {
  }
  while (!(pc.InPort(0x3DA) & 1)) {
  }
}

// Blanks with attribute 7 whatever the current colours are, and leaves those colours set; Cls
// blanks with them instead.
void SetTextMode(pc::VirtualPc& pc) {
  for (int row = 1; row <= pc::kRows; ++row)
    for (int col = 1; col <= pc::kColumns; ++col) pc.SetCell(row, col, 32, 7);
  pc.cursor().row = 1;
  pc.cursor().col = 1;
}

std::uint8_t AttributeOf(int foreground, int background) {
  // Bit 7 is the blink bit, so the background is held to three bits. Foreground 31 on background 1
  // gives 15 + 16 + 128 = 159.
  int attr = (foreground & 15) + 16 * (background & 7);
  if (foreground >= 16) attr += 128;
  return static_cast<std::uint8_t>(attr);
}

void Color(pc::VirtualPc& pc, int foreground, int background) {
  pc.foreground = foreground;
  pc.background = background;
}

std::uint8_t CurrentAttribute(const pc::VirtualPc& pc) { return AttributeOf(pc.foreground, pc.background); }

void Cls(pc::VirtualPc& pc) {
  std::uint8_t attr = CurrentAttribute(pc);
  for (int row = 1; row <= pc::kRows; ++row)
    for (int col = 1; col <= pc::kColumns; ++col) pc.SetCell(row, col, 32, attr);
  pc.cursor().row = 1;
  pc.cursor().col = 1;
}

void Locate(pc::VirtualPc& pc, int row, int col) {
  // Out-of-range positions are moved to the nearest edge, so row 0 becomes 1 and column 90 becomes
  // 80.
  pc.cursor().row = row < 1 ? 1 : (row > pc::kRows ? pc::kRows : row);
  pc.cursor().col = col < 1 ? 1 : (col > pc::kColumns ? pc::kColumns : col);
}

void ShowCursor(pc::VirtualPc& pc, bool visible, int start_line, int end_line) {
  pc.cursor().visible = visible;
  // A negative line, the default, keeps the scan line set earlier.
  if (start_line >= 0) pc.cursor().start_line = static_cast<std::uint8_t>(start_line);
  if (end_line >= 0) pc.cursor().end_line = static_cast<std::uint8_t>(end_line);
}

void LineBreak(pc::VirtualPc& pc) {
  auto& c = pc.cursor();
  c.col = 1;
  // A cursor on row 25 ends up on row 24 too, since the scroll leaves row 25 alone.
  if (c.row >= 24) {
    ScrollUp(pc);
    c.row = 24;
  } else {
    ++c.row;
  }
}

void Print(pc::VirtualPc& pc, const std::string& text) {
  std::uint8_t attr = CurrentAttribute(pc);
  auto& c = pc.cursor();
  for (unsigned char ch : text) {
    // The wrap is taken when the next character needs a cell, so a text
    // that ends in column 80 leaves no empty line behind it.
    if (c.col > pc::kColumns) LineBreak(pc);
    pc.SetCell(c.row, c.col, ch, attr);
    ++c.col;
  }
}

void PrintAt(pc::VirtualPc& pc, int row, int col, const std::string& text) {
  Locate(pc, row, col);
  Print(pc, text);
}

void PrintAt(pc::VirtualPc& pc, int row, int col, const std::string& text, int foreground, int background) {
  // The colours stay set after the call and apply to later printing and to Cls.
  Color(pc, foreground, background);
  PrintAt(pc, row, col, text);
}

std::string Cp(const std::string& utf8) { return pc::Cp437FromUtf8(utf8); }

void DetectAdapter(pc::VirtualPc& pc) {
  auto& s = pc.adapter_state;
  // Kind 0 means not yet classified. Each way out below sets another value, so the work is done
  // once.
  if (s.kind != 0) return;
  s.mono_segment = false;
  const bool mono_port = pc.bios_data()[0x63] == 0xB4;
  if (mono_port) {
    s.mono_segment = true;
    // A Hercules card shows itself by bit 7 of port 3BAh changing while it is polled. If the bit
    // holds still for 32768 reads, the checks go on, so a monochrome VGA or EGA is still
    // recognised below.
    std::uint8_t first = pc.InPort(0x3BA) & 0x80;
    for (int i = 0; i < 32768; ++i) {
      if ((pc.InPort(0x3BA) & 0x80) != first) {
        s.kind = 2;
        return;
      }
    }
  }
  int display = 0;
  // Codes other than 7 and 8 are not final and fall through to the EGA query.
  if (pc.DisplayCombination(display)) {
    if (display == 7) {
      s.kind = 6;
      return;
    }
    if (display == 8) {
      s.kind = 7;
      return;
    }
  }
  int bh = 0, cl = 0;
  if (pc.EgaInformation(bh, cl) && (cl & 0x06) != 0x06) {
    s.kind = bh == 0 ? 5 : 4;
    return;
  }
  if (mono_port) {
    s.kind = 1;
  } else {
    s.kind = 3;
    // The one place that asks for retrace waits: a colour display that passed neither the VGA nor
    // the EGA check.
    s.retrace_port = true;
  }
}

void DrawBox(pc::VirtualPc& pc, int top, int left, int bottom, int right, int style, int attr) {
  struct Chars {
    std::uint8_t h, v, tl, tr, bl, br;
  };
  Chars c{};
  switch (style & 0xFF) {
    case 1: c = {196, 179, 218, 191, 192, 217}; break;
    case 2: c = {205, 186, 201, 187, 200, 188}; break;
    case 3: c = {205, 179, 213, 184, 212, 190}; break;
    case 4: c = {196, 186, 214, 183, 211, 189}; break;
    // The low byte itself becomes the character, so style 219 draws a frame of solid blocks, while
    // 257 has low byte 1 and draws the single frame.
    default: {
      auto n = static_cast<std::uint8_t>(style & 0xFF);
      c = {n, n, n, n, n, n};
    }
  }
  // DrawBox classifies the display on every call, without keeping state.
  const bool wait = NeedsRetraceWait(pc);
  // The mask makes -1 and 255 the same request, since -1 & 0xFF is 255.
  const bool chars_only = (attr & 0xFF) == 0xFF;
  auto put = [&](int row, int col, std::uint8_t ch) {
    RetraceWait(pc, wait);
    if (chars_only)
      pc.SetChar(row, col, ch);
    else
      pc.SetCell(row, col, ch, static_cast<std::uint8_t>(attr & 0xFF));
  };
  // The columns strictly between the corners: 22 to 55 leaves 32. Adjacent corners give 0 and the
  // edge loops do nothing.
  const int w = right - left - 1;
  put(top, left, c.tl);
  for (int i = 1; i <= w; ++i) put(top, left + i, c.h);
  put(top, right, c.tr);
  for (int row = top + 1; row <= bottom - 1; ++row) {
    put(row, left, c.v);
    put(row, right, c.v);
  }
  put(bottom, left, c.bl);
  for (int i = 1; i <= w; ++i) put(bottom, left + i, c.h);
  put(bottom, right, c.br);
}

void FillRect(pc::VirtualPc& pc, int top, int left, int bottom, int right, int attr) {
  const bool wait = PrimitiveWait(pc);
  const bool chars_only = (attr & 0xFF) == 0xFF;
  for (int row = top; row <= bottom; ++row)
    for (int col = left; col <= right; ++col) {
      RetraceWait(pc, wait);
      if (chars_only)
        pc.SetChar(row, col, 32);
      else
        pc.SetCell(row, col, 32, static_cast<std::uint8_t>(attr & 0xFF));
    }
}

void SetAttrRect(pc::VirtualPc& pc, int top, int left, int bottom, int right, int attr) {
  const bool wait = PrimitiveWait(pc);
  for (int row = top; row <= bottom; ++row)
    for (int col = left; col <= right; ++col) {
      RetraceWait(pc, wait);
      pc.SetAttr(row, col, static_cast<std::uint8_t>(attr & 0xFF));
    }
}

void PutText(pc::VirtualPc& pc, const std::string& text, int attr) {
  const bool wait = PrimitiveWait(pc);
  const bool chars_only = (attr & 0xFF) == 0xFF;
  // A zero-based index makes the row wrap fall out of the division: row 3, column 78 is cell 237,
  // and three characters later cell 240 is row 4, column 1. The column 81 that Print can leave
  // also maps to the next row's start.
  int cell = (pc.cursor().row - 1) * pc::kColumns + (pc.cursor().col - 1);
  for (unsigned char ch : text) {
    if (cell >= pc::kRows * pc::kColumns) break;  // past the last cell: clipped
    int row = cell / pc::kColumns + 1, col = cell % pc::kColumns + 1;
    RetraceWait(pc, wait);
    if (chars_only)
      pc.SetChar(row, col, ch);
    else
      pc.SetCell(row, col, ch, static_cast<std::uint8_t>(attr & 0xFF));
    ++cell;
  }
}

void SaveRect(pc::VirtualPc& pc, int top, int left, int bottom, int right, std::vector<std::uint8_t>& buffer) {
  const bool wait = PrimitiveWait(pc);
  // Two bytes a cell: rows 16-20 by columns 6-35 need 2 x 5 x 30 = 300. A larger buffer keeps its
  // size and the bytes past `need`.
  const std::size_t need = 2u * (bottom - top + 1) * (right - left + 1);
  if (buffer.size() < need) buffer.resize(need);
  std::size_t at = 0;
  for (int row = top; row <= bottom; ++row)
    for (int col = left; col <= right; ++col) {
      RetraceWait(pc, wait);
      buffer[at++] = pc.CharAt(row, col);
      buffer[at++] = pc.AttrAt(row, col);
    }
}

void RestoreRect(pc::VirtualPc& pc, int top, int left, int bottom, int right, const std::vector<std::uint8_t>& buffer) {
  const bool wait = PrimitiveWait(pc);
  std::size_t at = 0;
  for (int row = top; row <= bottom; ++row)
    for (int col = left; col <= right; ++col) {
      // A buffer that runs out ends the copy and leaves the remaining cells as they are. The
      // rectangle must have the saved one's shape, because the buffer records no dimensions.
      if (at + 1 >= buffer.size()) return;
      RetraceWait(pc, wait);
      pc.SetCell(row, col, buffer[at], buffer[at + 1]);
      at += 2;
    }
}

// A glyph can take several bytes in UTF-8, so the string may be longer than 80 bytes.
std::string RowText(const pc::VirtualPc& pc, int row) {
  std::string out;
  for (int col = 1; col <= pc::kColumns; ++col) out += pc::Cp437Glyph(pc.CharAt(row, col));
  return out;
}

std::string ScreenText(const pc::VirtualPc& pc) {
  std::string out;
  for (int row = 1; row <= pc::kRows; ++row) {
    if (row > 1) out.push_back('\n');
    out += RowText(pc, row);
  }
  return out;
}

// The cast works because the values of BoxStyle are the style numbers 1 to 4 of the switch above.
void DrawBox(pc::VirtualPc& pc, const Rect& r, BoxStyle style, int attr) {
  DrawBox(pc, r.top, r.left, r.bottom, r.right, static_cast<int>(style), attr);
}
void FillRect(pc::VirtualPc& pc, const Rect& r, int attr) { FillRect(pc, r.top, r.left, r.bottom, r.right, attr); }
void SetAttrRect(pc::VirtualPc& pc, const Rect& r, int attr) {
  SetAttrRect(pc, r.top, r.left, r.bottom, r.right, attr);
}
void SaveRect(pc::VirtualPc& pc, const Rect& r, std::vector<std::uint8_t>& buffer) {
  SaveRect(pc, r.top, r.left, r.bottom, r.right, buffer);
}
void RestoreRect(pc::VirtualPc& pc, const Rect& r, const std::vector<std::uint8_t>& buffer) {
  RestoreRect(pc, r.top, r.left, r.bottom, r.right, buffer);
}

}  // namespace services
