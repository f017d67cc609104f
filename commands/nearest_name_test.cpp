/*
 * Pins down which command name is offered for a mistyped word: small slips and some unfinished
 * words find their name, while unrelated words and ties find none. The first test runs a table
 * against one shared list, the second gives its own short lists.
 */
#include "commands/nearest_name.h"

#include <gtest/gtest.h>

namespace {

// "export" and "report" lie close together on purpose of the cases below: "rport" is one edit from
// "report" but two from "export", so the nearer must win.
const std::vector<std::string> kNames = {"new-season", "export", "import-stats", "history", "backtest", "report"};

TEST(NearestName, ASlipOfTheKeyboardFindsTheCommand) {
  const struct {
    const char* word;
    // Empty when no name may be offered.
    const char* nearest;
    // clang-format off
  } cases[] = {
      {"exprot", "export"},          {"histroy", "history"},         {"new-seasons", "new-season"},
      {"newseason", "new-season"},   {"import-stat", "import-stats"}, {"reprot", "report"},
      {"backtets", "backtest"},      {"expor", "export"},            {"rport", "report"},
      {"hello", ""},                 {"week", ""},                   {"week3", ""},
      {"compare", ""},               {"import", "import-stats"},     {"new", "new-season"},
      {"x", ""},                     {"re", ""},
      // Case is no difference, and '_' reads as '-'.
      {"EXPORT", "export"},          {"Export", "export"},           {"NEW-SEASON", "new-season"},
      {"new_season", "new-season"},  {"New_Seasons", "new-season"},  {"IMPORT_STATS", "import-stats"},
      {"HISTROY", "history"},        {"HELLO", ""},                  {"Week", ""},
      {"", ""},
  };
  // clang-format on
  for (const auto& c : cases) EXPECT_EQ(commands::NearestName(c.word, kNames), c.nearest) << c.word;
}

TEST(NearestName, TwoEquallyNearNamesNameNeither) {
  EXPECT_EQ(commands::NearestName("cat", {"bat", "hat"}), "");
  // "hats" is two edits from "cat", so "bat", at one, is no longer tied.
  EXPECT_EQ(commands::NearestName("cat", {"bat", "hats"}), "bat");
}

}  // namespace
