/*
 * Runs the review from its intro card to the last prompt. ReviewWeek reads the season into a model
 * once, then takes each open game through score entry, settlement in the model, a panel refresh
 * and the write to the file. The model, the counters in state.week and the file must move in step,
 * so the order inside the loop matters. PanelOf joins the counters and the model's money for each
 * drawing of the panel.
 */
#include "review/week_review.h"

#include "engine/season.h"
#include "engine/season_records.h"
#include "review/review_screen.h"
#include "review/season_update.h"
#include "review/sections.h"
#include "review/stats_panel.h"
#include "season/datafiles.h"
#include "services/number_text.h"
#include "services/screen.h"
#include "ui/intro_card.h"

namespace review {

namespace colour = services::colour;

namespace {

using services::NumberText;
using services::PrintAt;

// A stored week that is neither this week nor last week is most likely
// one the user forgot; say so before going on.
void OldWeekWarning(ui::RunState& state) {
  // Only draws the warning and waits for no key; the WaitIntroKey call that follows in
  // WeekReviewSection takes the Enter or Esc offered here.
  auto& pc = state.pc;
  const auto& week = state.week;
  pc.Tone(600, 10);
  pc.Tone(300, 10);
  DrawShadowedPanel(pc, {8, 19, 14, 57}, services::attr::kGreyOnBlue, services::attr::kWhiteOnBlue);
  services::ShowCursor(pc, false);
  PrintAt(pc, 9, 21, "WARNING:", colour::kBlink + colour::kWhite, colour::kBlue);
  services::Color(pc, colour::kWhite, colour::kBlue);
  services::Print(pc, " You Will Review Week #" + NumberText(static_cast<float>(week.StoredWeek)) + ".");
  PrintAt(pc, 11, 30, "This Is Week #" + NumberText(static_cast<float>(week.WeekNumber)) + ".");
  PrintAt(pc, 13, 23, services::kEnterSign + " = Continue   Esc = Main Menu ");
}

// What the statistics panel shows of the week as it stands.
PanelWeek PanelOf(const engine::WeekValues& week, const engine::Season& season) {
  // The values are matched to PanelWeek's fields by position. The three counts are neighbouring
  // ints, so swapping two of them would still compile.
  return {week.WeekNumber == week.StoredWeek,
          week.StoredBets,
          week.StoredPicks,
          week.StoredReviewed,
          week.StoredStake,
          season.week.pl,
          week.StatsMode};
}

}  // namespace

void ReviewWeek(ui::RunState& state) {
  auto& pc = state.pc;
  auto& week = state.week;
  engine::Season season;
  WeekFigures figures;
  Rates rates;
  {
    season::RecordFile file(pc, season::kSeasonFile, season::kSeasonRecordLength);
    season = engine::SeasonOfRecords([&](int r) { return file.Read(r); });
    figures = FiguresOf(season, season.year, false);
    DrawReviewScreen(pc, week.StoredWeek, week.StoredVig);
    DrawStatsPanel(pc, PanelOf(week, season), figures, rates);

    const int game_count = week.StoredGameCount;
    for (int g = 1; g <= game_count; ++g) {
      const int record_number = season::kWeekRecord + g;
      const season::GameRecord game = season::GameRecord::From(file.Read(record_number));
      // An empty mark counts as not reviewed, and only the first character is looked at.
      if (!game.GameReviewed.empty() && game.GameReviewed[0] == 'Y') continue;
      // Must come before the reads below, which use the team numbers as record numbers.
      season::CheckGameTeams(game, record_number);
      const int home_team = static_cast<int>(game.GameHome);
      const int visitor_team = static_cast<int>(game.GameVisitor);
      const std::string home_name = season::TeamRecord::From(file.Read(home_team)).TeamRecordName;
      const std::string visitor_name = season::TeamRecord::From(file.Read(visitor_team)).TeamRecordName;
      ShowGame(pc, {g, game, home_name, visitor_name});

      const ScoreEntry scores = EnterScores(pc, state.model.SaveBuffer);
      // A skipped game changes neither model nor file, so it keeps its mark and comes up again in
      // a later review.
      if (scores.skipped) continue;
      // Settled in the model: the result, the money and counters, the
      // points and, with the week's last game, the week closed. The panel
      // shows the game counted before the unit is written, the year as it
      // was until then.
      const engine::YearFigures year_before = season.year;
      // Tab changes only week.StatsMode, so the model gets the mode here, before the change and
      // its records are made.
      season.week.stats_mode = week.StatsMode;
      engine::Settlement result;
      const engine::Change change =
          engine::SettleGame(season, g, scores.home_score, scores.visitor_score, week.WeekNumber, result);
      ShowResult(pc, result.result_text);
      // Raised before PanelOf reads it, so the panel's count includes this game.
      ++week.StoredReviewed;
      // After the last game season.year already holds the week. With 40 bets before and 5 this
      // week, year_before gives 40 + 5 = 45 in RecomputeRates, where season.year would give 50.
      figures = FiguresOf(season, year_before, false);
      RefreshStatsPanel(pc, PanelOf(week, season), figures, rates);
      const engine::GameSettled settled{week.StoredWeek,   week.StoredVig,       g,     game,
                                        scores.home_score, scores.visitor_score, result};
      state.observer->GameSettling(settled);
      // A failed write throws out of ReviewWeek, so GameSettled is not reported and WeekState
      // keeps its value.
      WriteSettledGame(file, change, season, g);
      // For the prompts, which show the year's money but do not recompute the rates. With 200
      // before and 50 won this week, a closed week has YearPL at 250, and the closed flag keeps
      // the 50 from being added again.
      figures = FiguresOf(season, season.year, season.week.closed);
      if (season.week.closed) week.WeekState = 0;
      state.observer->GameSettled(settled);

      if (g != game_count) {
        week.StatsMode = NextGamePrompt(pc, PanelOf(week, season), figures, rates);
        services::FillRect(pc, {23, 26, 25, 74}, services::attr::kGreyOnBlue);
        ShowResultPlaceholder(pc);
      }
    }
    services::ShowCursor(pc, false);
  }  // the season file is closed before the last prompt
  week.StatsMode = MainMenuPrompt(pc, PanelOf(week, season), figures, rates);
}

ui::NextStep WeekReviewSection(ui::RunState& state) {
  const auto& week = state.week;
  ui::DrawIntroCard(state, "       The Week In Review       ", "   In This Section, Review Bets and Scores  ",
                    "   Of Last Weeks Games.  Points Scored      ", "   Will Be Added To Each Teams YTD Data.    ");
  // In week 9 a stored week 9 or 8 passes quietly, while 7 or 10 brings the warning.
  if (week.WeekNumber != week.StoredWeek && week.WeekNumber != week.StoredWeek + 1) OldWeekWarning(state);
  if (!ui::WaitIntroKey(state)) return ui::NextStep::kMainMenu;
  ReviewWeek(state);
  return ui::NextStep::kMainMenu;
}

}  // namespace review
