// The prompt widgets every screen uses, the program's error line and fatal
// message, and the end every way out shares.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "ui/run_state.h"

namespace ui {

/// The Yes/No box in the lower middle of the screen: starts on YES, Esc
/// switches, Enter returns true for YES. Keys already in the buffer are read
/// as typed (an Esc stuffed before the call opens it on NO).
bool YesNoBox(pc::VirtualPc& pc);

/// The digit field editor at the cursor, whose field starts at (row,
/// column): at most limit - 1 digits, Enter ends. Returns the digits typed.
std::string FieldEditor(pc::VirtualPc& pc, int limit, int row, int column, int foreground, int background);

/// One key of a key line: its label at `col` in black on white, its meaning
/// right after it.
struct KeyLabel {
  int col;
  const char* key;
  const char* meaning;
};
/// The line of keys a screen offers on `row`, the meanings in `foreground`
/// on `background` (the colours it leaves).
void DrawKeyLine(pc::VirtualPc& pc, int row, std::initializer_list<KeyLabel> keys, int foreground, int background);
/// A choice prompt: `prompt` at (row, col) in cyan on black, then the
/// default key's label blinking black on white, the cursor on its letter.
/// The colours are left 3 on 0.
void DrawChoiceLine(pc::VirtualPc& pc, int row, int col, const std::string& prompt, const std::string& default_key);

/// The number a digit text stands for (0 when empty).
int DigitValue(const std::string& text);

/// "ERROR:" at (row, col) in blinking bright white on the background, the
/// text in white on the same background and a line break; cursor to row
/// 24, column 1; the print-screen byte back to 0; the program ends.
[[noreturn]] void FatalMessage(RunState& state, int row, int col, int background, const std::string& text);

/// "ERROR:" at (row, col) in blinking bright white on the background, then
/// the text in white on the same background; the cursor stays after it and
/// the colours are left 7 on the background. Every error line looks so.
void ShowError(pc::VirtualPc& pc, int row, int col, int background, const std::string& text);

/// The text cut into rows of at most `width` characters, each break at the
/// last blank that lets the row fit (the blank itself goes); a word longer
/// than a row is cut where the row ends.
std::vector<std::string> WrapAtBlanks(const std::string& text, int width);

/// ShowError at column 1 of `row` for a message that may be longer than a
/// row: "ERROR: " and the text wrapped at blanks over as many rows as it
/// needs, each row blanked to its end; the cursor ends at row 24, column 1.
void ShowLongError(pc::VirtualPc& pc, int row, const std::string& text);

/// How every way out that the program itself has ends: the cursor to row
/// 24, column 1 (the shell's prompt goes below the last screen), the
/// print-screen byte back to 0, exit code 0.
[[noreturn]] void EndProgram(pc::VirtualPc& pc);

/// " File "<name>" Is Not Found".
std::string FileMissingText(const std::string& name);

}  // namespace ui
