#include "engine/season.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <variant>

#include "engine/season_records.h"
#include "engine/stored_week.h"
#include "engine/week_values.h"
#include "season/season_model.h"

namespace engine {
namespace {

using Writes = std::vector<std::pair<int, season::Record>>;

// --- the record plans the model replaced, kept as the reference ----------

// The week's tables as the game run filled them before the model.
struct GameTables {
  std::array<int, season::kMaxGames + 1> GameHome{}, GameVisitor{}, GamePlayCode{};
  std::array<float, season::kMaxGames + 1> GameSpread{}, GameHfa{}, GameStake{};
};
struct WeekSaveFacts {
  int WeekNumber = 0;
  int StoredWeek = 0;
  int TeamSlots = 28;
  float VigRate = 0;
  int StatsMode = 0;
};

namespace week_field = season::week_field;
namespace year_field = season::year_field;

// A settled game of a week already closed, as it is stored again: still
// settled, so its points are never added twice, but without its play and
// bet, which closing the week has already counted into the year. The line
// goes back to the home team's, the form of a game without a play.
season::Record AsClosedHistory(const season::Record& stored) {
  auto game = season::GameRecord::From(stored);
  game.GameSpread = PlayCode(static_cast<int>(game.GamePlayCode)).HomeLine(game.GameSpread);
  game.GamePlayCode = 1;
  game.GameStake = 0;
  season::Record out = stored;
  game.Into(out);
  return out;
}

std::vector<std::pair<int, season::Record>> PlanWeekSave(const std::vector<season::Record>& current,
                                                         const GameTables& model, const WeekSaveFacts& facts) {
  auto at = [&](int r) -> const season::Record& { return current.at(static_cast<std::size_t>(r)); };
  std::vector<std::pair<int, season::Record>> writes;

  const int stored_count = season::StoredGameCountFor(facts.StoredWeek);
  std::vector<season::GameRecord> stored;
  bool stored_week_open = false;
  for (int s = 1; s <= stored_count; ++s) {
    stored.push_back(season::GameRecord::From(at(season::kWeekRecord + s)));
    if (season::AwaitsReview(stored.back())) stored_week_open = true;
  }
  const bool same_week = facts.WeekNumber == facts.StoredWeek;
  // Every stored game settled: the week was closed into the year figures.
  // Stored again, it starts its money and counts afresh, and the games kept
  // settled stay out of them (see AsClosedHistory).
  const bool stored_week_closed = same_week && !stored_week_open;
  std::vector<bool> kept(stored.size(), false);

  for (int g = 1; g <= facts.TeamSlots / 2; ++g) {
    const int number = season::kWeekRecord + g;
    // Rewritten completely: nothing of the old record's bytes stays.
    season::Record out(season::kSeasonRecordLength);
    bool written = false;
    if (same_week && model.GameHome[g] != 0) {
      // A game that was already settled stays settled: its stored record
      // goes back as it is, so its points are never added twice.
      for (std::size_t s = 0; s < stored.size(); ++s) {
        const auto& old = stored[s];
        if (!kept[s] && !season::AwaitsReview(old) && old.GameHome == static_cast<float>(model.GameHome[g]) &&
            old.GameVisitor == static_cast<float>(model.GameVisitor[g])) {
          kept[s] = true;
          out = at(season::kWeekRecord + 1 + static_cast<int>(s));
          if (stored_week_closed) out = AsClosedHistory(out);
          written = true;
          break;
        }
      }
    }
    if (!written) {
      season::GameRecord game;
      game.GameHome = static_cast<float>(model.GameHome[g]);
      game.GameVisitor = static_cast<float>(model.GameVisitor[g]);
      game.GameSpread = model.GameSpread[g];
      game.GameHfa = model.GameHfa[g];
      game.GameStake = model.GameStake[g];
      game.GamePlayCode = static_cast<float>(model.GamePlayCode[g]);
      game.GameReviewed = "N";
      game.Into(out);
    }
    writes.emplace_back(number, out);
  }

  season::Record week_record = at(season::kWeekRecord);
  std::optional<season::Record> year_record;
  if (!same_week) {
    if (stored_week_open) {
      // The open week's settled part goes into the year figures as closing
      // the week would have put it, counting only the settled games.
      const season::WeekRecord open_week = season::WeekRecord::From(week_record);
      const WeekTally tally = ReadWeekTally(open_week);
      YearFigures figures{open_week.YearPL, open_week.YearBetsWon, season::YearRecord::From(at(season::kYearRecord))};
      CloseWeek(tally, tally.SettledBets(), tally.SettledPicks(), open_week.WeekPL, figures);
      week_record.SetNumber(week_field::kYearBetsWon, figures.YearBetsWon, "YearBetsWon");
      week_record.SetNumber(week_field::kYearPL, figures.YearPL, "YearPL");
      season::Record year = at(season::kYearRecord);
      year.SetNumber(year_field::kYearBets, figures.year.YearBets, "YearBets");
      year.SetNumber(year_field::kYearBetTies, figures.year.YearBetTies, "YearBetTies");
      year.SetNumber(year_field::kYearPickTies, figures.year.YearPickTies, "YearPickTies");
      year.SetNumber(year_field::kYearPicksWon, figures.year.YearPicksWon, "YearPicksWon");
      year.SetNumber(year_field::kYearPicks, figures.year.YearPicks, "YearPicks");
      year_record = year;
      week_record.SetNumber(week_field::kWeekBetTies, 0);
      week_record.SetNumber(week_field::kWeekPickTies, 0);
    }
    week_record.SetText(week_field::kWeekCounts, 8, "00000000");
    week_record.SetNumber(week_field::kWeekPL, 0);
  } else if (stored_week_closed) {
    // The closed week's money is in YearPL already; kept, it would be
    // folded in a second time when the week closes again.
    week_record.SetText(week_field::kWeekCounts, 8, "00000000");
    week_record.SetNumber(week_field::kWeekPL, 0);
    week_record.SetNumber(week_field::kWeekBetTies, 0);
    week_record.SetNumber(week_field::kWeekPickTies, 0);
  }
  week_record.SetText(week_field::kWeekSettings, 4,
                      season::WeekSettingsText(facts.VigRate, facts.WeekNumber, facts.StatsMode));
  writes.emplace_back(season::kWeekRecord, week_record);
  if (year_record) writes.emplace_back(season::kYearRecord, *year_record);
  return writes;
}

/// What the unit needs besides the records.
struct SettledGameFacts {
  int g = 0;  ///< game number; the game's record is 30 + g
  int home_team = 0, visitor_team = 0;
  int home_score = 0, visitor_score = 0;
  int WeekNumber = 0;  ///< the current week: no points from week 18 on
  int StoredWeek = 0, StatsMode = 0;
  float StoredVig = 0;  ///< the WeekSettings written keep the stored week's vig
  float WeekPL = 0;     ///< the week's money, this game's included
  /// The last open game of the week: the week closes with this unit.
  bool closes_week = false;
  int StoredBets = 0, StoredPicks = 0;  ///< the week's bets and plays, for the close
};

using season::game_field::kReviewed;
using season::team_field::kPTA;
using season::team_field::kPTF;

std::vector<std::pair<int, season::Record>> PlanSettledGame(const std::function<season::Record(int)>& read,
                                                            const SettledGameFacts& facts, const WeekTally& tally,
                                                            YearFigures& year, const season::Record& year_record) {
  std::vector<std::pair<int, season::Record>> writes;
  auto current = [&](int number) {
    for (auto it = writes.rbegin(); it != writes.rend(); ++it) {
      if (it->first == number) return it->second;
    }
    return read(number);
  };
  auto add_points = [&](int team, int points_for, int points_against) {
    season::Record record = current(team);
    record.SetNumber(kPTF, record.Number(kPTF) + static_cast<float>(points_for), "PTF");
    record.SetNumber(kPTA, record.Number(kPTA) + static_cast<float>(points_against), "PTA");
    writes.emplace_back(team, record);
  };
  if (facts.WeekNumber < kFirstPlayoffWeek) {
    add_points(facts.visitor_team, facts.visitor_score, facts.home_score);
    add_points(facts.home_team, facts.home_score, facts.visitor_score);
  }

  const int game_record = season::kWeekRecord + facts.g;
  season::Record reviewed = current(game_record);
  reviewed.SetText(kReviewed, 4, "Y");
  writes.emplace_back(game_record, reviewed);

  season::Record week_bytes = current(season::kWeekRecord);
  season::WeekRecord week = season::WeekRecord::From(week_bytes);
  week.WeekCounts = WeekCountsText(tally);
  week.WeekSettings = season::WeekSettingsText(facts.StoredVig, facts.StoredWeek, facts.StatsMode);
  week.WeekBetTies = static_cast<float>(tally.WeekBetTies);
  week.WeekPickTies = static_cast<float>(tally.WeekPickTies);
  if (facts.closes_week) {
    CloseWeek(tally, facts.StoredBets, facts.StoredPicks, facts.WeekPL, year);
    week.WeekCounts = "00000000";
    week.WeekBetTies = 0;
    week.WeekPickTies = 0;
  }
  week.WeekPL = facts.WeekPL;
  week.YearPL = year.YearPL;
  week.YearBetsWon = year.YearBetsWon;
  week.Into(week_bytes);
  writes.emplace_back(season::kWeekRecord, week_bytes);

  season::Record year_bytes = year_record;
  year.year.Into(year_bytes);
  writes.emplace_back(season::kYearRecord, year_bytes);
  return writes;
}

// --- a season file held in memory, driven two ways --------------------------

// One game as the game run leaves it.
struct Run {
  int home, visitor, code;
  float spread, stake;
};
struct Store {
  int week;
  std::vector<Run> games;
  float vig = 0.1f;
  int stats_mode = 0;
};
// One game settled by the review in the run of `current_week`.
struct Settle {
  int g, home_score, visitor_score, current_week;
  int stats_mode = 0;
};
using Step = std::variant<Store, Settle>;

int TeamSlots(int week) { return week >= 18 ? season::StoredGameCountFor(week) * 2 : 28; }

// FOOTBALL.DAT's 45 records: every byte patterned (so a byte the unit does
// not own shows if it moves), teams with real totals, a week and a year.
std::vector<season::Record> StartRecords(const std::string& week_settings, const char* reviewed) {
  std::vector<season::Record> records(46);
  for (auto& r : records)
    for (std::size_t i = 0; i < r.bytes.size(); ++i) r.bytes[i] = static_cast<std::uint8_t>(0x41 + i);
  for (int t = 1; t <= season::kTeams; ++t)
    season::TeamRecord{season::kTeamNames[static_cast<std::size_t>(t)], {100.0f + t, 200, 110, 190, 20.5f, 31}}.Into(
        records[static_cast<std::size_t>(t)]);
  season::WeekRecord week;
  week.WeekCounts = " 1 2 3 4";
  week.WeekPL = -55;
  week.YearPL = 120;
  week.WeekBetTies = 1;
  week.WeekSettings = week_settings;
  week.WeekPickTies = 0;
  week.YearBetsWon = 6;
  week.Into(records[30]);
  for (int g = 1; g <= 14; ++g) {
    season::GameRecord game;
    game.GameHome = static_cast<float>(g);
    game.GameVisitor = static_cast<float>(g + 14);
    game.GameSpread = g % 2 ? -3.5f : 7;
    game.GameHfa = 3;
    game.GamePlayCode = static_cast<float>(1 + g % 9);
    game.GameStake = engine::HoldsBet(1 + g % 9) ? 50.0f : 0;
    game.GameReviewed = g <= 5 ? "Y" : reviewed;
    game.Into(records[static_cast<std::size_t>(30 + g)]);
  }
  season::YearRecord{9, 1, 2, 6, 10}.Into(records[45]);
  return records;
}

void Apply(std::vector<season::Record>& records, const Writes& writes) {
  for (const auto& [number, record] : writes) records.at(static_cast<std::size_t>(number)) = record;
}

// The screens' way before the model: the week save planned from the run's
// tables, one settled game planned from the review's running figures.
class ByPlans {
 public:
  explicit ByPlans(std::vector<season::Record> records) : records_(std::move(records)) {}

  Writes Do(const Store& store) {
    GameTables model;
    for (std::size_t i = 0; i < store.games.size(); ++i) {
      const int g = static_cast<int>(i) + 1;
      const Run& run = store.games[i];
      model.GameHome[g] = run.home;
      model.GameVisitor[g] = run.visitor;
      model.GamePlayCode[g] = run.code;
      model.GameSpread[g] = run.spread;
      model.GameHfa[g] = 3;
      model.GameStake[g] = run.stake;
    }
    const StoredSettings settings = ReadStoredSettings(season::WeekRecord::From(records_[30]).WeekSettings);
    const Writes writes = PlanWeekSave(
        records_, model, {store.week, settings.StoredWeek, TeamSlots(store.week), store.vig, store.stats_mode});
    Apply(records_, writes);
    review_.reset();
    return writes;
  }

  Writes Do(const Settle& settle) {
    if (!review_) StartReview();
    Review& r = *review_;
    const auto game = season::GameRecord::From(records_[static_cast<std::size_t>(30 + settle.g)]);
    const PlayCode code(static_cast<int>(game.GamePlayCode));
    const Settlement result = engine::Settle(code.value(), settle.home_score, settle.visitor_score,
                                             code.HomeLine(game.GameSpread), r.settings.StoredVig, game.GameStake);
    r.week_pl += result.money;
    CountSettlement(r.tally, code, result);
    ++r.reviewed;
    SettledGameFacts facts;
    facts.g = settle.g;
    facts.home_team = static_cast<int>(game.GameHome);
    facts.visitor_team = static_cast<int>(game.GameVisitor);
    facts.home_score = settle.home_score;
    facts.visitor_score = settle.visitor_score;
    facts.WeekNumber = settle.current_week;
    facts.StoredWeek = r.settings.StoredWeek;
    facts.StatsMode = settle.stats_mode;
    facts.StoredVig = r.settings.StoredVig;
    facts.WeekPL = r.week_pl;
    facts.closes_week = r.reviewed == r.count && !r.closed;
    facts.StoredBets = r.counts.bets;
    facts.StoredPicks = r.counts.picks;
    const Writes writes = PlanSettledGame([&](int n) { return records_.at(static_cast<std::size_t>(n)); }, facts,
                                          r.tally, r.year, r.year_record);
    if (facts.closes_week) r.closed = true;
    Apply(records_, writes);
    return writes;
  }

  const std::vector<season::Record>& records() const { return records_; }

 private:
  struct Review {
    StoredSettings settings;
    StoredWeekCounts counts;
    int count = 0, reviewed = 0;
    bool closed = false;
    WeekTally tally;
    YearFigures year;
    float week_pl = 0;
    season::Record year_record;
  };
  void StartReview() {
    Review r;
    const auto week = season::WeekRecord::From(records_[30]);
    r.settings = ReadStoredSettings(week.WeekSettings);
    r.count = season::StoredGameCountFor(r.settings.StoredWeek);
    std::vector<season::GameRecord> games;
    for (int g = 1; g <= r.count; ++g)
      games.push_back(season::GameRecord::From(records_[static_cast<std::size_t>(30 + g)]));
    r.counts = CountStoredGames(games);
    r.reviewed = r.counts.reviewed;
    r.tally = ReadWeekTally(week);
    r.year = {week.YearPL, week.YearBetsWon, season::YearRecord::From(records_[45])};
    r.week_pl = week.WeekPL;
    r.year_record = records_[45];
    review_ = r;
  }
  std::vector<season::Record> records_;
  std::optional<Review> review_;
};

// The same steps through the season model: read once, changed by its
// operations, each change written as its records.
class ByModel {
 public:
  explicit ByModel(std::vector<season::Record> records)
      : records_(std::move(records)), season_(SeasonOfRecords(Reader())) {}

  Writes Do(const Store& store) {
    std::vector<WeekGame> games(static_cast<std::size_t>(TeamSlots(store.week) / 2));
    for (std::size_t i = 0; i < store.games.size(); ++i) {
      const Run& run = store.games[i];
      games[i].home = run.home;
      games[i].visitor = run.visitor;
      games[i].code = run.code;
      games[i].spread = run.spread;
      games[i].hfa = 3;
      games[i].stake = run.stake;
    }
    return Write(StoreWeek(season_, store.week, store.vig, store.stats_mode, std::move(games),
                           season::StoredGameCountFor(store.week)));
  }

  Writes Do(const Settle& settle) {
    season_.week.stats_mode = settle.stats_mode;
    Settlement result;
    return Write(SettleGame(season_, settle.g, settle.home_score, settle.visitor_score, settle.current_week, result));
  }

  const std::vector<season::Record>& records() const { return records_; }
  const Season& season() const { return season_; }

 private:
  RecordReader Reader() const {
    return [this](int n) { return records_.at(static_cast<std::size_t>(n)); };
  }
  Writes Write(const Change& change) {
    const Writes writes = RecordsOfChange(change, season_, Reader());
    Apply(records_, writes);
    return writes;
  }
  std::vector<season::Record> records_;
  Season season_;
};

std::vector<Run> Games(int n, int turn = 0) {
  std::vector<Run> games;
  for (int i = 0; i < n; ++i) {
    const int home = (i + turn) % 14 + 1;
    const int code = 1 + (3 * i + 1) % 9;
    games.push_back({home, home + 14, code, (i % 3 == 0) ? -2.5f : 4, HoldsBet(code) ? 40.0f + 10 * i : 0});
  }
  return games;
}

struct Case {
  const char* name;
  std::string week_settings;  ///< record 30's WeekSettings at the start
  const char* reviewed;       ///< games 6-14's mark at the start (1-5 are settled)
  std::vector<Step> steps;
};

// Every operation of the model against the plan it replaces: the same
// records written, in the same order, byte for byte, step after step.
TEST(SeasonModel, EachOperationWritesTheRecordsOfThePlanItReplaces) {
  // clang-format off
  const std::vector<Case> cases = {
      {"a new week over a closed one", "1 31", "Y", {Store{4, Games(12)}}},
      {"a new week over an open one folds its settled part", "1 31", "N", {Store{4, Games(12)}}},
      {"the open week stored again keeps its settled games", "1 31", "N", {Store{3, Games(14)}}},
      {"the closed week stored again drops their plays", "1 31", "Y", {Store{3, Games(14)}}},
      {"settling the open games closes the week", "1 31", "N",
       {Settle{6, 20, 17, 4}, Settle{7, 10, 10, 4, 1}, Settle{8, 3, 24, 4}, Settle{9, 14, 13, 4},
        Settle{10, 21, 21, 4}, Settle{11, 0, 7, 4}, Settle{12, 28, 3, 4}, Settle{13, 17, 17, 4},
        Settle{14, 30, 31, 4}}},
      {"a play-off week adds no points", "01 8", "N", {Settle{1, 24, 10, 19}, Settle{2, 13, 20, 19}}},
      {"store, settle some, store the same week again, settle the rest", "1 31", "Y",
       {Store{4, Games(12)}, Settle{1, 20, 10, 5}, Settle{3, 7, 3, 5}, Store{4, Games(12)}, Settle{2, 9, 10, 5},
        Settle{4, 14, 14, 5}}},
      {"the closed week stored again closes again on the new games only", "1 31", "Y",
       {Store{4, Games(12)}, Settle{1, 20, 10, 5}, Settle{2, 9, 10, 5}, Settle{3, 1, 2, 5}, Settle{4, 3, 3, 5},
        Settle{5, 9, 9, 5}, Settle{6, 9, 19, 5}, Settle{7, 19, 9, 5}, Settle{8, 0, 0, 5}, Settle{9, 1, 9, 5},
        Settle{10, 2, 9, 5}, Settle{11, 3, 9, 5}, Settle{12, 4, 9, 5}, Store{4, Games(12)}, Settle{1, 7, 10, 5}}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto start = StartRecords(c.week_settings, c.reviewed);
    ByPlans plans(start);
    ByModel model(start);
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      SCOPED_TRACE("step " + std::to_string(i + 1));
      const Writes expected = std::visit([&](const auto& step) { return plans.Do(step); }, c.steps[i]);
      const Writes got = std::visit([&](const auto& step) { return model.Do(step); }, c.steps[i]);
      ASSERT_EQ(got.size(), expected.size());
      for (std::size_t w = 0; w < got.size(); ++w) {
        EXPECT_EQ(got[w].first, expected[w].first) << "write " << w;
        EXPECT_EQ(got[w].second.bytes, expected[w].second.bytes) << "record " << expected[w].first;
      }
    }
    EXPECT_EQ(model.records().size(), plans.records().size());
    for (std::size_t r = 1; r < plans.records().size(); ++r)
      EXPECT_EQ(model.records()[r].bytes, plans.records()[r].bytes) << "record " << r;
  }
}

// A small league's season, week after week: each week's games stored, then
// settled in the next week's run, a play-off week among them; through the
// model the season file ends byte for byte as through the record plans, and
// the model read back from that file holds what the model held.
TEST(SeasonModel, AFixtureSeasonReplayedThroughTheModelEqualsTheRecordPlans) {
  std::vector<Step> steps;
  for (int w = 1; w <= 18; ++w) {
    const int games = w >= 18 ? 4 : season::StoredGameCountFor(w);
    steps.push_back(Store{w, Games(games, w)});
    for (int g = 1; g <= games; ++g) steps.push_back(Settle{g, (w * 7 + g * 3) % 35, (w * 5 + g * 11) % 31, w + 1});
  }
  const auto start = StartRecords("0 00", "Y");
  ByPlans plans(start);
  ByModel model(start);
  for (const Step& step : steps) {
    std::visit([&](const auto& s) { plans.Do(s); }, step);
    std::visit([&](const auto& s) { model.Do(s); }, step);
  }
  for (std::size_t r = 1; r < plans.records().size(); ++r)
    EXPECT_EQ(model.records()[r].bytes, plans.records()[r].bytes) << "record " << r;

  const Season& held = model.season();
  const Season read = SeasonOfRecords([&](int n) { return plans.records().at(static_cast<std::size_t>(n)); });
  for (int t = 1; t <= season::kTeams; ++t) {
    EXPECT_EQ(held.Totals(t).PTF, read.Totals(t).PTF) << t;
    EXPECT_EQ(held.Totals(t).PTA, read.Totals(t).PTA) << t;
  }
  EXPECT_EQ(held.year.YearPL, read.year.YearPL);
  EXPECT_EQ(held.year.year.YearBets, read.year.year.YearBets);
  EXPECT_EQ(held.year.year.YearPicksWon, read.year.year.YearPicksWon);
  EXPECT_EQ(held.week.pl, read.week.pl);
  EXPECT_TRUE(held.week.closed);
}

TEST(SeasonModel, TheSeasonFileHoldsTheStoredWeeksGamesItsVigAndTheTeamsNames) {
  struct Case {
    const char* settings;  ///< vig, week, statistics mode
    std::size_t held;      ///< the week's games the file holds
    int vig_percent;
    // clang-format off
  } cases[] = {
      {"1071", 12, 10},  // week 7 has 12 games
      {"0090", 14, 0},   {"2090", 14, 0},  // the vig told by its character: only "1" is 10 %
      {"1180", 4, 10},  {"1210", 1, 10},   // play-off weeks
      {"1000", 0, 10},  {" 000", 0, 0},    // no week stored yet: the slots hold nothing
  };
  // clang-format on
  for (const Case& c : cases) {
    std::vector<season::Record> records = StartRecords(c.settings, "N");
    // A name with its padding, and one in code page 437.
    season::TeamRecord team = season::TeamRecord::From(records[3]);
    team.TeamRecordName = "AB \x81   ";
    team.Into(records[3]);
    const Season season = SeasonOfRecords([&](int n) { return records.at(static_cast<std::size_t>(n)); });
    const auto held = season.week.Held();
    ASSERT_EQ(held.size(), c.held) << c.settings;
    for (std::size_t i = 0; i < held.size(); ++i) EXPECT_EQ(held[i].home, static_cast<int>(i) + 1) << c.settings;
    EXPECT_EQ(season.week.VigPercent(), c.vig_percent) << c.settings;
    EXPECT_EQ(season.league.Find(3)->name, "AB \x81") << c.settings;
    EXPECT_EQ(season.league.Find(3)->key, TeamKey(3));
    EXPECT_EQ(season.league.Find(1)->name, TeamKey(1));
    EXPECT_EQ(season.league.NumberOf(TeamKey(3)), 3);
  }
  // A slot a new season leaves, settled and of no teams, holds no game; a
  // settled game or one awaiting the review does.
  WeekGame slot;
  slot.reviewed = "Y";
  EXPECT_TRUE(slot.Unused());
  slot.reviewed = "N";
  EXPECT_FALSE(slot.Unused());
  slot.reviewed = "Y";
  slot.home = 4;
  EXPECT_FALSE(slot.Unused());
}

TEST(SeasonModel, SettlingAGameKeepsItsScoreAndResultAndTheWeekTally) {
  Season s;
  std::vector<WeekGame> games(14);
  auto set = [&](int i, int visitor, int home, float spread, int code, float stake) {
    WeekGame& game = games[static_cast<std::size_t>(i)];
    game.visitor = visitor;
    game.home = home;
    game.spread = spread;
    game.hfa = 3;
    game.code = code;
    game.stake = stake;
  };
  set(0, 9, 5, -2.5f, 5, 100);  // 20 - 17 - 2.5: the home team covers, as played and bet
  set(1, 2, 1, 2.5f, 9, 50);
  StoreWeek(s, 2, 0.1f, 0, std::move(games), 2);
  s.Totals(5).PTF = 10;
  Settlement result;
  const Change change = SettleGame(s, 1, 20, 17, 3, result);
  EXPECT_EQ(result.money, 100);
  EXPECT_EQ(s.week.games[0].home_score, 20);
  EXPECT_EQ(s.week.games[0].visitor_score, 17);
  EXPECT_FALSE(s.week.games[0].AwaitsReview());
  EXPECT_EQ(s.Totals(5).PTF, 30);
  EXPECT_EQ(s.Totals(5).PTA, 17);
  EXPECT_EQ(s.Totals(9).PTF, 17);
  EXPECT_EQ(s.week.tally.BetsWon, 1);
  EXPECT_EQ(s.week.tally.PicksWon, 1);
  EXPECT_FALSE(s.week.closed);
  EXPECT_EQ(change.parts.front(), (Change::Part{Change::Kind::kTeamPoints, 9}));

  // The last game closes the week: its counters go into the year's figures.
  SettleGame(s, 2, 10, 14, 3, result);  // 10 - 14 + 2.5: the visitor covers, as played and bet
  EXPECT_TRUE(s.week.closed);
  EXPECT_EQ(s.year.year.YearBets, 2);
  EXPECT_EQ(s.year.YearBetsWon, 2);
  EXPECT_EQ(s.year.YearPL, 150);
  EXPECT_EQ(s.week.closed_tally.BetsWon, 2);
  EXPECT_EQ(s.week.tally.BetsWon, 0);
}

TEST(SeasonModel, GamesPlayedAreTheGamesBeforePlusOneExceptInThePlayoffs) {
  struct Row {
    int week, first_playoff, visitor_before, home_before, visitor, home;
    // clang-format off
  } rows[] = {
      {1, 18, 0, 0, 1, 1},
      {9, 18, 7, 8, 8, 9},
      {17, 18, 15, 16, 16, 17},
      {18, 18, 16, 16, 18, 18},
      {21, 18, 16, 16, 21, 21},
      {19, 19, 17, 17, 19, 19},  // an 18-week regular season
  };
  // clang-format on
  for (const Row& r : rows) {
    const GamesPlayed p = GamesPlayedIn(r.week, r.first_playoff, r.visitor_before, r.home_before);
    EXPECT_EQ(p.visitor, r.visitor) << r.week;
    EXPECT_EQ(p.home, r.home) << r.week;
  }
}

TEST(SeasonModel, ThePreviousSeasonAddsItsTotalsAndThirtyGames) {
  const season::TeamStats v{1000, 2000, 1100, 1900, 200, 180}, h{900, 2100, 1000, 2000, 210, 170};
  const season::TeamStats pv{1500, 3000, 1600, 2900, 300, 280}, ph{1400, 3100, 1500, 3000, 310, 270};
  struct Row {
    const char* what;
    PreviousSeason previous;
    season::TeamStats visitor, home;
    int previous_games;
  } rows[] = {
      {"not included", {false, pv, ph}, v, h, 0},
      {"included", {true, pv, ph}, AddTotals(v, pv), AddTotals(h, ph), 30},
      {"included, the home team new", {true, pv, std::nullopt}, AddTotals(v, pv), h, 30},
  };
  for (const Row& r : rows) {
    const PredictionInput in = GameInput(v, h, {9, 10}, r.previous, -3.5f, 3);
    EXPECT_EQ(in.visitor.RYF, r.visitor.RYF) << r.what;
    EXPECT_EQ(in.home.PTA, r.home.PTA) << r.what;
    EXPECT_EQ(in.PreviousGames, r.previous_games) << r.what;
    EXPECT_EQ(in.WpVisitor, 9);
    EXPECT_EQ(in.HomeLine, -3.5f);
    EXPECT_EQ(in.Hfa, 3);
  }
  // The zero guard stands whatever is added: a team without yards.
  const PredictionInput none = GameInput({}, h, {1, 1}, {}, 0, 0);
  EXPECT_TRUE(Predict(none).zero_guard);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A league of 32 teams with a gap (number 21 missed the season) and an
// 18-week regular season: the points go to the teams through week 18's
// run, and no more from the play-offs' first week (19) on.
TEST(SeasonModel, ALeagueOfAnySizeKeepsItsOwnTeamsAndPlayoffWeek) {
  std::vector<Team> teams;
  for (int t = 1; t <= 32; ++t)
    if (t != 21) teams.push_back({t, "T" + std::to_string(t), "Team " + std::to_string(t), "f" + std::to_string(t)});
  Season s{League(std::move(teams))};
  s.first_playoff_week = 19;
  ASSERT_EQ(s.league.size(), 31);
  ASSERT_EQ(s.totals.size(), 33u);

  struct Row {
    int current_week;
    float points_for;  ///< team 32's after its game
  } rows[] = {{18, 24}, {19, 0}, {21, 0}};
  for (const Row& r : rows) {
    Season season = s;
    std::vector<WeekGame> games(1);
    games[0].visitor = 32;
    games[0].home = 30;
    games[0].spread = -2.5f;
    games[0].code = 1;
    StoreWeek(season, r.current_week - 1, 0.1f, 0, std::move(games), 1);
    Settlement result;
    const Change change = SettleGame(season, 1, 17, 24, r.current_week, result);
    EXPECT_EQ(season.Totals(32).PTF, r.points_for) << r.current_week;
    EXPECT_EQ(season.Totals(30).PTA, r.points_for) << r.current_week;
    EXPECT_EQ(change.parts.size(), r.points_for > 0 ? 5u : 3u) << r.current_week;
    EXPECT_TRUE(season.week.closed);  // its one game settled
    EXPECT_EQ(result.result_text, "No Action");
  }
  EXPECT_EQ(GamesPlayedIn(19, s.first_playoff_week, 16, 17).home, 19);
}

}  // namespace
}  // namespace engine
