#include "review/season_update.h"

namespace review {

namespace {

using season::game_field::kReviewed;
using season::team_field::kPTA;
using season::team_field::kPTF;

// Points stay with the teams' regular-season figures only.
constexpr int kFirstPlayoffWeek = 18;

int CountAt(const std::string& counts, std::size_t at) {
  return static_cast<int>(season::Val(counts.substr(at, 2)));
}

void AddPoints(season::RecordFile& file, int team, int points_for, int points_against) {
  season::Record record = file.Read(team);
  record.SetNumber(kPTF, record.Number(kPTF) + static_cast<float>(points_for), "PTF");
  record.SetNumber(kPTA, record.Number(kPTA) + static_cast<float>(points_against), "PTA");
  file.Write(team, record);
}

}  // namespace

void ReadWeekFigures(const season::RecordFile& file, WeekFigures& figures, float& week_pl) {
  const season::WeekRecord week = season::WeekRecord::From(file.Read(season::kWeekRecord));
  std::string counts = week.WeekCounts;
  counts.resize(8, ' ');
  figures.PicksWon = CountAt(counts, 0);
  figures.BetsWon = CountAt(counts, 2);
  figures.BetsDecided = CountAt(counts, 4);
  figures.PicksDecided = CountAt(counts, 6);
  figures.WeekBetTies = static_cast<int>(week.WeekBetTies);
  figures.WeekPickTies = static_cast<int>(week.WeekPickTies);
  figures.YearPL = week.YearPL;
  figures.YearBetsWon = week.YearBetsWon;
  week_pl = week.WeekPL;

  figures.year_record = file.Read(season::kYearRecord);
  figures.year = season::YearRecord::From(figures.year_record);
  figures.week_closed = false;
}

std::string WeekCountsText(const WeekFigures& figures) {
  return season::CountText(figures.PicksWon) + season::CountText(figures.BetsWon) +
         season::CountText(figures.BetsDecided) + season::CountText(figures.PicksDecided);
}

void CloseWeek(frame::RunState& state, WeekFigures& figures) {
  const auto& week = state.week;
  figures.YearBetsWon += static_cast<float>(figures.BetsWon);
  figures.year.YearBets += static_cast<float>(week.StoredBets);
  figures.year.YearPicksWon += static_cast<float>(figures.PicksWon);
  figures.year.YearPicks += static_cast<float>(week.StoredPicks);
  figures.year.YearBetTies += static_cast<float>(figures.WeekBetTies);
  figures.year.YearPickTies += static_cast<float>(figures.WeekPickTies);
  figures.YearPL += week.WeekPL;
  figures.week_closed = true;
  state.week.WeekState = 0;
}

void UpdateSeasonData(frame::RunState& state, season::RecordFile& file, WeekFigures& figures,
                      const SettledGame& game) {
  const auto& week = state.week;
  try {
    if (week.WeekNumber < kFirstPlayoffWeek) {
      AddPoints(file, game.visitor_team, game.visitor_score, game.home_score);
      AddPoints(file, game.home_team, game.home_score, game.visitor_score);
    }

    const int game_record = season::kWeekRecord + game.g;
    season::Record reviewed = file.Read(game_record);
    reviewed.SetText(kReviewed, 4, "Y");
    file.Write(game_record, reviewed);

    season::Record week_bytes = file.Read(season::kWeekRecord);
    season::WeekRecord week_record = season::WeekRecord::From(week_bytes);
    week_record.WeekCounts = WeekCountsText(figures);
    week_record.WeekSettings = season::WeekSettingsText(week.StoredVig, week.StoredWeek, week.StatsMode);
    week_record.WeekBetTies = static_cast<float>(figures.WeekBetTies);
    week_record.WeekPickTies = static_cast<float>(figures.WeekPickTies);
    if (week.StoredReviewed == week.StoredGameCount && !figures.week_closed) {
      CloseWeek(state, figures);
      // The closed week's result stays in WeekPL until the next week is
      // stored; its counters start again from nothing.
      week_record.WeekCounts = "00000000";
      week_record.WeekBetTies = 0;
      week_record.WeekPickTies = 0;
    }
    week_record.WeekPL = state.week.WeekPL;
    week_record.YearPL = figures.YearPL;
    week_record.YearBetsWon = figures.YearBetsWon;
    week_record.Into(week_bytes);
    file.Write(season::kWeekRecord, week_bytes);

    season::Record year_bytes = figures.year_record;
    figures.year.Into(year_bytes);
    file.Write(season::kYearRecord, year_bytes);

    file.Commit();
  } catch (const season::WriteError& error) {
    // Nothing of this game reached the file: it still reads "N" and is
    // offered again at the next start.
    throw season::WriteError{error.message + " (game " + std::to_string(game.g) + " of the week is not reviewed)"};
  }
}

}  // namespace review
