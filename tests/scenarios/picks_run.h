// Running one section of the picks engine from a key script, on a season
// directory of its own, with the week values set as the week set-up leaves
// them, on the program's own assembly of PC, files and run state. The screens, attributes, trace and printer output
// come back as a scenario::RunResult.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>

#include "engine/week_values.h"
#include "season/datafiles.h"
#include "season/season_model.h"
#include "services/screen.h"
#include "tests/testing/scenario.h"
#include "ui/next_step.h"
#include "ui/run_state.h"

namespace picks_test {

/// The week the user confirmed.
struct Week {
  int number = 1;
  float vig = 0;
  int include_previous = 0;
  std::string sunday = "09/09/90";
};

/// The week values as the set-up works them out, the stored week's figures
/// read from FOOTBALL.DAT.
inline void SetUpWeek(ui::RunState& state, const std::string& dir, const Week& w) {
  auto& week = state.week;
  scenario::SeasonFile file(dir);
  const auto settings = engine::ReadStoredSettings(file.Week().WeekSettings);
  std::vector<season::GameRecord> games;
  for (int g = 1; g <= season::StoredGameCountFor(settings.StoredWeek); ++g) games.push_back(file.Game(g));
  engine::SetStoredWeek(week, settings, engine::CountStoredGames(games));
  engine::SetConfirmedWeek(week, w.number);
  week.VigRate = w.vig;
  week.IncludePrevious = w.include_previous;
  week.PreviousGames = w.include_previous == 1 ? 30 : 0;
  week.SundayText = week.DateText = w.sunday;
}

/// Runs `section` on `dir` from the key script, on the program's own
/// assembly (scenario::RunScript); the run ends when the section returns,
/// at the quit request or the quit path it returns (`quit`), at the end of
/// the program or when the script runs out (exit code 3). `printer` as
/// --printer ("" a scratch file, read back into RunResult::printer).
struct SectionRun : scenario::RunResult {
  bool quit = false;
};

template <typename Section>
SectionRun RunSection(const std::string& dir, const Week& w, const std::string& script, const Section& section,
                      const std::string& printer = "") {
  SectionRun result;
  scenario::ScenarioOptions opts;
  opts.printer = printer;
  opts.section = [&](ui::RunState& state) {
    services::SetTextMode(state.pc);
    state.pc.ArmQuitKey();
    season::BuildSeasonModel(state.model);
    SetUpWeek(state, dir, w);
    try {
      // A section that leads to the quit path ends the run as F10 does.
      if constexpr (std::is_same_v<std::invoke_result_t<const Section&, ui::RunState&>, ui::NextStep>) {
        result.quit = section(state) == ui::NextStep::kQuit;
      } else {
        section(state);
      }
    } catch (const pc::QuitRequest&) {
      result.quit = true;
    }
  };
  static_cast<scenario::RunResult&>(result) = scenario::RunScript(dir, script, opts);
  return result;
}

/// Every team's record in FOOTBALL.DAT gets the same totals, so that a
/// game's two methods differ only by the home-field advantage: Points/Yard
/// gives the home team Hfa points more, Sum/Averages a differential of 0.
inline void SameTotalsForEveryTeam(const std::string& dir, const season::TeamStats& stats) {
  scenario::SameTotalsForEveryTeam(dir, stats);
}

/// A stored game record as the week save writes it: home-field advantage
/// 3, not yet reviewed.
inline season::GameRecord StoredRecord(int home, int visitor, float spread, float stake, int code) {
  return scenario::StoredGame(home, visitor, spread, stake, code);
}

/// RYF 12345, PYF 123, RYA 1234, PYA 7, PTF 250, PTA 99: numbers of five,
/// four, three, two and one digits for the statistics table.
inline season::TeamStats TableTotals() { return {12345, 123, 1234, 7, 250, 99}; }

/// The writes of the trace, "FOOTBALL.DAT 31" ...
inline std::vector<std::string> Writes(const scenario::RunResult& run) {
  std::vector<std::string> writes;
  for (const auto& e : run.Events("write")) writes.push_back(e.args);
  return writes;
}

}  // namespace picks_test
