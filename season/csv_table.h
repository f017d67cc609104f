// CSV text read into a table whose rows remember the line they start on,
// so that a message about a cell can name the line of the file. The one
// reader of the program's tables: the season tools' input files, the facts
// tables the replay reads and the build tool's calendar and statistics.
//
// Cells are separated by commas. A cell in double quotes may hold commas,
// line breaks and doubled quotes (""). Blanks around a cell are dropped
// (inside quotes they are kept). Blank lines are skipped; CR LF line ends
// and a UTF-8 byte order mark at the start are taken as a spreadsheet
// writes them. The first line that is not blank is the header.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace season {

struct CsvTable {
  struct Row {
    int line = 0;  ///< the line the row starts on, from 1
    std::vector<std::string> cells;
  };
  Row header;             ///< no cells when the text holds no line
  std::vector<Row> rows;  ///< the lines after the header

  /// The index of the header's column named `name` (compared without
  /// regard to case), or nullopt.
  std::optional<std::size_t> Column(std::string_view name) const;

  /// The indices of the columns `names`, in their order. Returns false with
  /// `error` naming the first one the header lacks ("the header has no
  /// column \"week\"").
  bool Columns(const std::vector<std::string_view>& names, std::vector<std::size_t>& indices, std::string& error) const;

  /// The first row whose cells are not as many as the header's, or null.
  const Row* Ragged() const;
};

/// The text without the blanks and tabs at either end.
std::string TrimBlanks(std::string_view text);

/// Parses `text`. Returns false with `error` ("line 4: a quoted cell is not
/// closed", "line 2: text after a quoted cell") when it is no CSV.
bool ParseCsv(std::string_view text, CsvTable& table, std::string& error);

/// A cell read as a whole number with nothing else in it (no blanks, no
/// sign but a leading '-'); nullopt for anything else.
std::optional<int> WholeCell(std::string_view cell);

/// A cell read as a finite decimal number with nothing else in it; nullopt
/// for anything else.
std::optional<float> NumberCell(std::string_view cell);

}  // namespace season
