/*
 * Checks that building the model resets earlier contents and fills the fixed tables, that the
 * dates can be released, and that names are turned to title case.
 */
#include "season/season_model.h"

#include <gtest/gtest.h>

#include <string>

namespace season {
namespace {

TEST(SeasonModel, BuildFillsTheFixedTablesAndNothingElse) {
  SeasonModel model;
  // Leftovers from an earlier use, which the build must wipe.
  model.PlaySpread[13] = 9;
  model.PlayCount = 4;
  BuildSeasonModel(model);
  EXPECT_EQ(model.TeamName[0], "");
  EXPECT_EQ(model.TeamName[1], "49ERS   ");
  EXPECT_EQ(model.TeamName[27], "SAINTS  ");
  EXPECT_EQ(model.TeamName[28], "CHIEFS  ");
  for (int t = 1; t <= kTeams; ++t) {
    EXPECT_EQ(model.TeamName[t].size(), 8u) << t;
    EXPECT_EQ(model.PickerColour[t], 3) << t;
  }
  // 21 weeks plus the unused index 0.
  EXPECT_EQ(model.WeekDate.size(), 22u);
  EXPECT_EQ(model.PlaySpread[13], 0);
  EXPECT_EQ(model.PlayCount, 0);
  EXPECT_EQ(model.StarLine, std::string(60, '*'));
  EXPECT_GE(model.SaveBuffer.size(), 628u);
  FreeWeekDates(model);
  EXPECT_TRUE(model.WeekDate.empty());
}

TEST(SeasonModel, CapitaliseNameKeepsTheFirstCharacterAndLowersTheRest) {
  // The 0x8e literal is split because B and C are hex digits and would otherwise be read as part
  // of the escape.
  struct Case {
    const char* name;
    const char* title;
    // clang-format off
  } const cases[] = {
      {"GIANTS  ", "Giants  "}, {"49ERS   ", "49ers   "}, {"SEAHAWKS", "Seahawks"},
      {"BUCS    ", "Bucs    "}, {"Bucs    ", "Bucs    "}, {"\x8e" "BC     ", "\x8e" "bc     "},
  };
  // clang-format on
  for (const auto& c : cases) {
    std::string name = c.name;
    CapitaliseName(name);
    EXPECT_EQ(name, c.title);
  }
}

}  // namespace
}  // namespace season
