// Finding the week of the season from today's date, the calendar's Sundays
// and the Sunday confirmed at the last run.
//
// Dates are numbers yymmdd (900909 for 9 September 1990) where the year is
// the year minus 1900, so a date from 2000 on (1001222 and up) is later than
// every Sunday of the calendar. Date texts keep two-digit years: "09/09/90".
#pragma once

#include <string>
#include <vector>

namespace engine {

struct FoundWeek {
  int ScheduleWeek = 0;  ///< 1-22
  std::string DateText;  ///< the date the date field offers
};

/// Today's date as the number (year - 1900) * 10000 + month * 100 + day.
int TodayDateOf(int year, int month, int day);

/// The "mm/dd/yy" text of a calendar Sunday yymmdd.
std::string SundayDateText(float week_date);

/// The week to offer: the first week whose Sunday is today or later; none
/// left gives week 22 and "MM/DD/YY". When that Sunday is the stored one,
/// or today is the day after the stored Sunday (then the stored Sunday's
/// week, from week 2 on), the stored date text is offered; otherwise the
/// found Sunday's. `week_dates[w]` is the Sunday of week w (1-21; index 0
/// unused); `stored_date_text` is the text of the date record.
FoundWeek FindWeek(const std::vector<float>& week_dates, int today, const std::string& stored_date_text);

}  // namespace engine
