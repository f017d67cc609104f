// The week in review: every stored game not yet reviewed is shown, its
// final score typed and confirmed, the bet and the play settled against the
// spread, the statistics panel refreshed and the game written back to the
// season file.
//
// Start reading at WeekReviewSection (sections.h), then ReviewWeek below;
// the screen is in review_screen.h, the panel and the prompts in
// stats_panel.h, the writes in season_update.h.
#pragma once

#include "ui/run_state.h"

namespace review {

/// Reviews the stored week in FOOTBALL.DAT, game by game, until the Main
/// Menu prompt is answered, through the season model read when it starts. Changes
/// StoredReviewed (one per settled game), StatsMode (Tab), WeekState (0 when
/// the week closes), the save buffer and the editor's text and background.
void ReviewWeek(ui::RunState& state);

}  // namespace review
