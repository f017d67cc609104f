/*
 * One forward scan turns the text into rows of cells, with i as the position and line as the
 * current line number. The inner loop reads one cell and goes on to the next at a comma, or leaves
 * the row at a line end or the end of the text. The first row that is not blank becomes the
 * header, whose names the column lookup compares without regard to case.
 */
#include "commands/csv_table.h"

#include <cctype>

namespace commands {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool SameWord(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // std::tolower is undefined for negative values other than EOF, and a plain char may be
    // negative for bytes above 127.
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

}  // namespace

std::string TrimBlanks(std::string_view text) {
  std::size_t begin = 0, end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  return std::string(text.substr(begin, end - begin));
}

std::optional<std::size_t> CsvTable::Column(std::string_view name) const {
  for (std::size_t i = 0; i < header.cells.size(); ++i) {
    if (SameWord(header.cells[i], name)) return i;
  }
  return std::nullopt;
}

bool ParseCsv(std::string_view text, CsvTable& table, std::string& error) {
  table = {};
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  int line = 1;
  std::size_t i = 0;
  const std::size_t n = text.size();
  auto fail = [&](const std::string& what) {
    error = "line " + std::to_string(line) + ": " + what;
    return false;
  };
  bool have_header = false;
  while (i < n) {
    CsvTable::Row row;
    row.line = line;
    bool blank_line = true;
    for (;;) {  // one cell
      std::string cell;
      while (i < n && IsBlank(text[i])) ++i;
      if (i < n && text[i] == '"') {
        blank_line = false;
        const int opened_on = line;
        ++i;
        for (;;) {
          if (i >= n) {
            // The scan has run to the end of the text by now, so the message goes back to the line
            // where the quote was opened.
            line = opened_on;
            return fail("a quoted cell is not closed");
          }
          const char c = text[i++];
          if (c == '"') {
            if (i < n && text[i] == '"') {
              cell += '"';
              ++i;
              continue;
            }
            break;
          }
          if (c == '\n') ++line;
          cell += c;
        }
        while (i < n && IsBlank(text[i])) ++i;
        if (i < n && text[i] != ',' && text[i] != '\n' && text[i] != '\r') return fail("text after a quoted cell");
      } else {
        while (i < n && text[i] != ',' && text[i] != '\n' && text[i] != '\r') cell += text[i++];
        cell = TrimBlanks(cell);
        if (!cell.empty()) blank_line = false;
      }
      row.cells.push_back(std::move(cell));
      if (i < n && text[i] == ',') {
        // A comma makes the line count as a row even when its cells are empty: ",," gives three
        // empty cells.
        blank_line = false;
        ++i;
        continue;
      }
      break;
    }
    if (i < n && text[i] == '\r') ++i;
    if (i < n && text[i] == '\n') ++i;
    ++line;
    if (blank_line) continue;
    if (!have_header) {
      table.header = std::move(row);
      have_header = true;
    } else {
      table.rows.push_back(std::move(row));
    }
  }
  return true;
}

}  // namespace commands
