// The statistics panel of the review screen (rows 15-25): the week's counts,
// the program's success rates for the week and the year, and the user's
// money or success rates (Tab switches between the two); and the two
// prompts of the review, which carry the Tab.
#pragma once

#include "ui/run_state.h"
#include "review/week_figures.h"

namespace review {

/// The four rates of the panel. The week rates are fractions, the year
/// rates percentages already cut to one decimal. Each keeps its value while
/// its denominator is 0.
struct Rates {
  float PickRateWeek = 0;
  float BetRateWeek = 0;
  float BetRateYear = 0;
  float PickRateYear = 0;
};

/// Recomputes the rates from the figures (only those whose denominator is
/// above 0).
void RecomputeRates(const WeekFigures& figures, Rates& rates);

/// Draws the whole panel with the current values (rates recomputed first).
void DrawStatsPanel(ui::RunState& state, const WeekFigures& figures, Rates& rates);
/// After a settled game: recomputes the rates and rewrites the values, and
/// the tie marks when there are ties.
void RefreshStatsPanel(ui::RunState& state, const WeekFigures& figures, Rates& rates);

/// Between two games: Enter, N or P go on; Tab switches the statistics;
/// other keys beep.
void NextGamePrompt(ui::RunState& state, const WeekFigures& figures, const Rates& rates);
/// At the end: Enter or M leave; Tab switches the statistics; other keys
/// beep.
void MainMenuPrompt(ui::RunState& state, const WeekFigures& figures, const Rates& rates);

}  // namespace review
