/*
 * Turns CSV text into a CsvTable and helps callers take values out of it. ParseCsv walks the text
 * once with a single index, the outer loop making one row and the inner one a cell at a time,
 * while a line counter follows for the messages. It does not compare row lengths, so a caller that
 * needs equal rows asks Ragged afterwards. Cells stay text until WholeCell or NumberCell reads
 * them.
 */
#include "season/csv_table.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace season {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool SameWord(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // The casts matter: std::tolower is undefined for a negative char, which a byte of 128 or more
    // can be.
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

// The result is a view into the caller's text and is valid only as long as that text is.
std::string_view Trimmed(std::string_view text) {
  std::size_t begin = 0, end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

}  // namespace

std::string TrimBlanks(std::string_view text) { return std::string(Trimmed(text)); }

std::optional<std::size_t> CsvTable::Column(std::string_view name) const {
  for (std::size_t i = 0; i < header.cells.size(); ++i) {
    if (SameWord(header.cells[i], name)) return i;
  }
  return std::nullopt;
}

bool CsvTable::Columns(const std::vector<std::string_view>& names, std::vector<std::size_t>& indices,
                       std::string& error) const {
  // After a failure this holds the indices found before the missing name.
  indices.clear();
  for (const std::string_view name : names) {
    const auto column = Column(name);
    if (!column) {
      error = "the header has no column \"" + std::string(name) + "\"";
      return false;
    }
    indices.push_back(*column);
  }
  return true;
}

const CsvTable::Row* CsvTable::Ragged() const {
  for (const Row& row : rows)
    if (row.cells.size() != header.cells.size()) return &row;
  return nullptr;
}

bool ParseCsv(std::string_view text, CsvTable& table, std::string& error) {
  // Drops what an earlier parse left. When parsing fails, the rows before the faulty one remain in
  // the table.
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
  std::size_t width = 0;  // the header's cells, to size each row once
  while (i < n) {
    CsvTable::Row row;
    row.line = line;
    row.cells.reserve(width);
    // Stays true only while the line holds nothing but blanks. A comma or a quote makes it a row,
    // so ",," gives three empty cells and "" in quotes gives one.
    bool blank_line = true;
    for (;;) {  // one cell
      while (i < n && IsBlank(text[i])) ++i;
      if (i < n && text[i] == '"') {
        std::string cell;
        blank_line = false;
        const int opened_on = line;
        ++i;
        for (;;) {
          if (i >= n) {
            // The search has run to the end of the text by now, so the count goes back to the line
            // where the quote was opened.
            line = opened_on;
            return fail("a quoted cell is not closed");
          }
          const char c = text[i++];
          if (c == '"') {
            // Two quotes in a row stand for one in the cell; a single one closes it.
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
        row.cells.push_back(std::move(cell));
      } else {
        // A plain cell runs to the next comma or line end: found in one
        // sweep and copied once.
        const std::size_t begin = i;
        while (i < n && text[i] != ',' && text[i] != '\n' && text[i] != '\r') ++i;
        const std::string_view cell = Trimmed(text.substr(begin, i - begin));
        if (!cell.empty()) blank_line = false;
        row.cells.emplace_back(cell);
      }
      if (i < n && text[i] == ',') {
        blank_line = false;
        ++i;
        // The next round does not ask for more text, so a comma at the very end still yields a
        // last empty cell.
        continue;
      }
      break;
    }
    // CR LF, LF and a lone CR each end one line.
    if (i < n && text[i] == '\r') ++i;
    if (i < n && text[i] == '\n') ++i;
    ++line;
    if (blank_line) continue;
    if (!have_header) {
      table.header = std::move(row);
      width = table.header.cells.size();
      have_header = true;
    } else {
      table.rows.push_back(std::move(row));
    }
  }
  return true;
}

std::optional<int> WholeCell(std::string_view cell) {
  int value = 0;
  const auto [end, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
  // from_chars stops at the first character it cannot use, so "12x" is caught by the end test, and
  // a number too large for int by the error code.
  if (cell.empty() || ec != std::errc{} || end != cell.data() + cell.size()) return std::nullopt;
  return value;
}

std::optional<float> NumberCell(std::string_view cell) {
  float value = 0;
  const auto [end, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
  // from_chars also accepts "inf" and "nan", which is why the value must be finite as well.
  if (cell.empty() || ec != std::errc{} || end != cell.data() + cell.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

}  // namespace season
