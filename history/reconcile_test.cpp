#include "history/reconcile.h"

#include <gtest/gtest.h>

namespace history {
namespace {

// Week 5 (vig 10 %), as FOOTBALL.DAT holds it.
StoredGame Stored(int g, int visitor, int home, bool reviewed = false, Side play = Side::kHome,
                  Side bet = Side::kVisitor) {
  StoredGame s;
  s.game = g;
  s.visitor = visitor;
  s.home = home;
  s.home_line = -3.5;
  s.hfa = 3;
  s.play = play;
  s.bet = bet;
  s.stake = bet == Side::kNone ? 0 : 100;
  s.reviewed = reviewed;
  return s;
}

StoredWeek Week5(std::vector<StoredGame> games) { return {5, 10, std::move(games)}; }

const PredictedScores kScores{17.5, 20.25, 18, 19.75};

GameRow Saved(int g, int visitor, int home) {
  GameRow row = RowOf(Stored(g, visitor, home), 5, 10);
  row.predicted = kScores;
  return row;
}

GameRow SettledRow(int g, int visitor, int home) {
  GameRow row = Saved(g, visitor, home);
  row.settled = true;
  row.visitor_score = 24;
  row.home_score = 17;
  row.play_result = Outcome::kLost;
  row.bet_result = Outcome::kWon;
  row.money = 100;
  return row;
}

std::vector<int> Numbers(const std::vector<GameRow>& rows) {
  std::vector<int> out;
  for (const auto& r : rows) out.push_back(r.game);
  return out;
}

TEST(ReconcileWeek, AWeekSaveMakesOneRowPerGameWithTheScoresItShowed) {
  UnitFacts facts{5, {{1, 20, 17, kScores}, {2, 3, 4, {21, 14, 20, 13}}}, {}};

  const auto rows = ReconcileWeek(Week5({Stored(1, 20, 17), Stored(2, 3, 4)}), {}, facts);

  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].week, 5);
  EXPECT_EQ(rows[0].visitor, 20);
  EXPECT_EQ(rows[0].home, 17);
  EXPECT_EQ(rows[0].visitor_name, "BUCS");
  EXPECT_EQ(rows[0].home_name, "COWBOYS");
  EXPECT_EQ(rows[0].home_line, -3.5);
  EXPECT_EQ(rows[0].vig_percent, 10);
  EXPECT_EQ(rows[0].predicted, kScores);
  EXPECT_EQ(rows[1].predicted, (PredictedScores{21, 14, 20, 13}));
  EXPECT_FALSE(rows[0].settled);
  EXPECT_FALSE(rows[0].money.has_value());
}

TEST(ReconcileWeek, ANothingChangedRunLeavesTheRowsAsTheyAre) {
  const std::vector<GameRow> old{Saved(1, 20, 17), SettledRow(2, 3, 4)};

  EXPECT_EQ(ReconcileWeek(Week5({Stored(1, 20, 17), Stored(2, 3, 4, true)}), old), old);
}

TEST(ReconcileWeek, ASettledGameTakesTheReviewsScoreOrIsSettledUnknown) {
  const std::vector<GameRow> old{Saved(1, 20, 17)};
  const auto week = Week5({Stored(1, 20, 17, true)});
  SettledGame told{1, 20, 17, 24, 17, Outcome::kLost, Outcome::kWon, 100};

  const auto reviewed = ReconcileWeek(week, old, {5, {}, told});
  EXPECT_EQ(reviewed.at(0), SettledRow(1, 20, 17));

  // A stop between the two writes: FOOTBALL.DAT says settled, no one told
  // the score.
  const auto unknown = ReconcileWeek(week, old).at(0);
  EXPECT_TRUE(unknown.settled);
  EXPECT_EQ(unknown.predicted, kScores);
  EXPECT_FALSE(unknown.home_score.has_value());
  EXPECT_FALSE(unknown.play_result.has_value());
  EXPECT_FALSE(unknown.bet_result.has_value());
  EXPECT_FALSE(unknown.money.has_value());

  // Without a play or a bet, what follows from the row is known.
  const auto plain = ReconcileWeek(Week5({Stored(1, 20, 17, true, Side::kNone, Side::kNone)}), {}).at(0);
  EXPECT_EQ(plain.play_result, Outcome::kNone);
  EXPECT_EQ(plain.bet_result, Outcome::kNone);
  EXPECT_EQ(plain.money, 0);
}

TEST(ReconcileWeek, FactsOfAnotherWeekOrGameAreNotTaken) {
  const auto week = Week5({Stored(1, 20, 17, true), Stored(2, 3, 4)});
  const SettledGame other_teams{1, 3, 4, 24, 17, Outcome::kLost, Outcome::kWon, 100};
  UnitFacts facts{6, {{2, 3, 4, kScores}}, SettledGame{1, 20, 17, 24, 17, Outcome::kLost, Outcome::kWon, 100}};

  const auto rows = ReconcileWeek(week, {}, facts);
  EXPECT_FALSE(rows[0].home_score.has_value());
  EXPECT_FALSE(rows[1].predicted.has_value());
  EXPECT_FALSE(ReconcileWeek(week, {}, {5, {}, other_teams})[0].home_score.has_value());
}

TEST(ReconcileWeek, ASaveOfTheWeekReplacesItsUnsettledRows) {
  // Game 1 saved again with another line: the old prediction goes with it
  // unless the save told a new one; game 2 is another game now.
  const std::vector<GameRow> old{Saved(1, 20, 17), Saved(2, 3, 4)};
  StoredGame new_line = Stored(1, 20, 17);
  new_line.home_line = -7;

  const auto rows = ReconcileWeek(Week5({new_line, Stored(2, 5, 6)}), old);

  ASSERT_EQ(Numbers(rows), (std::vector<int>{1, 2}));
  EXPECT_EQ(rows[0].home_line, -7);
  EXPECT_FALSE(rows[0].predicted.has_value());
  EXPECT_EQ(rows[1].visitor, 5);
  EXPECT_FALSE(rows[1].predicted.has_value());
}

TEST(ReconcileWeek, ASettledGameIsNeverChangedOrLost) {
  struct Case {
    const char* what;
    StoredWeek stored;
    std::vector<int> numbers;  ///< the rows' game numbers afterwards
    int settled_at;            ///< where the settled game 20 at 17 is then
  };
  // The old rows: game 1 settled (bet won, play lost), game 2 unsettled.
  const std::vector<GameRow> old{SettledRow(1, 20, 17), Saved(2, 3, 4)};
  // A closed week stored again keeps a settled game but takes its play and
  // bet off in FOOTBALL.DAT: the history keeps them as they were settled.
  const StoredGame kept_plain = Stored(1, 20, 17, true, Side::kNone, Side::kNone);
  StoredGame kept_moved = kept_plain;
  kept_moved.game = 3;
  const Case cases[] = {
      {"kept in place without its play and bet", Week5({kept_plain, Stored(2, 3, 4)}), {1, 2}, 1},
      {"kept, moved to game 3", Week5({Stored(1, 5, 6), Stored(2, 3, 4), kept_moved}), {1, 2, 3}, 3},
      {"left out of the new save", Week5({Stored(1, 5, 6), Stored(2, 3, 4)}), {1, 2, 15}, 15},
      {"stored afresh at its number, to be settled again", Week5({Stored(1, 20, 17)}), {1, 15}, 15},
  };
  for (const auto& c : cases) {
    const auto rows = ReconcileWeek(c.stored, old);
    EXPECT_EQ(Numbers(rows), c.numbers) << c.what;
    int found = 0;
    for (const auto& row : rows) {
      if (row.settled) {
        GameRow expected = SettledRow(row.game, 20, 17);
        EXPECT_EQ(row, expected) << c.what;
        found = row.game;
      }
    }
    EXPECT_EQ(found, c.settled_at) << c.what;
    // Reconciled again, nothing moves.
    EXPECT_EQ(ReconcileWeek(c.stored, rows), rows) << c.what;
  }
}

}  // namespace
}  // namespace history
