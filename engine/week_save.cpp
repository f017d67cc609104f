#include "engine/week_save.h"

#include <optional>

#include "engine/play_code.h"
#include "engine/week_figures.h"

namespace engine {

namespace {

namespace week_field = season::week_field;
namespace year_field = season::year_field;

// A settled game of a week already closed, as it is stored again: still
// settled, so its points are never added twice, but without its play and
// bet, which closing the week has already counted into the year. The line
// goes back to the home team's, the form of a game without a play.
season::Record AsClosedHistory(const season::Record& stored) {
  auto game = season::GameRecord::From(stored);
  game.GameSpread = PlayCode(static_cast<int>(game.GamePlayCode)).HomeLine(game.GameSpread);
  game.GamePlayCode = 1;
  game.GameStake = 0;
  season::Record out = stored;
  game.Into(out);
  return out;
}

}  // namespace

std::vector<std::pair<int, season::Record>> PlanWeekSave(const std::vector<season::Record>& current,
                                                         const season::SeasonModel& model,
                                                         const WeekSaveFacts& facts) {
  auto at = [&](int r) -> const season::Record& { return current.at(static_cast<std::size_t>(r)); };
  std::vector<std::pair<int, season::Record>> writes;

  const int stored_count = season::StoredGameCountFor(facts.StoredWeek);
  std::vector<season::GameRecord> stored;
  bool stored_week_open = false;
  for (int s = 1; s <= stored_count; ++s) {
    stored.push_back(season::GameRecord::From(at(season::kWeekRecord + s)));
    if (season::AwaitsReview(stored.back())) stored_week_open = true;
  }
  const bool same_week = facts.WeekNumber == facts.StoredWeek;
  // Every stored game settled: the week was closed into the year figures.
  // Stored again, it starts its money and counts afresh, and the games kept
  // settled stay out of them (see AsClosedHistory).
  const bool stored_week_closed = same_week && !stored_week_open;
  std::vector<bool> kept(stored.size(), false);

  for (int g = 1; g <= facts.TeamSlots / 2; ++g) {
    const int number = season::kWeekRecord + g;
    // Rewritten completely: nothing of the old record's bytes stays.
    season::Record out(season::kSeasonRecordLength);
    bool written = false;
    if (same_week && model.GameHome[g] != 0) {
      // A game that was already settled stays settled: its stored record
      // goes back as it is, so its points are never added twice.
      for (std::size_t s = 0; s < stored.size(); ++s) {
        const auto& old = stored[s];
        if (!kept[s] && !season::AwaitsReview(old) && old.GameHome == static_cast<float>(model.GameHome[g]) &&
            old.GameVisitor == static_cast<float>(model.GameVisitor[g])) {
          kept[s] = true;
          out = at(season::kWeekRecord + 1 + static_cast<int>(s));
          if (stored_week_closed) out = AsClosedHistory(out);
          written = true;
          break;
        }
      }
    }
    if (!written) {
      season::GameRecord game;
      game.GameHome = static_cast<float>(model.GameHome[g]);
      game.GameVisitor = static_cast<float>(model.GameVisitor[g]);
      game.GameSpread = model.GameSpread[g];
      game.GameHfa = model.GameHfa[g];
      game.GameStake = model.GameStake[g];
      game.GamePlayCode = static_cast<float>(model.GamePlayCode[g]);
      game.GameReviewed = "N";
      game.Into(out);
    }
    writes.emplace_back(number, out);
  }

  season::Record week_record = at(season::kWeekRecord);
  std::optional<season::Record> year_record;
  if (!same_week) {
    if (stored_week_open) {
      // The open week's settled part goes into the year figures as closing
      // the week would have put it, counting only the settled games.
      const season::WeekRecord open_week = season::WeekRecord::From(week_record);
      const WeekTally tally = ReadWeekTally(open_week);
      YearFigures figures{open_week.YearPL, open_week.YearBetsWon, season::YearRecord::From(at(season::kYearRecord))};
      CloseWeek(tally, tally.SettledBets(), tally.SettledPicks(), open_week.WeekPL, figures);
      week_record.SetNumber(week_field::kYearBetsWon, figures.YearBetsWon, "YearBetsWon");
      week_record.SetNumber(week_field::kYearPL, figures.YearPL, "YearPL");
      season::Record year = at(season::kYearRecord);
      year.SetNumber(year_field::kYearBets, figures.year.YearBets, "YearBets");
      year.SetNumber(year_field::kYearBetTies, figures.year.YearBetTies, "YearBetTies");
      year.SetNumber(year_field::kYearPickTies, figures.year.YearPickTies, "YearPickTies");
      year.SetNumber(year_field::kYearPicksWon, figures.year.YearPicksWon, "YearPicksWon");
      year.SetNumber(year_field::kYearPicks, figures.year.YearPicks, "YearPicks");
      year_record = year;
      week_record.SetNumber(week_field::kWeekBetTies, 0);
      week_record.SetNumber(week_field::kWeekPickTies, 0);
    }
    week_record.SetText(week_field::kWeekCounts, 8, "00000000");
    week_record.SetNumber(week_field::kWeekPL, 0);
  } else if (stored_week_closed) {
    // The closed week's money is in YearPL already; kept, it would be
    // folded in a second time when the week closes again.
    week_record.SetText(week_field::kWeekCounts, 8, "00000000");
    week_record.SetNumber(week_field::kWeekPL, 0);
    week_record.SetNumber(week_field::kWeekBetTies, 0);
    week_record.SetNumber(week_field::kWeekPickTies, 0);
  }
  week_record.SetText(week_field::kWeekSettings, 4,
                      season::WeekSettingsText(facts.VigRate, facts.WeekNumber, facts.StatsMode));
  writes.emplace_back(season::kWeekRecord, week_record);
  if (year_record) writes.emplace_back(season::kYearRecord, *year_record);
  return writes;
}

}  // namespace engine
