// Crash consistency: a week save, a review of several games and a data
// entry, each run again and again with one fault at the Nth call the
// season directory or the history's SQLite makes — the process killed
// there, the power cut there (only what was synced survives), or the call
// failed with EIO or ENOSPC — for every N the fault-free run reaches. After each:
// FOOTBALL.DAT is one of the states the completed units give, a game is
// marked reviewed exactly when its points were added, records 30 and 45
// belong with the games, and the next start succeeds, leaves no temporary
// or probe file, and brings the history to FOOTBALL.DAT's season with
// every settled game's score.
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/scenarios/history_check.h"
#include "tests/scenarios/picks_run.h"
#include "tests/support/forwarding_files.h"
#include "tests/testing/program_run.h"
#include "tests/testing/scenario.h"

namespace {

using scenario::Bytes;

struct ReviewedGame {
  int g, home, visitor, home_score, visitor_score;
  double money;  ///< the $100 bet on the home team at -3, settled
};

struct Scenario {
  const char* name;
  pc::Date date;
  std::string script;
  std::vector<ReviewedGame> reviewed;  ///< the games the review settles
};

enum class Fault { kKill, kEio, kEnospc, kPowerCut };

// A power cut, not only a kill: what survives is only what an fsync made
// durable. A file's new bytes count once the file was synced; a rename, a
// link or an unlink once the directory was (any later sync of the season
// directory makes every entry change before it durable); a write in place
// once its file is synced; SQLite's files
// (HISTORY.DB and its log or journal) stand as at their last sync. Told of
// every call before it runs (the program's own and SQLite's), the log keeps
// in a folder of its own each file as it became durable, in order; Restore
// puts the season directory in the state a power cut at that moment leaves.
class PowerCutLog {
 public:
  PowerCutLog(std::string season_dir, std::string log_dir)
      : season_dir_(std::move(season_dir)), log_dir_(std::move(log_dir)) {}

  void Call(const std::string& call, const std::string& name) {
    if (name.empty() || name.rfind(".zantrel-", 0) == 0) return;
    if (name.rfind("HISTORY.DB", 0) == 0) {
      if (call == "fsync") Durable("put", name, Current(name));
      if (call == "unlink") Durable("del", name, "");
      return;
    }
    // A write in place (the pending record's slots) counts once the file
    // is synced, with every byte written to it so far.
    if (call == "fdatasync") return Durable("put", name, Current(name));
    std::string& phase = phase_[name];
    if (call == "write") {
      phase = "writing";
      synced_[name] = false;
    } else if (call == "fsync" && phase == "writing") {
      synced_[name] = true;
      phase = "written";
    } else if (call == "fsync" && (phase == "renamed" || phase == "linked")) {
      // The directory itself: every entry change so far is on disk, a new
      // file with the bytes it was synced with, or none (empty).
      for (const auto& [op, file, synced] : entries_)
        Durable(op == "del" ? "del" : "put", file, op == "del" || !synced ? "" : Current(file));
      entries_.clear();
      phase.clear();
    } else if (call == "rename" || call == "link") {
      entries_.push_back({"put", name, synced_[name]});
      phase = call == "rename" ? "renamed" : "linked";
    } else if (call == "unlink") {
      if (phase == "linked")
        phase.clear();  // the probe's temporary name, never the file
      else
        entries_.push_back({"del", name, false});
    }
  }

  /// The season directory as the power cut leaves it: `initial` (the files
  /// before the run) with every durable change made.
  static void Restore(const std::string& log_dir, const scenario::TempDir& dir, std::map<std::string, Bytes> files) {
    std::vector<std::filesystem::path> events;
    for (const auto& e : std::filesystem::directory_iterator(log_dir)) events.push_back(e.path());
    std::sort(events.begin(), events.end());
    for (const auto& event : events) {
      const std::string text = event.filename().string();  // "000012 put FOOTBALL.DAT"
      const std::string op = text.substr(7, 3), name = text.substr(11);
      if (op == "del") {
        files.erase(name);
      } else {
        std::ifstream in(event, std::ios::binary);
        files[name] = Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      }
    }
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) std::filesystem::remove_all(e.path());
    for (const auto& [name, bytes] : files) dir.Write(name, bytes);
  }

 private:
  std::string Current(const std::string& name) const {
    std::ifstream in(season_dir_ + "/" + name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  void Durable(const char* op, const std::string& name, const std::string& bytes) {
    char number[16];
    std::snprintf(number, sizeof number, "%06d", ++events_);
    std::ofstream(log_dir_ + "/" + number + " " + op + " " + name, std::ios::binary) << bytes;
  }

  struct Entry {
    std::string op, name;
    bool synced;
  };
  std::string season_dir_, log_dir_;
  std::map<std::string, std::string> phase_;
  std::map<std::string, bool> synced_;
  std::vector<Entry> entries_;
  int events_ = 0;
};

class CrashConsistencyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scenario::MakeSeason(pristine.path());
    picks_test::SameTotalsForEveryTeam(pristine.path(), {1500, 2500, 1400, 2400, 300, 280});
  }

  void CopyPristineTo(const scenario::TempDir& dir) const {
    for (const char* name : {season::kSeasonFile, season::kScheduleFile, season::kPreviousFile})
      dir.Write(name, pristine.Read(name));
  }

  // Week 1 stored with three games waiting for the review.
  void StoreWeekOneToReview(const std::vector<ReviewedGame>& games) {
    scenario::SeasonFile file(pristine.path());
    for (int g = 1; g <= 14; ++g) {
      season::GameRecord game;
      game.GamePlayCode = 1;
      game.GameReviewed = "Y";
      for (const auto& r : games) {
        if (r.g != g) continue;
        game.GameHome = static_cast<float>(r.home);
        game.GameVisitor = static_cast<float>(r.visitor);
        game.GameSpread = -3;
        game.GameHfa = 3;
        game.GameStake = 100;
        game.GamePlayCode = 5;  // a play and a bet on the home team
        game.GameReviewed = "N";
      }
      file.SetGame(g, game);
    }
    season::WeekRecord week = file.Week();
    week.WeekSettings = season::WeekSettingsText(0.1f, 1, 0);
    file.SetWeek(week);
    file.Save();
  }

  void Campaign(const Scenario& s) {
    // The fault-free run: its states and its number of calls.
    std::vector<Bytes> states;
    int calls = 0;
    {
      scenario::TempDir dir;
      CopyPristineTo(dir);
      states.push_back(dir.Read(season::kSeasonFile));
      auto options = Options(s);
      options.write_done = scenario::KeepEachReplacement(season::kSeasonFile, states);
      options.fault_hook = [&calls](const char*, const std::string&) {
        ++calls;
        return 0;
      };
      const auto run = scenario::RunScript(dir.path(), s.script, options);
      ASSERT_EQ(run.exit_code, 0) << s.name << ": " << run.err;
    }
    ASSERT_GT(states.size(), 2u) << s.name << ": the date record and at least one unit";

    int runs = 0;
    for (Fault fault : {Fault::kKill, Fault::kEio, Fault::kEnospc, Fault::kPowerCut}) {
      for (int n = 1; n <= calls; ++n) {
        ++runs;
        scenario::TempDir dir, log;
        CopyPristineTo(dir);
        auto options = Options(s);
        auto seen = std::make_shared<int>(0);
        auto power = std::make_shared<PowerCutLog>(dir.path(), log.path());
        options.fault_hook = [seen, n, fault, power](const char* call, const std::string& file) {
          if (++*seen != n) {
            if (fault == Fault::kPowerCut) power->Call(call, file);
            return 0;
          }
          if (fault == Fault::kKill || fault == Fault::kPowerCut) ::kill(::getpid(), SIGKILL);
          return fault == Fault::kEio ? EIO : ENOSPC;
        };
        const auto run = scenario::RunScriptInChild(dir.path(), s.script, options);
        const std::string at = std::string(s.name) + ", fault " + std::to_string(static_cast<int>(fault)) +
                               " at call " + std::to_string(n);
        ASSERT_FALSE(run.timed_out) << at;
        if (fault == Fault::kPowerCut) {
          std::map<std::string, Bytes> before;
          for (const char* name : {season::kSeasonFile, season::kScheduleFile, season::kPreviousFile})
            before[name] = pristine.Read(name);
          PowerCutLog::Restore(log.path(), dir, before);
        }
        if (fault == Fault::kKill || fault == Fault::kPowerCut) {
          ASSERT_EQ(run.signal, SIGKILL) << at;
        } else {
          ASSERT_EQ(run.signal, 0) << at << ": crashed";
          // A failed call either ends the run with its message (exit 2 when
          // the directory itself cannot be opened) or is one the program
          // can go on without (a stale file not removed).
          if (run.exit_code != 0) {
            EXPECT_TRUE(run.exit_code == 1 || (n == 1 && run.exit_code == 2)) << at << ": exit " << run.exit_code;
            EXPECT_EQ(run.err.rfind("zantrel: ", 0), 0u) << at << ": " << run.err;
          }
        }
        ExpectConsistent(dir, states, s, at);
        // The tools read the history as the next start will make it, even
        // before that start (after a kill, beside a journal or log left).
        history_check::ExpectHistoryIsTheSeason(dir.path(), at + ", read before the next start", ReviewedMoney(dir, s));
        ExpectNextStartSucceeds(dir, s, at);
        if (HasFailure()) return;
      }
    }
    std::cout << s.name << ": " << calls << " fault points, " << runs << " faulted runs\n";
  }

  scenario::ScenarioOptions Options(const Scenario& s) const {
    scenario::ScenarioOptions options;
    options.date = s.date;
    options.silent = true;
    return options;
  }

  void ExpectConsistent(const scenario::TempDir& dir, const std::vector<Bytes>& states, const Scenario& s,
                        const std::string& at) {
    const Bytes now = dir.Read(season::kSeasonFile);
    bool known = false;
    for (const auto& state : states) known = known || state == now;
    EXPECT_TRUE(known) << at << ": FOOTBALL.DAT is no state a completed unit gives";

    scenario::SeasonFile file(dir.path()), start(pristine.path());
    // Reviewed exactly when its points were added.
    std::map<int, float> points_for, points_against;
    for (int t = 1; t <= season::kTeams; ++t) {
      points_for[t] = start.Team(t).stats.PTF;
      points_against[t] = start.Team(t).stats.PTA;
    }
    for (const auto& r : s.reviewed) {
      if (season::AwaitsReview(file.Game(r.g))) continue;
      points_for[r.home] += static_cast<float>(r.home_score);
      points_against[r.home] += static_cast<float>(r.visitor_score);
      points_for[r.visitor] += static_cast<float>(r.visitor_score);
      points_against[r.visitor] += static_cast<float>(r.home_score);
    }
    if (!s.reviewed.empty()) {
      for (int t = 1; t <= season::kTeams; ++t) {
        EXPECT_EQ(file.Team(t).stats.PTF, points_for[t]) << at << ": team " << t;
        EXPECT_EQ(file.Team(t).stats.PTA, points_against[t]) << at << ": team " << t;
      }
    }
    // Records 30 and 45 are those of the unit that left these games.
    for (const auto& state : states) {
      scenario::TempDir scratch;
      scratch.Write(season::kSeasonFile, state);
      scenario::SeasonFile candidate(scratch.path());
      bool same_games = true;
      for (int g = 1; g <= 14; ++g)
        same_games =
            same_games && candidate.Get(season::kWeekRecord + g).bytes == file.Get(season::kWeekRecord + g).bytes;
      if (!same_games) continue;
      if (candidate.Get(season::kWeekRecord).bytes == file.Get(season::kWeekRecord).bytes &&
          candidate.Get(season::kYearRecord).bytes == file.Get(season::kYearRecord).bytes)
        return;
    }
    ADD_FAILURE() << at << ": records 30 and 45 belong to no unit that left these game records";
  }

  // The money of the games FOOTBALL.DAT holds reviewed (the review's week
  // of three games is no week export takes, so the history is told it).
  static std::optional<double> ReviewedMoney(const scenario::TempDir& dir, const Scenario& s) {
    if (s.reviewed.empty()) return std::nullopt;
    scenario::SeasonFile file(dir.path());
    double money = 0;
    for (const auto& r : s.reviewed) money += season::AwaitsReview(file.Game(r.g)) ? 0 : r.money;
    return money;
  }

  void ExpectNextStartSucceeds(const scenario::TempDir& dir, const Scenario& s, const std::string& at) {
    int week = s.date.month == 1 ? 21 : 1;
    const auto run =
        scenario::RunScriptInChild(dir.path(), scenario::PassWeekSetup(week) + "keys F10\nkeys Enter\n", Options(s));
    EXPECT_EQ(run.exit_code, 0) << at << ": the next start: " << run.err;
    // The history caught up: every settled game once, with its score, and
    // the money of the games FOOTBALL.DAT holds reviewed.
    history_check::ExpectHistoryIsTheSeason(dir.path(), at, ReviewedMoney(dir, s));
    EXPECT_FALSE(history_check::SomethingPending(dir.path())) << at << ": the pending record outlived the next start";
    for (const auto& name : dir.List()) {
      EXPECT_EQ(name.rfind(".zantrel-", 0), std::string::npos) << at << ": left " << name;
      EXPECT_EQ(name.rfind("LIKE-WO", 0), std::string::npos) << at << ": left " << name;
    }
  }

  scenario::TempDir pristine;
};

// Week 21's one game, chosen with the picker, a bet on it, the summary's
// save, the closing screen.
Scenario WeekSaveScenario() {
  return {"week save",
          {1991, 1, 22},
          scenario::PassWeekSetup(21) +
              "keys F2\nkeys Enter a\nkeys b Enter\n"
              "keys \"-3\" Enter Enter \"3\" Enter Enter B 1 \"50\" Enter\nkeys n\nkeys C\n"
              "keys Enter\n",
          {}};
}

const std::vector<ReviewedGame> kThreeGames = {
    {1, 5, 1, 21, 17, 100}, {2, 9, 12, 10, 24, -110}, {3, 20, 3, 14, 14, -110}};

// The three games reviewed one after another, back to the menu, out.
Scenario ReviewScenario() {
  std::string script = scenario::PassWeekSetup() + "keys F4\nkeys Enter\n";
  for (const auto& g : kThreeGames)
    script += "keys \"" + std::to_string(g.home_score) + "\" Enter \"" + std::to_string(g.visitor_score) +
              "\" Enter y\n" + (g.g != kThreeGames.back().g ? "keys Enter\n" : "keys Enter m F10 Enter\n");
  return {"review", {1990, 9, 4}, script, kThreeGames};
}

TEST_F(CrashConsistencyTest, WeekSave) { Campaign(WeekSaveScenario()); }

TEST_F(CrashConsistencyTest, ReviewOfThreeGames) {
  StoreWeekOneToReview(kThreeGames);
  Campaign(ReviewScenario());
}

TEST_F(CrashConsistencyTest, DataEntryOfTwoTeams) {
  const std::string six = "keys \"1\" Enter \"2\" Enter \"3\" Enter \"4\" Enter \"5\" Enter \"6\" Enter\nkeys Enter\n";
  Campaign({"data entry",
            {1990, 9, 4},
            scenario::PassWeekSetup() + "keys F1\nkeys Enter\nkeys b\n" + six + "keys c\n" + six + "keys F10 Enter\n",
            {}});
}

// A season directory on a small tmpfs of its own, whose space runs out
// just as the unit after the date record is written: the week save, or the
// first game of the review. The clear message, exit 1, FOOTBALL.DAT as the
// date record left it, no temporary file; with space again, the next start
// succeeds. Mounting needs root (CI runs as root); the tmpfs is mounted in a
// child's own mount namespace, so that it goes with the child however the
// test ends.
std::string DiskFullProblems(const Scenario& s, const std::string& dir, const scenario::ScenarioOptions& base) {
  std::string problems;
  const auto problem = [&](const std::string& what) { problems += s.name + std::string(": ") + what + "\n"; };
  const std::string filler = dir + "/FILLER";
  auto options = base;
  int writes = 0;
  std::vector<Bytes> states;
  options.write_done = scenario::KeepEachReplacement(season::kSeasonFile, states);
  // The first write of the second unit fills the disk before it runs.
  options.fault_hook = [&writes, filler](const char* call, const std::string& file) {
    if (std::string(call) == "write" && file == season::kSeasonFile && ++writes == 2) {
      std::FILE* f = std::fopen(filler.c_str(), "wb");
      const std::string block(4096, 'x');
      while (f != nullptr && std::fwrite(block.data(), 1, block.size(), f) == block.size() && std::fflush(f) == 0) {
      }
      if (f != nullptr) std::fclose(f);
    }
    return 0;
  };
  const auto run = scenario::RunScript(dir, s.script, options);
  if (run.exit_code != 1) problem("exit " + std::to_string(run.exit_code) + ", not 1");
  if (run.err.find("FOOTBALL.DAT: cannot write FOOTBALL.DAT: No space left on device") == std::string::npos)
    problem("standard error: " + run.err);
  if (states.size() != 1) {
    problem(std::to_string(states.size()) + " states of FOOTBALL.DAT written, not only the date record's");
    return problems;
  }
  if (scenario::ReadFileBytes(dir + "/" + season::kSeasonFile) != states[0])
    problem("FOOTBALL.DAT is not as the date record left it");
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.path().filename().string().rfind(".zantrel-", 0) == 0)
      problem("left " + entry.path().filename().string());

  std::filesystem::remove(filler);
  const int week = s.date.month == 1 ? 21 : 1;
  const auto next = scenario::RunScript(dir, scenario::PassWeekSetup(week) + "keys F10\nkeys Enter\n", base);
  if (next.exit_code != 0) problem("the next start: exit " + std::to_string(next.exit_code) + ": " + next.err);
  return problems;
}

TEST_F(CrashConsistencyTest, DiskFullAtASaveOrAReview) {
  if (::geteuid() != 0) GTEST_SKIP() << "mounting a small tmpfs needs root; the disk-full case is not run";
  StoreWeekOneToReview(kThreeGames);
  for (const Scenario& s : {WeekSaveScenario(), ReviewScenario()}) {
    scenario::TempDir mount_point;
    const auto child = scenario::RunInChild(
        [&]() -> std::string {
          if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return std::string("skip: no mount namespace of its own (") + std::strerror(errno) + ")";
          if (::mount("tmpfs", mount_point.path().c_str(), "tmpfs", 0, "size=256k") != 0)
            return std::string("skip: no tmpfs can be mounted here (") + std::strerror(errno) + ")";
          for (const char* name : {season::kSeasonFile, season::kScheduleFile, season::kPreviousFile})
            scenario::WriteFileBytes(mount_point.PathOf(name), pristine.Read(name));
          return DiskFullProblems(s, mount_point.path(), Options(s));
        },
        120);
    ASSERT_FALSE(child.timed_out) << s.name << ": hangs";
    ASSERT_EQ(child.exit_code, 0) << s.name << ": the child ended by signal " << child.signal;
    if (child.report.rfind("skip: ", 0) == 0)
      GTEST_SKIP() << child.report.substr(6) << "; the disk-full case is not run";
    EXPECT_EQ(child.report, "") << s.name;
    EXPECT_TRUE(mount_point.List().empty()) << s.name << ": the tmpfs is seen outside the child";
  }
}

}  // namespace
