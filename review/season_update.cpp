/*
 * Loads the week and year records into WeekFigures, then writes settled games back one at a time.
 * UpdateSeasonData copies the facts, lets engine::PlanSettledGame work out the records, and
 * commits them together; the flags in memory change only after that.
 */
#include "review/season_update.h"

#include "engine/settled_game.h"

namespace review {

void ReadWeekFigures(const season::RecordFile& file, WeekFigures& figures, float& week_pl) {
  const season::WeekRecord week = season::WeekRecord::From(file.Read(season::kWeekRecord));
  // Fills only the tally part of figures; the year's fields are set separately below.
  static_cast<engine::WeekTally&>(figures) = engine::ReadWeekTally(week);
  figures.YearPL = week.YearPL;
  figures.YearBetsWon = week.YearBetsWon;
  week_pl = week.WeekPL;

  figures.year_record = file.Read(season::kYearRecord);
  figures.year = season::YearRecord::From(figures.year_record);
  figures.week_closed = false;
}

void UpdateSeasonData(ui::RunState& state, season::RecordFile& file, WeekFigures& figures,
                      const SettledGame& game) {
  const auto& week = state.week;
  engine::SettledGameFacts facts;
  facts.g = game.g;
  facts.home_team = game.home_team;
  facts.visitor_team = game.visitor_team;
  facts.home_score = game.home_score;
  facts.visitor_score = game.visitor_score;
  facts.WeekNumber = week.WeekNumber;
  facts.StoredWeek = week.StoredWeek;
  facts.StatsMode = week.StatsMode;
  facts.StoredVig = week.StoredVig;
  facts.WeekPL = week.WeekPL;
  // StoredReviewed must already count this game: with 14 games the last one closes at 14 of 14.
  // week_closed keeps a later call from closing the week again.
  facts.closes_week = week.StoredReviewed == week.StoredGameCount && !figures.week_closed;
  facts.StoredBets = week.StoredBets;
  facts.StoredPicks = week.StoredPicks;
  try {
    const auto writes = engine::PlanSettledGame([&](int r) { return file.Read(r); }, facts, figures, figures,
                                                figures.year_record);
    for (const auto& [number, record] : writes) file.Write(number, record);
    file.Commit();
  } catch (const season::WriteError& error) {
    // Nothing of this game reached the file: it still reads "N" and is
    // offered again at the next start.
    throw season::WriteError{error.message + " (game " + std::to_string(game.g) + " of the week is not reviewed)"};
  }
  // Reached only after the commit, so a failed write leaves the week open in memory as well.
  if (facts.closes_week) {
    figures.week_closed = true;
    state.week.WeekState = 0;
  }
}

}  // namespace review
