#include "picks/bet_dialog.h"

#include <gtest/gtest.h>

#include <vector>

#include "services/screen.h"
#include "tests/support/pc_fixture.h"

namespace picks {
namespace {

using scenario::ScreenText;

// A host that keeps the screen and its attributes as they are at each rest
// of the dialog's opening.
class RestWatcher : public scenario::TestHost {
 public:
  void PassTime(pc::VirtualPc& pc, std::uint64_t until_tick) override {
    shots.push_back(scenario::Snapshot(pc));
    std::vector<std::uint8_t> cells;
    for (int row = 1; row <= pc::kRows; ++row)
      for (int col = 1; col <= pc::kColumns; ++col) cells.push_back(pc.AttrAt(row, col));
    attrs.push_back(cells);
    TestHost::PassTime(pc, until_tick);
  }
  std::uint8_t Attr(std::size_t shot, int row, int col) const {
    return attrs[shot][static_cast<std::size_t>((row - 1) * pc::kColumns + col - 1)];
  }
  std::vector<scenario::ScreenDump> shots;
  std::vector<std::vector<std::uint8_t>> attrs;
};

struct DialogPc {
  RestWatcher host;
  scenario::TestPc t{{.own_host = &host}};
  pc::VirtualPc& pc = t.pc;
  ui::RunState state{pc};
  GameOnScreen game;

  // The lower left of a result screen with an earlier five-digit bet on the
  // visitor, whom the program plays (code 7).
  DialogPc() {
    season::BuildSeasonModel(state.model);
    game.home_name = "RAIDERS ";
    game.visitor_name = "Bears   ";
    game.HomeLine = -3.5f;
    game.VisitorLine = 3.5f;
    game.to_run.GameNumber = 1;
    game.result.play_code = 7;
    game.bet.CurrentStake = 12345;
    game.bet.BetSideText = game.visitor_name;
    state.picks.WeekStakeTotal = 40;
    services::Color(pc, 7, 0);
    services::PrintAt(pc, 17, 1, " Bet:  $ 12345  Team: Bears");
    services::PrintAt(pc, 19, 1, " $ Bet This Week:   $ 40   ( 12385 )");
    services::PrintAt(pc, 18, 1, std::string(40, '.'));
  }
  void Keys(const std::string& keys) {
    for (char k : keys) pc.KeyArrives(static_cast<std::uint8_t>(k), 0);
  }
};

TEST(BetDialog, OpensInTwoStepsAndRestoresTheScreenExactly) {
  DialogPc d;
  std::vector<std::uint8_t> attrs_before;
  for (int col = 1; col <= 40; ++col) attrs_before.push_back(d.pc.AttrAt(18, col));
  // A wrong key beeps; then the home team at $7.
  d.Keys("x17\r");
  BetDialog(d.state, d.game);

  ASSERT_EQ(d.host.shots.size(), 2u);
  // First only row 18, columns 18-24 turn white on blue.
  EXPECT_EQ(d.host.shots[0].Region(16, 1, 20, 40),
            ScreenText("", " Bet:  $ 12345  Team: Bears", std::string(17, '.') + "       " + std::string(16, '.'),
                       " $ Bet This Week:   $ 40   ( 12385 )", ""));
  EXPECT_EQ(d.host.Attr(0, 18, 17), 7);
  for (int col = 18; col <= 24; ++col) EXPECT_EQ(d.host.Attr(0, 18, col), 23) << col;
  EXPECT_EQ(d.host.Attr(0, 18, 25), 7);
  // Then the small double frame on rows 17-19, columns 15-27.
  // clang-format off
  EXPECT_EQ(d.host.shots[1].Region(16, 1, 20, 40),
            ScreenText("", " Bet:  $ 12345╔═══════════╗",
                       "..............║           ║.............",
                       " $ Bet This We╚═══════════╝( 12385 )", ""));
  // clang-format on
  EXPECT_EQ(d.host.Attr(1, 17, 15), 23);
  EXPECT_EQ(d.host.Attr(1, 16, 6), 7);
  EXPECT_EQ(d.host.beeps, 1);

  // Back on the result screen: the rectangle as it was, the old stake's
  // digits gone, the new side and the week's total with this bet.
  EXPECT_EQ(d.game.bet.CurrentPlayCode, 8);
  EXPECT_EQ(d.game.bet.CurrentStake, 7);
  EXPECT_EQ(d.game.bet.BetSideText, "RAIDERS ");
  const auto after = scenario::Snapshot(d.pc);
  // clang-format off
  EXPECT_EQ(after.Region(16, 1, 20, 40),
            ScreenText("", " Bet:  $ 7      Team: RAIDERS", std::string(40, '.'),
                       " $ Bet This Week:   $ 40   ( 47 )", ""));
  // clang-format on
  for (int col = 1; col <= 40; ++col) EXPECT_EQ(d.pc.AttrAt(18, col), attrs_before[static_cast<std::size_t>(col - 1)]);
  EXPECT_EQ(d.pc.AttrAt(17, 9), 7);
}

// A bet of $0 is no bet: the code goes back to the program's play and the
// side goes from the screen, live or in a re-run (where the stored bet goes).
TEST(BetDialog, AnAmountOfNothingIsNoBet) {
  struct Case {
    const char* keys;
    bool rerun;
    const char* week_line;  // row 19 from column 1
  } cases[] = {
      {"1\r", false, " $ Bet This Week:   $ 40   ( 40 )"},
      {"20\r", false, " $ Bet This Week:   $ 40   ( 40 )"},
      {"2\r", true, " $ Bet This Week:   $ 40   ( 10 )"},  // the stored $30 taken off
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    DialogPc d;
    if (c.rerun) d.game.to_run.stored = GameToRun::Stored{3.5f, 30, 9};
    d.Keys(c.keys);
    BetDialog(d.state, d.game);
    EXPECT_EQ(d.game.bet.CurrentPlayCode, 7);
    EXPECT_EQ(d.game.bet.CurrentStake, 0);
    EXPECT_EQ(d.game.bet.BetSideText, "");
    EXPECT_EQ(d.game.bet.BetEntered, c.rerun ? 1 : 0);
    EXPECT_EQ(scenario::Snapshot(d.pc).Region(17, 1, 19, 40),
              ScreenText(" Bet:  $ 0      Team:", std::string(40, '.'), c.week_line));
  }
}

}  // namespace
}  // namespace picks
