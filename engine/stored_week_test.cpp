/*
 * Checks CountStoredGames on small hand-made weeks: one game per play code, then a mixed week of
 * review marks.
 */
#include "engine/stored_week.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

season::GameRecord Game(int code, float stake, const char* reviewed) {
  season::GameRecord game;
  game.GamePlayCode = static_cast<float>(code);
  game.GameStake = stake;
  game.GameReviewed = reviewed;
  return game;
}

TEST(CountStoredGames, BetsAndPlaysFollowThePlayCode) {
  // code: 1 nothing, 2-3 a bet, 4 and 7 a play, 5-6 and 8-9 both.
  struct Case {
    int code;
    int bets, picks;
  } const cases[] = {{1, 0, 0}, {2, 1, 0}, {3, 1, 0}, {4, 0, 1}, {5, 1, 1}, {6, 1, 1}, {7, 0, 1}, {8, 1, 1}, {9, 1, 1}};
  for (const auto& c : cases) {
    // The row's game stakes 25 even when its code holds no bet, so code 4 must come out with a
    // stake of 0, not 25.
    const StoredWeekCounts counts = CountStoredGames({Game(c.code, 25, "Y")});
    EXPECT_EQ(counts.bets, c.bets) << c.code;
    EXPECT_EQ(counts.picks, c.picks) << c.code;
    EXPECT_EQ(counts.stake, c.bets * 25.0f) << "a stake counts only with a bet, code " << c.code;
  }
}

TEST(CountStoredGames, OneUnreviewedGameLeavesTheWeekWaiting) {
  const StoredWeekCounts counts =
      CountStoredGames({Game(5, 10, "Y   "), Game(9, 2.5f, "N   "), Game(4, 7, "Y"), Game(1, 0, "")});
  EXPECT_TRUE(counts.waiting);
  EXPECT_EQ(counts.reviewed, 3);  // an empty mark is no "N"
  EXPECT_EQ(counts.bets, 2);
  // 10 + 2.5 from codes 5 and 9; the 7 on code 4 is left out because that code holds no bet.
  EXPECT_EQ(counts.stake, 12.5f);
  EXPECT_EQ(counts.picks, 3);
  // The mark is case-sensitive: a lower-case "n" does not hold the week open.
  EXPECT_FALSE(CountStoredGames({Game(5, 10, "Y"), Game(1, 0, "n")}).waiting);
}

}  // namespace
}  // namespace engine
