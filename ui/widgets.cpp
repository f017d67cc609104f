/*
 * Draws the prompts, key lines and error lines that screens share, and ends the program. The input
 * widgets loop on WaitKey until Enter and beep at keys they don't take. Printing uses the PC's
 * current cursor and colours, so the order of Locate, Color and Print matters. Errors build on
 * ShowError: FatalMessage adds the end of the program, while ShowLongError wraps the text first.
 */
#include "ui/widgets.h"

#include <cassert>

#include "services/screen.h"

namespace ui {

namespace colour = services::colour;

using services::Color;
using services::Locate;
using services::Print;
using services::PrintAt;

namespace {

bool IsDigitKey(const pc::Key& key) { return !key.Extended() && key.ch >= '0' && key.ch <= '9'; }

// Both words are redrawn with swapped colours, 0 on 7 for the chosen one, so the old highlight
// goes.
void ShowYesNoChoice(pc::VirtualPc& pc, bool yes) {
  PrintAt(pc, 19, 37, "  YES ", yes ? 0 : 7, yes ? 7 : 0);
  PrintAt(pc, 21, 37, "  NO  ", yes ? 7 : 0, yes ? 0 : 7);
  Color(pc, colour::kGrey, colour::kBlack);
}

}  // namespace

bool YesNoBox(pc::VirtualPc& pc) {
  Color(pc, colour::kMagenta, colour::kBlack);
  PrintAt(pc, 18, 36, services::Cp("╔══════╗"));
  PrintAt(pc, 19, 36, services::Cp("║      ║"));
  PrintAt(pc, 20, 36, services::Cp("╠══════╣"));
  PrintAt(pc, 21, 36, services::Cp("║      ║"));
  PrintAt(pc, 22, 36, services::Cp("╚══════╝"));
  Color(pc, colour::kGreen, colour::kBlack);
  PrintAt(pc, 24, 24, "Use (Esc) To Change  Yes / No");
  PrintAt(pc, 25, 24, "      ( " + services::kEnterSign + " ) To Select");
  bool yes = true;
  ShowYesNoChoice(pc, yes);
  for (;;) {
    pc::Key key = pc.WaitKey();
    if (key.Is(pc::keys::kEnter)) break;
    if (key.Is(pc::keys::kEsc)) {
      yes = !yes;
      ShowYesNoChoice(pc, yes);
    } else {
      pc.Beep();
    }
  }
  Color(pc, colour::kGrey, colour::kBlack);
  return yes;
}

// The cursor must already be at (row, first_column), as the first digit prints where it stands. At
// each key read count equals text.size(). With limit 4, three digits are kept and a fourth beeps
// and empties the field; with limit 1 no digit is kept.
std::string FieldEditor(pc::VirtualPc& pc, int limit, int row, int first_column, int foreground, int background) {
  const std::string blanks(static_cast<std::size_t>(limit > 1 ? limit - 1 : 0), ' ');
  std::string text;
  int count = 0;
  for (;;) {
    pc::Key key = pc.WaitKey();
    if (key.Is(pc::keys::kEnter)) return text;
    if (key.Is(pc::keys::kBackspace)) {
      if (count == 0) {
        pc.Beep();
        continue;
      }
      --count;
      Locate(pc, row, first_column + count);
      services::PutText(pc, " ", services::attr::kKeep);
      text.resize(static_cast<std::size_t>(count));
      continue;
    }
    if (!IsDigitKey(key)) {
      pc.Beep();
      continue;
    }
    // The first digit clears whatever the caller showed in the field.
    if (count == 0) services::PutText(pc, blanks, services::attr::kKeep);
    ++count;
    if (count >= limit) {
      // One digit too many: the field starts again, empty.
      pc.Beep();
      Locate(pc, row, first_column);
      services::PutText(pc, blanks, services::attr::kKeep);
      text.clear();
      count = 0;
      continue;
    }
    text.push_back(static_cast<char>(key.ch));
    Color(pc, 7, background);
    Print(pc, std::string(1, static_cast<char>(key.ch)));
    Color(pc, foreground, background);
  }
}

void DrawKeyLine(pc::VirtualPc& pc, int row, std::initializer_list<KeyLabel> keys, int foreground, int background) {
  for (const KeyLabel& label : keys) {
    PrintAt(pc, row, label.col, label.key, colour::kBlack, colour::kGrey);
    // Set again for each key, since its label changed the colours.
    Color(pc, foreground, background);
    Print(pc, label.meaning);
  }
}

void DrawChoiceLine(pc::VirtualPc& pc, int row, int col, const std::string& prompt, const std::string& default_key) {
  PrintAt(pc, row, col, prompt, colour::kCyan, colour::kBlack);
  const int key_col = col + static_cast<int>(prompt.size());
  Locate(pc, row, key_col);
  // Blinking black on white, written beside the cursor without moving it.
  services::PutText(pc, default_key, 240);
  // With a 10-character prompt at column 5, the label starts at column 15 and the cursor rests at
  // 16.
  Locate(pc, row, key_col + 1);
}

void FatalMessage(RunState& state, int row, int col, int background, const std::string& text) {
  ShowError(state.pc, row, col, background, text);
  services::LineBreak(state.pc);
  EndProgram(state.pc);
}

void ShowError(pc::VirtualPc& pc, int row, int col, int background, const std::string& text) {
  Locate(pc, row, col);
  Color(pc, 31, background);
  Print(pc, "ERROR:");
  Color(pc, 7, background);
  Print(pc, text);
}

// With width 6, "ab cde fgh" gives "ab cde" and "fgh": the blank at index 6 ends a full row and is
// dropped. The start index never passes the text's end, so the unsigned subtraction in the loop
// test can't wrap.
std::vector<std::string> WrapAtBlanks(const std::string& text, int width) {
  assert(width > 0);
  const auto room = static_cast<std::size_t>(width);
  std::vector<std::string> rows;
  std::size_t from = 0;
  while (text.size() - from > room) {
    // A blank just past the row's end is a break too: the row is then full.
    const std::size_t blank = text.rfind(' ', from + room);
    // No blank after the row's start: the word is cut, so that the start index still advances and
    // the loop ends.
    if (blank == std::string::npos || blank <= from) {
      rows.push_back(text.substr(from, room));
      from += room;
    } else {
      rows.push_back(text.substr(from, blank - from));
      from = blank + 1;
    }
  }
  rows.push_back(text.substr(from));
  return rows;
}

void ShowLongError(pc::VirtualPc& pc, int row, const std::string& text) {
  const std::string error = "ERROR:";
  const auto rows = WrapAtBlanks(error + " " + text, pc::kColumns);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::string& line = rows[i];
    if (i == 0) {
      // ShowError prints the prefix itself, but the wrap had to count it, so it is cut off only
      // here.
      ShowError(pc, row, 1, 0, line.substr(error.size()));
    } else {
      Locate(pc, row + static_cast<int>(i), 1);
      Print(pc, line);
    }
    // Blank to the row's end, so that nothing of the screen below (the
    // title's "Loading Data...") reads as part of the message.
    const int end_col = pc.cursor().col;
    // A full row has nothing to blank. Otherwise a cursor at column c leaves kColumns + 1 - c
    // cells, its own included.
    if (line.size() < static_cast<std::size_t>(pc::kColumns)) {
      Print(pc, std::string(static_cast<std::size_t>(pc::kColumns + 1 - end_col), ' '));
    }
  }
  Locate(pc, 24, 1);
}

void EndProgram(pc::VirtualPc& pc) {
  Locate(pc, 24, 1);
  pc.print_screen_status = 0;
  // Leaves by exception, so callers' destructors run; a handler on the way that swallowed it would
  // keep the program going.
  throw pc::ProgramEnd{0};
}

std::string FileMissingText(const std::string& name) { return " File \"" + name + "\" Is Not Found"; }

// Stops at the first character that is not a digit: "12a" gives 12, "a12" gives 0. The number must
// fit an int.
int DigitValue(const std::string& text) {
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace ui
