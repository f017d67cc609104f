#include <gtest/gtest.h>

#include "engine/season.h"
#include "engine/season_records.h"
#include "season/datafiles.h"

namespace engine {
namespace {

// FOOTBALL.DAT's records 1-45 as the week save reads them: a stored week
// of 14 games whose records hold `stored` (reviewed when marked "Y").
struct StoredSeason {
  std::vector<season::Record> records = std::vector<season::Record>(46);
  std::vector<WeekGame> games = std::vector<WeekGame>(14);

  StoredSeason() {
    for (auto& r : records) {
      for (std::size_t i = 0; i < r.bytes.size(); ++i) r.bytes[i] = static_cast<std::uint8_t>(0x40 + i);
    }
  }
  void SetStoredGame(int g, int home, int visitor, const char* reviewed, float stake = 0) {
    season::GameRecord game;
    game.GameHome = static_cast<float>(home);
    game.GameVisitor = static_cast<float>(visitor);
    game.GameSpread = -3;
    game.GameHfa = 2;
    game.GameStake = stake;
    game.GamePlayCode = stake > 0 ? 2 : 1;
    game.GameReviewed = reviewed;
    game.Into(records[static_cast<std::size_t>(30 + g)]);
  }
  void SetWeek(const season::WeekRecord& week) { week.Into(records[30]); }
  void SetYear(const season::YearRecord& year) { year.Into(records[45]); }
  void RunGame(int g, int home, int visitor, int code, float spread, float stake) {
    WeekGame& game = games[static_cast<std::size_t>(g - 1)];
    game.home = home;
    game.visitor = visitor;
    game.code = code;
    game.spread = spread;
    game.hfa = 3;
    game.stake = stake;
  }
};

// The week save as the screens make it: the season read from the records,
// the run's games stored as week `week` over it, the records of the change.
struct Save {
  int week = 0;
  int stored_week = 0;  ///< what record 30 says; checked
  int team_slots = 28;
  float vig = 0;
  int stats_mode = 0;
};
std::vector<std::pair<int, season::Record>> StoreAndWrite(const StoredSeason& s, const Save& save) {
  const RecordReader read = [&](int r) { return s.records.at(static_cast<std::size_t>(r)); };
  Season season = SeasonOfRecords(read);
  EXPECT_EQ(season.week.week, save.stored_week);
  std::vector<WeekGame> games = s.games;
  games.resize(static_cast<std::size_t>(save.team_slots / 2));
  const Change change =
      StoreWeek(season, save.week, save.vig, save.stats_mode, std::move(games), season::StoredGameCountFor(save.week));
  return RecordsOfChange(change, season, read);
}

std::vector<int> Numbers(const std::vector<std::pair<int, season::Record>>& writes) {
  std::vector<int> out;
  for (const auto& w : writes) out.push_back(w.first);
  return out;
}

const season::Record& Written(const std::vector<std::pair<int, season::Record>>& writes, int number) {
  for (const auto& w : writes) {
    if (w.first == number) return w.second;
  }
  static const season::Record kNone;
  ADD_FAILURE() << "record " << number << " not written";
  return kNone;
}

season::WeekRecord OpenWeek() {
  season::WeekRecord week;
  week.WeekCounts = " 3 2 4 5";  // PicksWon, BetsWon, BetsDecided, PicksDecided
  week.WeekPL = -60;
  week.YearPL = 100;
  week.WeekBetTies = 1;
  week.WeekSettings = "0 31";
  week.WeekPickTies = 2;
  week.YearBetsWon = 7;
  return week;
}

TEST(StoreWeek, NewWeekOverAClosedWeekWritesTheTablesAndStartsTheWeekFigures) {
  StoredSeason s;
  for (int g = 1; g <= 14; ++g) s.SetStoredGame(g, g, g + 14, "Y");
  s.SetWeek(OpenWeek());
  s.records[44].bytes[15] = 1;
  s.RunGame(1, 2, 5, 8, -7, 50);
  s.RunGame(2, 9, 4, 3, -1.5f, 20);

  const auto writes = StoreAndWrite(s, {4, 3, 28, 0.1f, 1});

  EXPECT_EQ(Numbers(writes), (std::vector<int>{31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 30}));
  const auto first = season::GameRecord::From(Written(writes, 31));
  EXPECT_EQ(first.GameHome, 2);
  EXPECT_EQ(first.GameVisitor, 5);
  EXPECT_EQ(first.GameSpread, -7);
  EXPECT_EQ(first.GameHfa, 3);
  EXPECT_EQ(first.GameStake, 50);
  EXPECT_EQ(first.GamePlayCode, 8);
  const auto& bytes = Written(writes, 31).bytes;
  EXPECT_EQ(std::string(bytes.begin() + 4, bytes.begin() + 8), "    ");
  EXPECT_EQ(std::string(bytes.begin() + 28, bytes.end()), "N   ");
  // The 12-game week's entries 13 and 14 go out as the tables' zeros, as
  // four zero bytes each, even where the old record held a zero of another
  // form (an exponent byte of 1).
  const auto last = Written(writes, 44);
  std::string zeros(28, '\0');
  zeros.replace(4, 4, "    ");
  EXPECT_EQ(std::string(last.bytes.begin(), last.bytes.end()), zeros + "N   ");

  const auto& week = Written(writes, 30);
  EXPECT_EQ(week.Text(0, 8), "00000000");
  EXPECT_EQ(week.Number(8), 0);
  EXPECT_EQ(week.Text(20, 4), "1 41");
  // The year figures and the ties (already reset when the week closed) stay
  // byte for byte.
  for (int i : {12, 13, 14, 15, 16, 17, 18, 19, 24, 25, 26, 27, 28, 29, 30, 31})
    EXPECT_EQ(week.bytes[static_cast<std::size_t>(i)], s.records[30].bytes[static_cast<std::size_t>(i)]) << i;
}

TEST(StoreWeek, NewWeekOverAnOpenWeekFoldsItsSettledFiguresIntoTheYear) {
  // Given stored week 3 with two games settled and one still open
  StoredSeason s;
  for (int g = 1; g <= 14; ++g) s.SetStoredGame(g, g, g + 14, g == 14 ? "N" : "Y");
  s.SetWeek(OpenWeek());
  season::YearRecord year;
  year.YearBets = 10;
  year.YearBetTies = 1;
  year.YearPickTies = 1;
  year.YearPicksWon = 6;
  year.YearPicks = 12;
  s.SetYear(year);
  s.RunGame(1, 2, 5, 1, -3, 0);

  const auto writes = StoreAndWrite(s, {4, 3, 28, 0, 0});

  EXPECT_EQ(Numbers(writes).back(), 45);
  EXPECT_EQ(Numbers(writes)[14], 30);
  const auto week = season::WeekRecord::From(Written(writes, 30));
  EXPECT_EQ(week.WeekCounts, "00000000");
  EXPECT_EQ(week.WeekPL, 0);
  EXPECT_EQ(week.YearPL, 40);
  EXPECT_EQ(week.WeekBetTies, 0);
  EXPECT_EQ(week.WeekPickTies, 0);
  EXPECT_EQ(week.YearBetsWon, 9);
  EXPECT_EQ(week.WeekSettings, "0 40");
  const auto& year_bytes = Written(writes, 45);
  const auto folded = season::YearRecord::From(year_bytes);
  EXPECT_EQ(folded.YearBets, 15);  // 4 decided + 1 tie
  EXPECT_EQ(folded.YearBetTies, 2);
  EXPECT_EQ(folded.YearPickTies, 3);
  EXPECT_EQ(folded.YearPicksWon, 9);
  EXPECT_EQ(folded.YearPicks, 19);  // 5 decided + 2 ties
  for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 28, 29, 30, 31})
    EXPECT_EQ(year_bytes.bytes[static_cast<std::size_t>(i)], s.records[45].bytes[static_cast<std::size_t>(i)]) << i;
}

TEST(StoreWeek, StoringTheStoredWeekAgainKeepsItsReviewedGamesAndWeekFigures) {
  // Given stored week 7: game 2 (5 at home to 6) and game 3 (7 to 8) are
  // settled, game 4 (9 to 10) is not
  StoredSeason s;
  for (int g = 1; g <= 14; ++g) s.SetStoredGame(g, 20 + g % 8, 1 + g % 8, "N");
  s.SetStoredGame(2, 5, 6, "Y", 40);
  s.SetStoredGame(3, 7, 8, "Y   ");
  s.SetStoredGame(4, 9, 10, "N");
  auto open = OpenWeek();
  open.WeekSettings = "0 71";
  s.SetWeek(open);
  // When the run has 5-6 again as its game 4, 8 at 7 (the teams the other
  // way round), and 9-10 with a new line
  s.RunGame(4, 5, 6, 7, 2.5f, 0);
  s.RunGame(3, 8, 7, 1, -3, 0);
  s.RunGame(1, 9, 10, 4, -6, 0);

  const auto writes = StoreAndWrite(s, {7, 7, 28, 0.1f, 0});

  EXPECT_EQ(Numbers(writes).size(), 15u);
  // The settled game goes back unchanged, wherever the run put it.
  EXPECT_EQ(Written(writes, 34).bytes, s.records[32].bytes);
  // Swapped teams are another game; an unsettled match is written afresh.
  EXPECT_EQ(season::GameRecord::From(Written(writes, 33)).GameHome, 8);
  EXPECT_EQ(season::GameRecord::From(Written(writes, 33)).GameReviewed, "N   ");
  EXPECT_EQ(season::GameRecord::From(Written(writes, 31)).GameSpread, -6);
  EXPECT_EQ(season::GameRecord::From(Written(writes, 31)).GameReviewed, "N   ");
  // Record 30: only the settings change.
  auto expected = s.records[30];
  expected.SetText(20, 4, "1 70");
  EXPECT_EQ(Written(writes, 30).bytes, expected.bytes);
}

TEST(StoreWeek, ClosedWeekStoredAgainKeepsItsSettledGamesOutOfTheNewFigures) {
  // Given stored week 7 closed: every game settled, game 2 (5 at home to 6)
  // a program play of the visitor with a $40 bet on the home team, and the
  // week's $-60 already folded into YearPL
  StoredSeason s;
  for (int g = 1; g <= 14; ++g) s.SetStoredGame(g, 20 + g % 8, 1 + g % 8, "Y");
  season::GameRecord settled;
  settled.GameHome = 5;
  settled.GameVisitor = 6;
  settled.GameSpread = 3.5f;  // the visitor's line of a code 8
  settled.GameHfa = 2;
  settled.GameStake = 40;
  settled.GamePlayCode = 8;
  settled.GameReviewed = "Y";
  settled.Into(s.records[32]);
  auto closed = OpenWeek();
  closed.WeekSettings = "0 71";
  closed.WeekCounts = "00000000";
  closed.WeekBetTies = 0;
  closed.WeekPickTies = 0;
  s.SetWeek(closed);
  // When the run has 5-6 again as its game 1 and a new game 9-10
  s.RunGame(1, 5, 6, 7, 3.5f, 90);
  s.RunGame(2, 9, 10, 4, -6, 25);

  const auto writes = StoreAndWrite(s, {7, 7, 28, 0.1f, 0});

  EXPECT_EQ(Numbers(writes).back(), 30);  // no year record: nothing is folded
  // The settled game stays settled, as a game without a play or a bet at
  // the home line, so the next close counts neither again.
  const auto kept = season::GameRecord::From(Written(writes, 31));
  EXPECT_EQ(kept.GameHome, 5);
  EXPECT_EQ(kept.GameVisitor, 6);
  EXPECT_EQ(kept.GameSpread, -3.5f);
  EXPECT_EQ(kept.GameHfa, 2);
  EXPECT_EQ(kept.GameStake, 0);
  EXPECT_EQ(kept.GamePlayCode, 1);
  EXPECT_EQ(kept.GameReviewed, "Y   ");
  const auto fresh = season::GameRecord::From(Written(writes, 32));
  EXPECT_EQ(fresh.GameStake, 25);
  EXPECT_EQ(fresh.GameReviewed, "N   ");
  // The week's money and counts start again; YearPL and YearBetsWon stay.
  const auto week = season::WeekRecord::From(Written(writes, 30));
  EXPECT_EQ(week.WeekCounts, "00000000");
  EXPECT_EQ(week.WeekPL, 0);
  EXPECT_EQ(week.WeekBetTies, 0);
  EXPECT_EQ(week.WeekPickTies, 0);
  EXPECT_EQ(week.YearPL, 100);
  EXPECT_EQ(week.YearBetsWon, 7);
  EXPECT_EQ(week.WeekSettings, "1 70");
}

}  // namespace
}  // namespace engine
