// The statistics panel of the review screen (rows 15-25): the week's counts,
// the program's success rates for the week and the year, and the user's
// money or success rates (Tab switches between the two); and the two
// prompts of the review, which carry the Tab.
#pragma once

#include "pc/virtual_pc.h"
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

/// What the panel shows of the week besides its figures.
struct PanelWeek {
  bool this_week = true;                  ///< the week under review is the current one ("This Week"; else "Last Week")
  int bets = 0, picks = 0, reviewed = 0;  ///< the stored week's counts
  float stake = 0;
  float money = 0;     ///< the user's profit or loss this week
  int stats_mode = 0;  ///< 1: the user's rates; else the user's money
};

/// Draws the whole panel with the current values (rates recomputed first).
void DrawStatsPanel(pc::VirtualPc& pc, const PanelWeek& week, const WeekFigures& figures, Rates& rates);
/// After a settled game: recomputes the rates and rewrites the values, and
/// the tie marks when there are ties.
void RefreshStatsPanel(pc::VirtualPc& pc, const PanelWeek& week, const WeekFigures& figures, Rates& rates);

/// Between two games: Enter, N or P go on; Tab switches the statistics;
/// other keys beep. Returns the statistics mode Tab left.
int NextGamePrompt(pc::VirtualPc& pc, PanelWeek week, const WeekFigures& figures, const Rates& rates);
/// At the end: Enter or M leave; Tab switches the statistics; other keys
/// beep. Returns the statistics mode Tab left.
int MainMenuPrompt(pc::VirtualPc& pc, PanelWeek week, const WeekFigures& figures, const Rates& rates);

}  // namespace review
