/*
 * Checks the CSV reader through its public functions. Parsed tables are flattened by Layout into
 * one string, so that a single comparison covers the cells, their order and the line each row
 * starts on. Refused text is compared by its full message, line number included.
 */
#include "season/csv_table.h"

#include <gtest/gtest.h>

namespace {

using season::CsvTable;

// A table as text: each row "LINE: cell|cell|...", the header first.
std::string Layout(const CsvTable& table) {
  std::string text;
  auto add = [&](const CsvTable::Row& row) {
    text += std::to_string(row.line) + ":";
    for (std::size_t i = 0; i < row.cells.size(); ++i) text += (i ? "|" : " ") + row.cells[i];
    text += "\n";
  };
  add(table.header);
  for (const auto& row : table.rows) add(row);
  return text;
}

TEST(CsvTable, CellsAndTheLinesTheyStartOn) {
  struct Case {
    const char* what;
    std::string text;
    std::string table;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"plain", "a,b\n1,2\n", "1: a|b\n2: 1|2\n"},
      {"no line end at the end", "a,b\n1,2", "1: a|b\n2: 1|2\n"},
      {"blanks around cells", " a , b\t\n 1 ,2 \n", "1: a|b\n2: 1|2\n"},
      {"blank lines skipped, lines still counted", "\n\na,b\n\n  \n1,2\n", "3: a|b\n6: 1|2\n"},
      {"CR LF and a byte order mark", "\xEF\xBB\xBF" "a,b\r\n1,2\r\n", "1: a|b\n2: 1|2\n"},
      {"empty cells", "a,b,c\n,,\n", "1: a|b|c\n2: ||\n"},
      {"quoted comma, quote and blanks", "a,b\n\"x, y\",\" \"\"q\"\" \"\n", "1: a|b\n2: x, y| \"q\" \n"},
      {"quoted line break", "a,b\n\"two\nlines\",z\n3,4\n", "1: a|b\n2: two\nlines|z\n4: 3|4\n"},
      {"empty text", "", "0:\n"},
  };
  // clang-format on
  for (const auto& c : cases) {
    CsvTable table;
    std::string error;
    EXPECT_TRUE(season::ParseCsv(c.text, table, error)) << c.what << ": " << error;
    EXPECT_EQ(Layout(table), c.table) << c.what;
  }
}

TEST(CsvTable, TextThatIsNoCsvIsRefusedWithItsLine) {
  struct Case {
    std::string text;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"a,b\n1,\"open\n2,3\n", "line 2: a quoted cell is not closed"},
      {"a,b\n\n\"x\"y,2\n", "line 3: text after a quoted cell"},
  };
  for (const auto& c : cases) {
    CsvTable table;
    std::string error;
    EXPECT_FALSE(season::ParseCsv(c.text, table, error)) << c.text;
    EXPECT_EQ(error, c.error);
  }
}

TEST(CsvTable, ColumnsAreFoundWithoutRegardToCase) {
  CsvTable table;
  std::string error;
  ASSERT_TRUE(season::ParseCsv("Week,TEAM,team\n", table, error));
  EXPECT_EQ(table.Column("week"), 0u);
  EXPECT_EQ(table.Column("Team"), 1u);  // the first of two
  EXPECT_EQ(table.Column("games"), std::nullopt);
}

}  // namespace
