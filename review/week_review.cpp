#include "review/week_review.h"

#include "engine/play_code.h"
#include "engine/settlement.h"
#include "engine/week_figures.h"
#include "ui/intro_card.h"
#include "review/review_screen.h"
#include "review/season_update.h"
#include "review/sections.h"
#include "review/stats_panel.h"
#include "season/datafiles.h"
#include "services/number_text.h"
#include "services/screen.h"

namespace review {

namespace colour = toolkit::colour;

namespace {

using toolkit::NumberText;
using toolkit::PrintAt;

// A stored week that is neither this week nor last week is most likely
// one the user forgot; say so before going on.
void OldWeekWarning(ui::RunState& state) {
  auto& pc = state.pc;
  const auto& week = state.week;
  pc.Tone(600, 10);
  pc.Tone(300, 10);
  DrawShadowedPanel(pc, {8, 19, 14, 57}, toolkit::attr::kGreyOnBlue, toolkit::attr::kWhiteOnBlue);
  toolkit::ShowCursor(pc, false);
  PrintAt(pc, 9, 21, "WARNING:", colour::kBlink + colour::kWhite, colour::kBlue);
  toolkit::Color(pc, colour::kWhite, colour::kBlue);
  toolkit::Print(pc, " You Will Review Week #" + NumberText(static_cast<float>(week.StoredWeek)) + ".");
  PrintAt(pc, 11, 30, "This Is Week #" + NumberText(static_cast<float>(week.WeekNumber)) + ".");
  PrintAt(pc, 13, 23, toolkit::kEnterSign + " = Continue   Esc = Main Menu ");
}

// Settles a confirmed game into the figures and shows its result.
engine::Settlement SettleGame(ui::RunState& state, WeekFigures& figures, const season::GameRecord& game,
                              const ScoreEntry& scores) {
  const engine::PlayCode code(static_cast<int>(game.GamePlayCode));
  const engine::Settlement result =
      engine::Settle(code.value(), scores.home_score, scores.visitor_score, code.HomeLine(game.GameSpread),
                     state.week.StoredVig, game.GameStake);
  figures.result_text = result.result_text;
  ShowResult(state.pc, result.result_text);
  state.week.WeekPL += result.money;
  engine::CountSettlement(figures, code, result);
  return result;
}

// What the statistics panel shows of the week as it stands.
PanelWeek PanelOf(const engine::WeekValues& week) {
  return {week.WeekNumber == week.StoredWeek, week.StoredBets, week.StoredPicks, week.StoredReviewed,
          week.StoredStake, week.WeekPL, week.StatsMode};
}

}  // namespace

void ReviewWeek(ui::RunState& state) {
  auto& pc = state.pc;
  auto& week = state.week;
  WeekFigures figures;
  Rates rates;
  {
    season::RecordFile file(pc, season::kSeasonFile, season::kSeasonRecordLength);
    ReadWeekFigures(file, figures, week.WeekPL);
    DrawReviewScreen(pc, week.StoredWeek, week.StoredVig);
    DrawStatsPanel(pc, PanelOf(week), figures, rates);

    const int game_count = week.StoredGameCount;
    for (int g = 1; g <= game_count; ++g) {
      const int record_number = season::kWeekRecord + g;
      const season::GameRecord game = season::GameRecord::From(file.Read(record_number));
      if (!game.GameReviewed.empty() && game.GameReviewed[0] == 'Y') continue;
      season::CheckGameTeams(game, record_number);
      const int home_team = static_cast<int>(game.GameHome);
      const int visitor_team = static_cast<int>(game.GameVisitor);
      const std::string home_name = season::TeamRecord::From(file.Read(home_team)).TeamRecordName;
      const std::string visitor_name = season::TeamRecord::From(file.Read(visitor_team)).TeamRecordName;
      ShowGame(pc, {g, game, home_name, visitor_name});

      const ScoreEntry scores = EnterScores(pc, state.model.SaveBuffer);
      if (scores.skipped) continue;
      const engine::Settlement result = SettleGame(state, figures, game, scores);
      ++week.StoredReviewed;
      RefreshStatsPanel(pc, PanelOf(week), figures, rates);
      const engine::GameSettled settled{week.StoredWeek, week.StoredVig, g, game, scores.home_score,
                                        scores.visitor_score, result};
      state.observer->GameSettling(settled);
      UpdateSeasonData(state, file, figures,
                       SettledGame{g, home_team, visitor_team, scores.home_score, scores.visitor_score});
      state.observer->GameSettled(settled);

      if (g != game_count) {
        week.StatsMode = NextGamePrompt(pc, PanelOf(week), figures, rates);
        toolkit::FillRect(pc, {23, 26, 25, 74}, toolkit::attr::kGreyOnBlue);
        ShowResultPlaceholder(pc);
      }
    }
    toolkit::ShowCursor(pc, false);
  }  // the season file is closed before the last prompt
  week.StatsMode = MainMenuPrompt(pc, PanelOf(week), figures, rates);
  week.WeekPL = 0;
}

ui::NextStep WeekReviewSection(ui::RunState& state) {
  const auto& week = state.week;
  ui::DrawIntroCard(state, "       The Week In Review       ", "   In This Section, Review Bets and Scores  ",
                       "   Of Last Weeks Games.  Points Scored      ",
                       "   Will Be Added To Each Teams YTD Data.    ");
  if (week.WeekNumber != week.StoredWeek && week.WeekNumber != week.StoredWeek + 1) OldWeekWarning(state);
  if (!ui::WaitIntroKey(state)) return ui::NextStep::kMainMenu;
  ReviewWeek(state);
  return ui::NextStep::kMainMenu;
}

}  // namespace review
