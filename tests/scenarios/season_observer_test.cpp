// The observer of the season's units: told of each week save and each
// settled game once it has committed, with what the file now holds.
#include "engine/season_observer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/scenarios/picks_run.h"
#include "tests/testing/scenario.h"

namespace {

// Records each call with what FOOTBALL.DAT held at that moment.
class Recorder : public engine::SeasonObserver {
 public:
  explicit Recorder(std::string dir) : dir_(std::move(dir)) {}
  void WeekSaved(const engine::WeekSaved& save) override {
    saves.push_back(save);
    saved_settings.push_back(scenario::SeasonFile(dir_).Week().WeekSettings);
  }
  void GameSettled(const engine::GameSettled& settled) override {
    settles.push_back(settled);
    settled_marks.push_back(scenario::SeasonFile(dir_).Game(settled.g).GameReviewed);
  }
  std::vector<engine::WeekSaved> saves;
  std::vector<std::string> saved_settings;
  std::vector<engine::GameSettled> settles;
  std::vector<std::string> settled_marks;

 private:
  std::string dir_;
};

// Given play-off week 20 stored with two open games (RAIDERS host BEARS,
// a play on the visitor at -3.5 and $40 on the home team; BILLS host
// BRONCOS, nothing), when the review settles both and the week is then
// chosen again with a new second game, then each unit is told once, after
// it is in the file, as the file holds it.
TEST(SeasonObserver, IsToldOfEachUnitAfterItCommits) {
  scenario::TempDir dir;
  scenario::MakeSeason(dir.path());
  picks_test::SameTotalsForEveryTeam(dir.path(), picks_test::TableTotals());
  {
    scenario::SeasonFile file(dir.path());
    file.SetGame(1, picks_test::StoredRecord(18, 2, -3.5f, 40, 8));
    file.SetGame(2, picks_test::StoredRecord(24, 4, -1.5f, 0, 1));
    season::WeekRecord week;
    week.WeekCounts = "00000000";
    week.WeekSettings = season::WeekSettingsText(0, 20, 0);
    file.SetWeek(week);
    file.Save();
  }
  Recorder recorder(dir.path());
  scenario::ScenarioOptions options;
  options.date = {1991, 1, 16};
  options.silent = true;
  options.observer = &recorder;
  auto run = [&](const std::string& keys) {
    const auto result = scenario::RunScript(dir.path(), scenario::PassWeekSetup(20) + keys, options);
    EXPECT_EQ(result.exit_code, 0) << result.err << result.Final().Text();
  };

  run("keys F4 Enter \"30\" Enter \"10\" Enter y Enter \"20\" Enter \"13\" Enter y Enter Enter F10 Enter\n");
  ASSERT_EQ(recorder.settles.size(), 2u);
  EXPECT_TRUE(recorder.saves.empty());
  EXPECT_EQ(recorder.settled_marks, (std::vector<std::string>{"Y   ", "Y   "}));
  const auto& first = recorder.settles[0];
  EXPECT_EQ(first.StoredWeek, 20);
  EXPECT_EQ(first.g, 1);
  EXPECT_EQ(first.game.GamePlayCode, 8);
  EXPECT_EQ(first.game.GameStake, 40);
  EXPECT_EQ(first.home_score, 30);
  EXPECT_EQ(first.visitor_score, 10);
  EXPECT_EQ(first.result.result_text, " You Won ");
  EXPECT_EQ(first.result.money, 40);
  EXPECT_TRUE(first.result.bet_won);
  EXPECT_EQ(recorder.settles[1].g, 2);
  EXPECT_EQ(recorder.settles[1].result.result_text, "No Action");

  const std::string game = "\"-3\" Enter Enter \"2\" Enter Enter n ";
  run("keys F2 Enter b r Enter " + game + "a d Enter " + game + "C Enter\n");
  ASSERT_EQ(recorder.saves.size(), 1u);
  EXPECT_EQ(recorder.settles.size(), 2u);
  EXPECT_EQ(recorder.saved_settings, (std::vector<std::string>{season::WeekSettingsText(0, 20, 0)}));
  const auto& save = recorder.saves[0];
  EXPECT_EQ(save.WeekNumber, 20);
  ASSERT_EQ(save.games.size(), 2u);
  const scenario::SeasonFile stored(dir.path());
  for (int g = 1; g <= 2; ++g) {
    SCOPED_TRACE("game " + std::to_string(g));
    const auto& told = save.games[static_cast<std::size_t>(g - 1)];
    const auto held = stored.Game(g);
    EXPECT_EQ(told.g, g);
    EXPECT_EQ(told.game.GameHome, held.GameHome);
    EXPECT_EQ(told.game.GameVisitor, held.GameVisitor);
    EXPECT_EQ(told.game.GameSpread, held.GameSpread);
    EXPECT_EQ(told.game.GamePlayCode, held.GamePlayCode);
    EXPECT_EQ(told.game.GameReviewed, held.GameReviewed);
    // Every team holds the same totals: the methods differ by the
    // home-field advantage typed (2) only.
    EXPECT_GT(told.predicted.PyScoreV, 0);
    EXPECT_EQ(told.predicted.PyScoreH - told.predicted.PyScoreV, 2);
    EXPECT_EQ(told.predicted.SaScoreH, told.predicted.SaScoreV);
  }
  EXPECT_EQ(save.games[0].game.GameReviewed, "Y   ");
  EXPECT_EQ(save.games[1].game.GameHome, 4);
}

}  // namespace
