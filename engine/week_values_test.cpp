#include "engine/week_values.h"

#include <gtest/gtest.h>

#include "season/calendar.h"

namespace engine {
namespace {

TEST(ReadStoredSettings, ReadsTheVigTheWeekAndTheMode) {
  struct Case {
    const char* text;
    char vig_char;
    float vig;
    int week, mode;
  };
  // clang-format off
  const Case cases[] = {
      {"1 20", '1', 0.1f, 2, 0}, {"0 71", '0', 0, 7, 1}, {"01711", '0', 0, 17, 1},
      {"    ", ' ', 0, 0, 0},     {"1", '1', 0.1f, 0, 0},  {"x9 1", 'x', 0, 9, 1},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const StoredSettings s = ReadStoredSettings(c.text);
    EXPECT_EQ(s.vig_char, c.vig_char);
    EXPECT_EQ(s.StoredVig, c.vig);
    EXPECT_EQ(s.StoredWeek, c.week);
    EXPECT_EQ(s.StatsMode, c.mode);
  }
}

TEST(SetStoredWeek, TakesTheSettingsAndTheCounts) {
  WeekValues week;
  SetStoredWeek(week, ReadStoredSettings("1191"), {3, 75, 2, 1, true});
  EXPECT_EQ(week.StoredWeek, 19);
  EXPECT_EQ(week.StoredGameCount, 4);
  EXPECT_EQ(week.StoredVig, 0.1f);
  EXPECT_EQ(week.StatsMode, 1);
  EXPECT_EQ(week.StoredBets, 3);
  EXPECT_EQ(week.StoredStake, 75);
  EXPECT_EQ(week.StoredPicks, 2);
  EXPECT_EQ(week.StoredReviewed, 1);
  EXPECT_EQ(week.WeekState, 1);
  // The second call replaces the week 19 values; week 4 has 12 games.
  SetStoredWeek(week, ReadStoredSettings("0 40"), {});
  EXPECT_EQ(week.StoredGameCount, 12);
  EXPECT_EQ(week.WeekState, 1);  // nothing waiting leaves it as it was
}

TEST(SetConfirmedWeek, TheWeekDecidesTheReviewStateTheSlotsAndTheCalendarPlace) {
  struct Case {
    int found, typed, stored_week, state_before;
    int week, state, slots, games, offset;
  };
  // clang-format off
  const Case cases[] = {
      {3, 0, 2, 1, 3, 2, 28, 14, 28},     // the found week; the open stored week is another one
      {3, 0, 3, 1, 3, 1, 28, 14, 28},     // the stored week itself
      {3, 5, 2, 0, 5, 0, 28, 12, 54},     // a typed week; nothing to review
      {1, 0, 17, 1, 1, 0, 28, 14, 0},     // a new season: the old games are not offered
      {1, 0, 1, 1, 1, 1, 28, 14, 0},      // week 1 stored and open
      {18, 0, 17, 0, 18, 0, 8, 14, 224},  // the play-offs
      {20, 0, 20, 1, 20, 1, 4, 14, 252},
      {21, 0, 20, 1, 21, 2, 2, 14, 266},
      {5, 22, 21, 1, 22, 2, 0, 14, 280},  // only the review
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE("found " + std::to_string(c.found) + " typed " + std::to_string(c.typed));
    WeekValues week;
    week.ScheduleWeek = c.found;
    week.StoredWeek = c.stored_week;
    week.WeekState = c.state_before;
    SetConfirmedWeek(week, c.typed);
    EXPECT_EQ(week.WeekNumber, c.week);
    // A typed week overwrites the found one, so both fields end equal in every case.
    EXPECT_EQ(week.ScheduleWeek, c.week);
    EXPECT_EQ(week.WeekState, c.state);
    EXPECT_EQ(week.TeamSlots, c.slots);
    EXPECT_EQ(week.CurrentGames, c.games);
    EXPECT_EQ(week.ScheduleOffset, c.offset);
  }
}

TEST(WeekValues, AClosedWeekIsTheStoredWeekWithEveryGameReviewed) {
  struct Case {
    int week, stored_week, reviewed;
    bool closed;
    // clang-format off
  } cases[] = {
      {7, 7, 12, true},    // week 7's twelve games all settled
      {7, 7, 11, false},   // one still open
      {8, 7, 12, false},   // the next week: a new one
      {20, 20, 2, true},   // a play-off week's two games
      {1, 0, 14, false},   // a new season stores no week
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.week) + " over " + std::to_string(c.stored_week));
    WeekValues week;
    SetStoredWeek(week, {'0', 0, c.stored_week, 0},
                  {0, 0, 0, c.reviewed, c.reviewed < season::StoredGameCountFor(c.stored_week)});
    week.ScheduleWeek = c.week;
    SetConfirmedWeek(week, 0);
    EXPECT_EQ(ClosedWeekChosenAgain(week), c.closed);
  }
}

}  // namespace
}  // namespace engine
