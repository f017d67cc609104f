// The tables that live in memory for the whole run: the fixed table of the
// 28 teams, the picker colours, the calendar dates of the week set-up, the
// week's plays list, and one scratch buffer for a saved screen rectangle
// (the week's games are the season model's, engine/season.h). Every table
// is indexed from 1; index 0 is never used.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace season {

constexpr int kTeams = 28;
constexpr int kWeeks = 21;
constexpr int kMaxGames = 14;

/// The fixed team order: number t is the team's record number and its
/// picker key. Every name is 8 characters, upper case, blank-padded.
extern const std::array<const char*, kTeams + 1> kTeamNames;

struct SeasonModel {
  std::array<std::string, kTeams + 1> TeamName{};
  std::array<int, kTeams + 1> PickerColour{};  ///< 3 available, 0 chosen
  std::vector<float> WeekDate;                 ///< yymmdd of week 1-21; empty once freed

  // The plays list, entry k for the week's k-th play.
  std::array<std::string, kMaxGames + 1> PlayTeam{};
  std::array<std::string, kMaxGames + 1> PlayOpponent{};
  std::array<float, kMaxGames + 1> PlaySpread{};
  int PlayCount = 0;

  std::string StarLine;                  ///< 60 asterisks
  std::vector<std::uint8_t> SaveBuffer;  ///< one saved rectangle, 628 bytes
};

/// Creates every table with its bounds, all numbers 0 and texts empty, then
/// fills TeamName, sets every PickerColour to 3, builds StarLine and sets
/// PlayCount to 0.
void BuildSeasonModel(SeasonModel& model);
/// Releases the calendar dates once the date is confirmed.
void FreeWeekDates(SeasonModel& model);
/// Title case in place: the first character kept, the other seven turned
/// to lower case (GIANTS -> Giants, 49ERS -> 49ers); blanks stay.
void CapitaliseName(std::string& name);

}  // namespace season
