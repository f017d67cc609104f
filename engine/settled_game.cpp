/*
 * Builds an ordered list of whole-record writes in memory and leaves the writing to the caller.
 * Each record is taken as a copy, changed and appended, and a later step looks in the list before
 * it reads. A closing week must be folded into the year before record 30 is filled, because that
 * record carries the year's money and bets won.
 */
#include "engine/settled_game.h"

namespace engine {

namespace {

using season::game_field::kReviewed;
using season::team_field::kPTA;
using season::team_field::kPTF;

}  // namespace

std::vector<std::pair<int, season::Record>> PlanSettledGame(const std::function<season::Record(int)>& read,
                                                            const SettledGameFacts& facts, const WeekTally& tally,
                                                            YearFigures& year, const season::Record& year_record) {
  std::vector<std::pair<int, season::Record>> writes;
  // Searches from the newest write back. With one team on both sides of a 27-20 game, PTF 100
  // becomes 120 and then 147; only the second entry holds both scores, so the list must be written
  // in order.
  auto current = [&](int number) {
    for (auto it = writes.rbegin(); it != writes.rend(); ++it) {
      if (it->first == number) return it->second;
    }
    return read(number);
  };
  auto add_points = [&](int team, int points_for, int points_against) {
    season::Record record = current(team);
    record.SetNumber(kPTF, record.Number(kPTF) + static_cast<float>(points_for), "PTF");
    record.SetNumber(kPTA, record.Number(kPTA) + static_cast<float>(points_against), "PTA");
    writes.emplace_back(team, record);
  };
  if (facts.WeekNumber < kFirstPlayoffWeek) {
    add_points(facts.visitor_team, facts.visitor_score, facts.home_score);
    add_points(facts.home_team, facts.home_score, facts.visitor_score);
  }

  const int game_record = season::kWeekRecord + facts.g;
  season::Record reviewed = current(game_record);
  reviewed.SetText(kReviewed, 4, "Y");
  writes.emplace_back(game_record, reviewed);

  season::Record week_bytes = current(season::kWeekRecord);
  season::WeekRecord week = season::WeekRecord::From(week_bytes);
  week.WeekCounts = WeekCountsText(tally);
  week.WeekSettings = season::WeekSettingsText(facts.StoredVig, facts.StoredWeek, facts.StatsMode);
  week.WeekBetTies = static_cast<float>(tally.WeekBetTies);
  week.WeekPickTies = static_cast<float>(tally.WeekPickTies);
  if (facts.closes_week) {
    // Changes the caller's year in place, so the lines below copy the new figures: a week's 200
    // takes YearPL from 250 to 450.
    CloseWeek(tally, facts.StoredBets, facts.StoredPicks, facts.WeekPL, year);
    week.WeekCounts = "00000000";
    week.WeekBetTies = 0;
    week.WeekPickTies = 0;
  }
  week.WeekPL = facts.WeekPL;
  week.YearPL = year.YearPL;
  week.YearBetsWon = year.YearBetsWon;
  week.Into(week_bytes);
  writes.emplace_back(season::kWeekRecord, week_bytes);

  season::Record year_bytes = year_record;
  year.year.Into(year_bytes);
  writes.emplace_back(season::kYearRecord, year_bytes);
  return writes;
}

}  // namespace engine
