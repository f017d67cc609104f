// The 1990 season played headless from week 1 to the last play-off game:
// each week's run reviews last week's stored games with their real scores,
// then chooses, runs and bets this week's games. The test keeps its own
// book of every bet and play, settles them from the same scores and checks
// the year's figures and every team's points in FOOTBALL.DAT against it.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "backtest/backtest.h"
#include "engine/play_code.h"
#include "history/database.h"
#include "season/datafiles.h"
#include "season/season_model.h"
#include "tests/testing/scenario.h"

namespace {

constexpr int kLastRegularWeek = 17;
constexpr int kLastWeek = 21;

// --- the season's data, from the tables the bundled files are made of ------

std::vector<std::vector<std::string>> ReadCsv(const std::string& name) {
  std::ifstream in(std::string(ZANTREL_DATA_DIR) + "/" + name);
  EXPECT_TRUE(in) << "cannot read " << name;
  std::vector<std::vector<std::string>> rows;
  std::string line;
  std::getline(in, line);  // the header
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    std::vector<std::string> cells;
    std::istringstream fields(line);
    for (std::string cell; std::getline(fields, cell, ',');) cells.push_back(cell);
    rows.push_back(cells);
  }
  return rows;
}

int TeamNumber(const std::string& name) {
  for (int t = 1; t <= season::kTeams; ++t) {
    std::string known = season::kTeamNames[static_cast<std::size_t>(t)];
    known.erase(known.find_last_not_of(' ') + 1);
    if (known == name) return t;
  }
  ADD_FAILURE() << "no team " << name;
  return 0;
}

struct Matchup {
  int visitor = 0, home = 0;
};

struct Score {
  int visitor = 0, home = 0;
};

struct SeasonData {
  std::vector<std::vector<Matchup>> games{kLastWeek + 1};  ///< by week, in the calendar's order
  std::map<std::tuple<int, int, int>, Score> scores;       ///< (week, visitor, home)
  std::vector<std::chrono::sys_days> sundays{kLastWeek + 1};
  std::vector<season::TeamStats> start{season::kTeams + 1};
};

SeasonData ReadSeasonData() {
  using namespace std::chrono;
  SeasonData data;
  for (const auto& row : ReadCsv("schedule-1990.csv"))
    data.games[static_cast<std::size_t>(std::stoi(row[0]))].push_back({TeamNumber(row[1]), TeamNumber(row[2])});
  for (const auto& row : ReadCsv("results-1990.csv")) {
    const int week = std::stoi(row[0]);
    const Matchup game{TeamNumber(row[2]), TeamNumber(row[3])};
    data.scores[{week, game.visitor, game.home}] = {std::stoi(row[4]), std::stoi(row[5])};
    // The play-off games are not in the calendar: their order is the results'.
    if (week > kLastRegularWeek) data.games[static_cast<std::size_t>(week)].push_back(game);
  }
  for (const auto& row : ReadCsv("weeks-1990.csv")) {
    const std::string& d = row[1];
    data.sundays[static_cast<std::size_t>(std::stoi(row[0]))] =
        sys_days{year{std::stoi(d.substr(0, 4))} / std::stoi(d.substr(5, 2)) / std::stoi(d.substr(8, 2))};
  }
  int t = 0;
  for (const auto& row : ReadCsv("stats-1989.csv")) {
    ++t;
    EXPECT_EQ(TeamNumber(row[0]), t);
    data.start[static_cast<std::size_t>(t)] = {std::stof(row[1]), std::stof(row[2]), std::stof(row[3]),
                                               std::stof(row[4]), std::stof(row[5]), std::stof(row[6])};
  }
  return data;
}

pc::Date DateOf(std::chrono::sys_days day) {
  const std::chrono::year_month_day ymd{day};
  return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
          static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

// --- what the user types for each game ---------------------------------------

enum class Side { kNone, kHome, kVisitor };

struct Choice {
  float home_line = 0;
  Side side = Side::kNone;
  int stake = 0;  ///< 0 with a side: a bet of $0, which is no bet
};

// Half points, whole points (ties happen on them) and pick 'em.
constexpr float kLines[] = {-3.5f, 2.5f, -7, 0, 3, -1.5f, -3, 6.5f, 1, -10, 4, -2.5f, 7, -6, 0.5f, -4};

Choice ChoiceFor(int week, int n) {
  Choice c;
  c.home_line = kLines[static_cast<std::size_t>(week * 5 + n) % std::size(kLines)];
  if ((week + n) % 3 != 0) {
    c.side = (week + n) % 2 == 0 ? Side::kHome : Side::kVisitor;
    c.stake = 5 * ((week * 7 + n * 3) % 11);
  }
  return c;
}

// The vig of each week's bets.
bool TenPercentVig(int week) { return !std::set<int>{3, 4, 9, 13, 19}.contains(week); }

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::string LineText(float line) {
  std::ostringstream out;
  out << line;
  return out.str();
}

// --- the book: the figures worked out from the scores ---------------------------

struct StoredGame {
  int home = 0, visitor = 0;
  float home_line = 0;
  int code = 1;
  float stake = 0;
  bool reviewed = false;
};

class Book {
 public:
  explicit Book(const std::vector<season::TeamStats>& start) {
    for (int t = 1; t <= season::kTeams; ++t) {
      ptf_[t] = start[static_cast<std::size_t>(t)].PTF;
      pta_[t] = start[static_cast<std::size_t>(t)].PTA;
    }
  }

  /// The week save of a new week: an open stored week gives the year its
  /// settled part first.
  void StoreWeek(std::vector<StoredGame> games, float vig) {
    bool open = false;
    for (const auto& game : stored_) open = open || !game.reviewed;
    if (open) {
      year_bets_won_ += bets_won_;
      year_bets_ += bets_decided_ + week_bet_ties_;
      year_picks_won_ += picks_won_;
      year_picks_ += picks_decided_ + week_pick_ties_;
      year_bet_ties_ += week_bet_ties_;
      year_pick_ties_ += week_pick_ties_;
      year_pl_ += week_pl_;
      week_bet_ties_ = week_pick_ties_ = 0;
    }
    ResetCounts();
    week_pl_ = 0;
    stored_ = std::move(games);
    vig_ = vig;
  }

  /// Settles stored game g (1-based) in a run of week `run_week`.
  void Review(int g, Score score, int run_week) {
    StoredGame& game = stored_[static_cast<std::size_t>(g - 1)];
    const bool bet = engine::HoldsBet(game.code), play = engine::HoldsPlay(game.code);
    const float margin = static_cast<float>(score.home) + game.home_line - static_cast<float>(score.visitor);
    if (margin == 0) {
      week_bet_ties_ += bet ? 1 : 0;
      week_pick_ties_ += play ? 1 : 0;
    } else {
      const bool home_covers = margin > 0;
      const int bet_part = (game.code - 1) % 3;   // 1 home, 2 visitor
      const int play_part = (game.code - 1) / 3;  // 1 home, 2 visitor
      if (bet) {
        ++bets_decided_;
        if ((bet_part == 1) == home_covers) {
          ++bets_won_;
          week_pl_ += game.stake;
        } else {
          week_pl_ -= (1.0f + vig_) * game.stake;
        }
      }
      if (play) {
        ++picks_decided_;
        if ((play_part == 1) == home_covers) ++picks_won_;
      }
    }
    counts_text_ = Two(picks_won_) + Two(bets_won_) + Two(bets_decided_) + Two(picks_decided_);
    game.reviewed = true;
    if (run_week < 18) {
      ptf_[game.home] += static_cast<float>(score.home);
      pta_[game.home] += static_cast<float>(score.visitor);
      ptf_[game.visitor] += static_cast<float>(score.visitor);
      pta_[game.visitor] += static_cast<float>(score.home);
    }
    for (const auto& other : stored_)
      if (!other.reviewed) return;
    CloseWeek();
  }

  const std::vector<StoredGame>& stored() const { return stored_; }

  /// Records 1-28, 30 and 45 of `dir` hold the book's figures.
  void ExpectInFile(const std::string& dir) const {
    scenario::SeasonFile file(dir);
    const auto week = file.Week();
    EXPECT_EQ(week.WeekCounts, counts_text_);
    EXPECT_EQ(week.WeekPL, week_pl_);
    EXPECT_EQ(week.YearPL, year_pl_);
    EXPECT_EQ(week.WeekBetTies, week_bet_ties_);
    EXPECT_EQ(week.WeekPickTies, week_pick_ties_);
    EXPECT_EQ(week.YearBetsWon, year_bets_won_);
    const auto year = file.Year();
    EXPECT_EQ(year.YearBets, year_bets_);
    EXPECT_EQ(year.YearBetTies, year_bet_ties_);
    EXPECT_EQ(year.YearPickTies, year_pick_ties_);
    EXPECT_EQ(year.YearPicksWon, year_picks_won_);
    EXPECT_EQ(year.YearPicks, year_picks_);
    for (int t = 1; t <= season::kTeams; ++t) {
      EXPECT_EQ(file.Team(t).stats.PTF, ptf_[t]) << "team " << t;
      EXPECT_EQ(file.Team(t).stats.PTA, pta_[t]) << "team " << t;
    }
  }

  struct YearTotals {
    float pl, bets, picks, bet_ties, pick_ties, bets_won, picks_won;
  };
  YearTotals year() const {
    return {year_pl_, year_bets_, year_picks_, year_bet_ties_, year_pick_ties_, year_bets_won_, year_picks_won_};
  }

 private:
  static std::string Two(int n) {
    const std::string text = " " + std::to_string(n);
    return text.substr(text.size() - 2);
  }

  void ResetCounts() {
    picks_won_ = bets_won_ = bets_decided_ = picks_decided_ = 0;
    counts_text_ = "00000000";
  }

  void CloseWeek() {
    int stored_bets = 0, stored_picks = 0;
    for (const auto& game : stored_) {
      stored_bets += engine::HoldsBet(game.code) ? 1 : 0;
      stored_picks += engine::HoldsPlay(game.code) ? 1 : 0;
    }
    year_bets_won_ += bets_won_;
    year_bets_ += stored_bets;
    year_picks_won_ += picks_won_;
    year_picks_ += stored_picks;
    year_bet_ties_ += week_bet_ties_;
    year_pick_ties_ += week_pick_ties_;
    year_pl_ += week_pl_;  // the closed week's money stays in WeekPL too
    week_bet_ties_ = week_pick_ties_ = 0;
    ResetCounts();
  }

  std::vector<StoredGame> stored_;
  float vig_ = 0;
  int picks_won_ = 0, bets_won_ = 0, bets_decided_ = 0, picks_decided_ = 0;
  std::string counts_text_ = "00000000";
  float week_pl_ = 0, week_bet_ties_ = 0, week_pick_ties_ = 0;
  float year_pl_ = 0, year_bets_won_ = 0;
  float year_bets_ = 0, year_bet_ties_ = 0, year_pick_ties_ = 0, year_picks_won_ = 0, year_picks_ = 0;
  float ptf_[season::kTeams + 1] = {}, pta_[season::kTeams + 1] = {};
};

// --- the key scripts ------------------------------------------------------------

/// The week set-up with the offered date and the found week; Esc on the vig
/// screen when this week's vig differs from the stored week's.
std::string WeekSetup(int week, bool change_vig) {
  std::string lines = "keys Enter\nkeys Enter\nkeys Enter\n";
  lines += change_vig ? "keys Esc Enter\n" : "keys Enter\n";
  if (week <= kLastRegularWeek) lines += "keys Enter\n";
  return lines;
}

/// F4 and the stored games not yet reviewed: their scores, Y; the games
/// whose numbers are in `skip` are skipped. Back at the main menu.
std::string Review(const SeasonData& data, int stored_week, const std::vector<StoredGame>& games,
                   const std::set<int>& skip, std::vector<std::pair<int, Score>>& settled) {
  std::string keys = "keys F4 Enter\n";
  const int count = static_cast<int>(games.size());
  for (int g = 1; g <= count; ++g) {
    const StoredGame& game = games[static_cast<std::size_t>(g - 1)];
    if (game.reviewed) continue;
    if (skip.contains(g)) {
      keys += "keys Enter Enter s\n";
      continue;
    }
    const auto found = data.scores.find({stored_week, game.visitor, game.home});
    EXPECT_NE(found, data.scores.end()) << "week " << stored_week << " game " << g;
    const Score score = found == data.scores.end() ? Score{} : found->second;
    settled.emplace_back(g, score);
    keys += "keys " + Quoted(std::to_string(score.home)) + " Enter " + Quoted(std::to_string(score.visitor)) +
            " Enter y" + (g != count ? " Enter" : "") + "\n";
  }
  return keys + "keys m\n";
}

/// One game run: spread, Yes, the default home-field advantage, Yes, the
/// bet, Next Game.
std::string GameRun(const Choice& c) {
  std::string keys = "keys " + Quoted(LineText(c.home_line)) + " Enter Enter Enter Enter\n";
  if (c.side != Side::kNone) {
    keys += std::string("keys B ") + (c.side == Side::kHome ? "1" : "2");
    if (c.stake != 0) keys += " " + Quoted(std::to_string(c.stake));
    keys += " Enter\n";
  }
  return keys + "keys n\n";
}

char PickerKey(int team) { return team <= 26 ? static_cast<char>('A' + team - 1) : static_cast<char>('1' + team - 27); }

/// F2 and every game of the week in the order `order` gives; the summary,
/// the closing screen.
std::string Selection(int week, const std::vector<Matchup>& order, const std::vector<int>& letters) {
  std::string keys = "keys F2 Enter\n";
  for (std::size_t n = 0; n < order.size(); ++n) {
    if (week <= kLastRegularWeek) {
      const char letter = static_cast<char>((week % 2 ? 'a' : 'A') + letters[n]);
      keys += std::string("keys ") + letter + " Enter\n";
    } else {
      keys += std::string("keys ") + PickerKey(order[n].visitor) + " " + PickerKey(order[n].home) + " Enter\n";
    }
    keys += GameRun(ChoiceFor(week, static_cast<int>(n) + 1));
  }
  return keys + "keys C\nkeys Enter\n";
}

// --- the season -----------------------------------------------------------------

class FullSeason : public ::testing::Test {
 protected:
  void SetUp() override {
    scenario::MakeSeason(dir.path());
    scenario::SeasonFile file(dir.path());
    for (int t = 1; t <= season::kTeams; ++t) {
      auto team = file.Team(t);
      team.stats = data.start[static_cast<std::size_t>(t)];
      file.SetTeam(t, team);
    }
    file.Save();
  }

  /// Runs one program run on `date`; it must end at the closing screen
  /// with no key beeped at.
  void Run(const std::string& script, std::chrono::sys_days date, const std::string& what) {
    scenario::ScenarioOptions opts;
    opts.date = DateOf(date);
    const auto run = scenario::RunScript(dir.path(), script, opts);
    ASSERT_EQ(run.exit_code, 0) << what << "\n" << run.err << run.Final().Text();
    ASSERT_EQ(run.Count("beep"), 0) << what << "\n" << run.Final().Text();
    EXPECT_NE(run.Final().Text().find("Thank You For Using Zantrel"), std::string::npos) << what;
  }

  /// Reads the week just saved and checks it holds what was typed.
  std::vector<StoredGame> ReadStoredWeek(int week, const std::vector<Matchup>& order, bool ten_percent) {
    scenario::SeasonFile file(dir.path());
    EXPECT_EQ(file.Week().WeekSettings.substr(0, 3),
              std::string(ten_percent ? "1" : "0") + (week < 10 ? " " : "") + std::to_string(week));
    std::vector<StoredGame> games;
    for (std::size_t n = 0; n < order.size(); ++n) {
      const int g = static_cast<int>(n) + 1;
      const auto record = file.Game(g);
      const Choice c = ChoiceFor(week, g);
      StoredGame game;
      game.home = static_cast<int>(record.GameHome);
      game.visitor = static_cast<int>(record.GameVisitor);
      game.code = static_cast<int>(record.GamePlayCode);
      game.home_line = game.code >= 7 ? -record.GameSpread : record.GameSpread;
      game.stake = record.GameStake;
      SCOPED_TRACE("week " + std::to_string(week) + " game " + std::to_string(g));
      EXPECT_EQ(game.home, order[n].home);
      EXPECT_EQ(game.visitor, order[n].visitor);
      EXPECT_EQ(game.home_line, c.home_line);
      EXPECT_EQ(record.GameHfa, 0);
      EXPECT_EQ(record.GameReviewed, "N   ");
      EXPECT_TRUE(game.code >= 1 && game.code <= 9) << game.code;
      EXPECT_EQ((game.code - 1) % 3, static_cast<int>(c.stake == 0 ? Side::kNone : c.side));
      EXPECT_EQ(game.stake, static_cast<float>(c.stake));
      games.push_back(game);
    }
    return games;
  }

  scenario::TempDir dir;
  SeasonData data = ReadSeasonData();
  Book book{data.start};
};

TEST_F(FullSeason, EveryWeekPlayedAndReviewedAddsUpToTheYearFigures) {
  using std::chrono::days;
  // Weeks whose review skips games. Week 1's review starts on the Monday
  // after its Sunday and skips its last games, which Tuesday's run settles,
  // closing the week. The skipped games of weeks 8 and 12 stay open, so the
  // next save folds only their settled part into the year (week 12's, with
  // its two tied bets and one tied play, tells the two rules apart).
  constexpr int kMondayWeek = 1;
  const std::set<int> monday_skips = {6, 7, 8, 9, 10, 11, 12, 13, 14};
  const std::map<int, std::set<int>> skipped_on_tuesday = {{8, {5, 12}}, {12, {3, 14}}};
  bool stored_ten_percent = false;

  for (int week = 1; week <= kLastWeek + 1; ++week) {
    SCOPED_TRACE("week " + std::to_string(week));
    const int stored_week = week - 1;
    const bool ten_percent = week <= kLastWeek && TenPercentVig(week);

    if (stored_week == kMondayWeek) {
      std::vector<std::pair<int, Score>> settled;
      const std::string script = WeekSetup(kMondayWeek, false) +
                                 Review(data, kMondayWeek, book.stored(), monday_skips, settled) + "keys F10 Enter\n";
      ASSERT_NO_FATAL_FAILURE(Run(script, data.sundays[kMondayWeek] + days{1}, "the Monday after week 1"));
      for (const auto& [g, score] : settled) book.Review(g, score, kMondayWeek);
      // The day after the stored Sunday keeps that Sunday's week.
      EXPECT_EQ(
          season::ReadDateText(scenario::SeasonFile(dir.path()).Get(season::kDateRecord), season::kDefaultDateKey),
          "09/09/90");
      book.ExpectInFile(dir.path());
    }

    std::string script = WeekSetup(week, week <= kLastWeek && ten_percent != stored_ten_percent);
    std::vector<std::pair<int, Score>> settled;
    if (stored_week >= 1) {
      const auto skip = skipped_on_tuesday.find(stored_week);
      script += Review(data, stored_week, book.stored(),
                       skip == skipped_on_tuesday.end() ? std::set<int>{} : skip->second, settled);
    }
    std::vector<Matchup> order;
    std::vector<int> letters;
    if (week <= kLastWeek) {
      // Regular weeks: the list's games in a rotated order, so that the
      // stored order is the chosen one, not the calendar's.
      const auto& games = data.games[static_cast<std::size_t>(week)];
      ASSERT_EQ(games.size(), static_cast<std::size_t>(week <= kLastRegularWeek ? season::WeekGames(week)
                                                                                : season::StoredGameCountFor(week)));
      for (std::size_t n = 0; n < games.size(); ++n) {
        const std::size_t pick = week <= kLastRegularWeek ? (n + static_cast<std::size_t>(week)) % games.size() : n;
        order.push_back(games[pick]);
        letters.push_back(static_cast<int>(pick));
      }
      script += Selection(week, order, letters);
    } else {
      script += "keys F10 Enter\n";  // week 22: the review only
    }
    const auto tuesday =
        week <= kLastWeek ? data.sundays[static_cast<std::size_t>(week)] - days{5} : data.sundays[kLastWeek] + days{2};
    ASSERT_NO_FATAL_FAILURE(Run(script, tuesday, "the run of week " + std::to_string(week)));

    for (const auto& [g, score] : settled) book.Review(g, score, week);
    if (week <= kLastWeek) {
      book.StoreWeek(ReadStoredWeek(week, order, ten_percent), ten_percent ? 0.1f : 0.0f);
      stored_ten_percent = ten_percent;
    }
    book.ExpectInFile(dir.path());
    if (HasFailure()) return;  // the later weeks build on this one
  }
  // The season's choices gave every rule something to settle: bets and
  // plays won and lost, tied bets and plays, money won or lost.
  EXPECT_GT(book.year().bets, 100);
  EXPECT_GT(book.year().picks, 100);
  EXPECT_GT(book.year().bet_ties, 0);
  EXPECT_GT(book.year().pick_ties, 0);
  EXPECT_NE(book.year().pl, 0);

  // The history kept every week: each stored game once, with the scores
  // its result screen showed, settled with the real score, and its figures
  // add up to the year's.
  history::Database::Status status;
  std::string error;
  std::vector<history::GameRow> rows;
  auto db = history::Database::Open(dir.PathOf("HISTORY.DB"), history::Database::Mode::kRead, status, error);
  ASSERT_TRUE(db != nullptr && db->Read(0, rows, status, error)) << error;
  std::map<int, int> games_of_week;
  double money = 0;
  int bets = 0, picks = 0, bet_ties = 0, pick_ties = 0, bets_won = 0, picks_won = 0, open = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE("week " + std::to_string(row.week) + " game " + std::to_string(row.game));
    ++games_of_week[row.week];
    EXPECT_TRUE(row.predicted.has_value());
    if (!row.settled) {
      ++open;
      continue;
    }
    const auto real = data.scores.find({row.week, row.visitor, row.home});
    ASSERT_NE(real, data.scores.end());
    EXPECT_EQ(row.visitor_score, real->second.visitor);
    EXPECT_EQ(row.home_score, real->second.home);
    ASSERT_TRUE(row.money && row.play_result && row.bet_result);
    money += *row.money;
    bets += row.bet != history::Side::kNone;
    picks += row.play != history::Side::kNone;
    bet_ties += *row.bet_result == history::Outcome::kTied;
    pick_ties += *row.play_result == history::Outcome::kTied;
    bets_won += *row.bet_result == history::Outcome::kWon;
    picks_won += *row.play_result == history::Outcome::kWon;
  }
  for (int week = 1; week <= kLastWeek; ++week) {
    EXPECT_EQ(games_of_week[week], static_cast<int>(data.games[static_cast<std::size_t>(week)].size())) << week;
  }
  EXPECT_EQ(open, 4);  // the games skipped in weeks 8 and 12
  EXPECT_EQ(money, book.year().pl);
  EXPECT_EQ(bets, book.year().bets);
  EXPECT_EQ(picks, book.year().picks);
  EXPECT_EQ(bet_ties, book.year().bet_ties);
  EXPECT_EQ(pick_ties, book.year().pick_ties);
  EXPECT_EQ(bets_won, book.year().bets_won);
  EXPECT_EQ(picks_won, book.year().picks_won);
}

// --- the real season, as the backtest replays it ----------------------------------

/// The statistics form for each team of `teams`: the six totals in the
/// form's order, then YES. Every total here is one the form takes (no 0 on
/// a line that refuses it), so each value typed replaces the stored one.
std::string DataEntry(const std::vector<int>& teams, const backtest::TeamTable& totals) {
  std::string keys = "keys F1 Enter\n";
  for (const int t : teams) {
    const season::TeamStats& s = totals[static_cast<std::size_t>(t)];
    keys += std::string("keys ") + PickerKey(t);
    for (const float v : {s.RYF, s.PYF, s.RYA, s.PYA, s.PTF, s.PTA}) {
      EXPECT_GT(v, 0) << "team " << t;
      keys += " " + Quoted(std::to_string(static_cast<int>(v))) + " Enter";
    }
    keys += " Enter\n";
  }
  return keys + "keys Enter\n";  // the game selection's card
}

/// One game as the backtest plays it: the closing line, the home-field
/// advantage typed, and a bet of the stake on the side played.
std::string RealGameRun(const backtest::GameResult& g, int stake) {
  std::string keys =
      "keys " + Quoted(LineText(*g.home_line)) + " Enter Enter " + Quoted(std::to_string(g.hfa)) + " Enter Enter\n";
  if (g.play != backtest::Side::kNone)
    keys += std::string("keys B ") + (g.play == backtest::Side::kHome ? "1" : "2") + " " +
            Quoted(std::to_string(stake)) + " Enter\n";
  return keys + "keys n\n";
}

// The real 1990 season played through the screens as the backtest replays
// it: a new season; from week 4 every week's statistics typed on the form
// as the real totals before the week (the play-off teams' in the play-off
// weeks); the previous season as the week set-up offers it (weeks 1-5);
// every game with its real closing line, a home-field advantage of 3 (0 at
// the neutral site) and a bet of $100 on each play at a vig of 10 %; each
// week reviewed with the real scores in the next week's run. Every stored
// game holds the play code the backtest gives it, and the year's figures
// and money match the backtest's week after week.
TEST(RealSeason, PlayedThroughTheScreensAgreesWithTheBacktestGameByGame) {
  using std::chrono::days;
  backtest::Settings settings;
  // Week 2's real totals hold a 0 for the points against two teams, which
  // the form refuses: so the statistics start in week 4, and weeks 2 and 3
  // predict from the points the reviews added.
  settings.stats_from = 4;
  const backtest::SeasonFacts facts = backtest::ScreensSeason();
  const backtest::SeasonResult replay = backtest::Replay(facts, settings);
  ASSERT_EQ(replay.skipped_no_line + replay.skipped_no_data, 0);

  const SeasonData data = ReadSeasonData();
  scenario::TempDir dir;
  scenario::MakeSeason(dir.path());
  std::vector<StoredGame> stored;
  float money_through = 0;  // the backtest's money of the weeks reviewed so far

  for (int week = 1; week <= facts.last_week + 1; ++week) {
    SCOPED_TRACE("week " + std::to_string(week));
    std::string script = WeekSetup(week, week == 1);  // the new season's vig is 0 %
    std::vector<std::pair<int, Score>> settled;
    if (week > 1) script += Review(data, week - 1, stored, {}, settled);

    std::vector<const backtest::GameResult*> games;
    for (const auto& g : replay.games)
      if (g.week == week) games.push_back(&g);
    if (week <= facts.last_week) {
      const bool regular = week <= facts.regular_weeks;
      if (week >= settings.stats_from) {
        std::vector<int> teams;
        for (int t = 1; regular && t <= season::kTeams; ++t) teams.push_back(t);
        for (const auto* g : games)
          if (!regular) teams.insert(teams.end(), {g->visitor, g->home});
        script += DataEntry(teams, facts.totals[static_cast<std::size_t>(week)]);
      } else {
        script += "keys F2 Enter\n";
      }
      for (std::size_t n = 0; n < games.size(); ++n) {
        script += regular ? std::string("keys ") + static_cast<char>('A' + n) + " Enter\n"
                          : std::string("keys ") + PickerKey(games[n]->visitor) + " " + PickerKey(games[n]->home) +
                                " Enter\n";
        script += RealGameRun(*games[n], settings.stake);
      }
      script += "keys C\nkeys Enter\n";
    } else {
      script += "keys F10 Enter\n";  // after the last week: the review only
    }

    scenario::ScenarioOptions opts;
    opts.date = DateOf(week <= facts.last_week ? data.sundays[static_cast<std::size_t>(week)] - days{5}
                                               : data.sundays[static_cast<std::size_t>(facts.last_week)] + days{2});
    const auto run = scenario::RunScript(dir.path(), script, opts);
    ASSERT_EQ(run.exit_code, 0) << run.err << run.Final().Text();
    ASSERT_EQ(run.Count("beep"), 0) << run.Final().Text();

    // The review closed last week: the year's money is the backtest's.
    scenario::SeasonFile file(dir.path());
    if (week > 1) money_through += replay.weeks[static_cast<std::size_t>(week - 2)].pl;
    EXPECT_EQ(file.Week().YearPL, money_through);

    stored.clear();
    for (std::size_t n = 0; n < games.size() && week <= facts.last_week; ++n) {
      const auto record = file.Game(static_cast<int>(n) + 1);
      const backtest::GameResult& g = *games[n];
      StoredGame game;
      game.home = static_cast<int>(record.GameHome);
      game.visitor = static_cast<int>(record.GameVisitor);
      game.code = static_cast<int>(record.GamePlayCode);
      game.home_line = engine::StoredHomeLine(game.code, record.GameSpread);
      game.stake = record.GameStake;
      SCOPED_TRACE("game " + std::to_string(n + 1));
      EXPECT_EQ(game.visitor, g.visitor);
      EXPECT_EQ(game.home, g.home);
      EXPECT_EQ(game.code, g.play_code);
      EXPECT_EQ(game.home_line, *g.home_line);
      EXPECT_EQ(record.GameHfa, static_cast<float>(g.hfa));
      EXPECT_EQ(game.stake, g.play == backtest::Side::kNone ? 0.0f : static_cast<float>(settings.stake));
      stored.push_back(game);
    }
    if (HasFailure()) return;  // the later weeks build on this one
  }

  scenario::SeasonFile file(dir.path());
  const auto week = file.Week();
  const auto year = file.Year();
  EXPECT_EQ(week.YearPL, replay.year.YearPL);
  EXPECT_EQ(week.YearBetsWon, replay.year.YearBetsWon);
  EXPECT_EQ(year.YearBets, replay.year.year.YearBets);
  EXPECT_EQ(year.YearBetTies, replay.year.year.YearBetTies);
  EXPECT_EQ(year.YearPicks, replay.year.year.YearPicks);
  EXPECT_EQ(year.YearPicksWon, replay.year.year.YearPicksWon);
  EXPECT_EQ(year.YearPickTies, replay.year.year.YearPickTies);
  EXPECT_EQ(year.YearPicks, static_cast<float>(replay.plays.won + replay.plays.lost + replay.plays.tied));
  EXPECT_EQ(year.YearPicksWon, static_cast<float>(replay.plays.won));
  // The season gave the comparison plays of both sides, wins, losses and ties.
  EXPECT_GT(replay.plays.won, 50);
  EXPECT_GT(replay.plays.lost, 50);
  EXPECT_GT(replay.plays.tied, 0);
}

}  // namespace
