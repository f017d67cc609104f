#include "engine/week_finding.h"

#include "season/datafiles.h"
#include "services/number_text.h"

namespace engine {

namespace {

// BASIC's MID$, LEFT$ and RIGHT$: positions from 1, never past the text.
std::string Mid(const std::string& text, std::size_t from, std::size_t length) {
  if (from < 1 || from > text.size()) return "";
  return text.substr(from - 1, length);
}
std::string Left(const std::string& text, std::size_t length) { return text.substr(0, length); }
std::string Right(const std::string& text, std::size_t length) {
  return length >= text.size() ? text : text.substr(text.size() - length);
}

}  // namespace

int TodayDateOf(int year, int month, int day) { return (year - 1900) * 10000 + month * 100 + day; }

std::string SundayDateText(float week_date) {
  // The number text is a blank and the six digits yymmdd.
  const std::string t = services::NumberText(week_date);
  return Mid(t, 4, 2) + "/" + Right(t, 2) + "/" + Mid(t, 2, 2);
}

FoundWeek FindWeek(const std::vector<float>& week_dates, int today, const std::string& stored_date_text) {
  const int last_week = static_cast<int>(week_dates.size()) - 1;
  int found = 0;
  for (int w = 1; w <= last_week && w <= 21; ++w) {
    if (week_dates[static_cast<std::size_t>(w)] >= static_cast<float>(today)) {
      found = w;
      break;
    }
  }
  if (found == 0) return {22, "MM/DD/YY"};

  // The stored date as yymmdd, read from its text "mm/dd/yy". Its year has
  // two digits, so it compares with today only within the 1900s, which is
  // all the calendar holds.
  const std::string& text = stored_date_text;
  const double stored = season::Val(Right(text, 2) + Left(text, 2) + Mid(text, 4, 2));
  const double sunday = week_dates[static_cast<std::size_t>(found)];
  if (sunday == stored) return {found, text};
  // The day after the stored Sunday keeps its week; week 1 has no week
  // before it to keep.
  if (stored + 1 == today && found >= 2) return {found - 1, text};
  return {found, SundayDateText(week_dates[static_cast<std::size_t>(found)])};
}

}  // namespace engine
