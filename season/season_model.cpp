/*
 * Holds the fixed team names and sets up, trims and formats the in-memory tables that start from
 * them.
 */
#include "season/season_model.h"

#include "services/services.h"

namespace season {

const std::array<const char*, kTeams + 1> kTeamNames = {
    "",         "49ERS   ", "BEARS   ", "COLTS   ", "BRONCOS ", "EAGLES  ", "FALCONS ", "GIANTS  ",
    "CARDS   ", "BENGALS ", "JETS    ", "RAMS    ", "LIONS   ", "DOLPHINS", "PATRIOTS", "OILERS  ",
    "PACKERS ", "COWBOYS ", "RAIDERS ", "SEAHAWKS", "BUCS    ", "BROWNS  ", "VIKINGS ", "REDSKINS",
    "BILLS   ", "STEELERS", "CHARGERS", "SAINTS  ", "CHIEFS  ",
};

void BuildSeasonModel(SeasonModel& model) {
  model = SeasonModel{};
  // One entry more than the weeks, so week 21 is a valid index.
  model.WeekDate.assign(kWeeks + 1, 0.0f);
  for (int t = 1; t <= kTeams; ++t) {
    model.TeamName[t] = kTeamNames[t];
    model.PickerColour[t] = 3;
  }
  model.StarLine = std::string(60, '*');
  model.SaveBuffer.assign(628, 0);
  model.PlayCount = 0;
}

void FreeWeekDates(SeasonModel& model) {
  model.WeekDate.clear();
  // clear() alone keeps the capacity; this asks for the memory back.
  model.WeekDate.shrink_to_fit();
}

void CapitaliseName(std::string& name) {
  // On an empty string substr(1) below would throw.
  if (name.empty()) return;
  std::string lowered = name;
  services::LowerCase(lowered);
  // The first character comes from the untouched original, so LowerCase cannot alter it.
  name = name.substr(0, 1) + lowered.substr(1);
}

}  // namespace season
