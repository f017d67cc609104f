#include "review/season_update.h"

#include <string>

#include "engine/season_records.h"

namespace review {

WeekFigures FiguresOf(const engine::Season& season, const engine::YearFigures& year, bool closed) {
  WeekFigures figures;
  const engine::StoredWeek& week = season.week;
  static_cast<engine::WeekTally&>(figures) = week.closed ? week.closed_tally : week.tally;
  static_cast<engine::YearFigures&>(figures) = year;
  figures.week_closed = closed;
  return figures;
}

void WriteSettledGame(season::RecordFile& file, const engine::Change& change, const engine::Season& season, int g) {
  try {
    const auto writes = engine::RecordsOfChange(change, season, [&](int r) { return file.Read(r); });
    for (const auto& [number, record] : writes) file.Write(number, record);
    file.Commit();
  } catch (const season::WriteError& error) {
    // Nothing of this game reached the file: it still reads "N" and is
    // offered again at the next start.
    throw season::WriteError{error.Message() + " (game " + std::to_string(g) + " of the week is not reviewed)"};
  }
}

}  // namespace review
