// The history's promise, checked from outside as a user would: the season
// tools' own output after a run.
#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "history/pending.h"
#include "tests/testing/command.h"

namespace history_check {

inline std::string Zantrel(const std::string& args) { return scenario::ShellQuote(ZANTREL_BINARY) + " " + args; }

// The history as the season tools show it is FOOTBALL.DAT's season: every
// settled game listed once, its score known, and the money of the settled
// games export's year.pl (or `year_pl`, when the caller knows it).
inline void ExpectHistoryIsTheSeason(const std::string& path, const std::string& at,
                                     std::optional<double> year_pl = std::nullopt) {
  const auto listed = scenario::RunCommand(Zantrel("history --format json --dir " + scenario::ShellQuote(path)));
  ASSERT_EQ(listed.exit_code, 0) << at << ": " << listed.err;
  if (!year_pl) {
    const auto exported = scenario::RunCommand(Zantrel("export --dir " + scenario::ShellQuote(path)));
    ASSERT_EQ(exported.exit_code, 0) << at << ": " << exported.err;
    year_pl = nlohmann::json::parse(exported.out).at("year").at("pl").get<double>();
  }
  const auto games = nlohmann::json::parse(listed.out).at("games");
  std::set<std::tuple<int, std::string, std::string>> seen;
  double money = 0;
  for (const auto& game : games) {
    if (!game.at("settled").get<bool>()) continue;
    const auto identity = std::make_tuple(game.at("week").get<int>(), game.at("visitor").get<std::string>(),
                                          game.at("home").get<std::string>());
    EXPECT_TRUE(seen.insert(identity).second) << at << ": listed twice: " << game.dump();
    EXPECT_FALSE(game.at("home_score").is_null()) << at << ": score unknown: " << game.dump();
    if (!game.at("money").is_null()) money += game.at("money").get<double>();
  }
  EXPECT_NEAR(money, *year_pl, 0.005) << at << ": " << listed.out;
}

// Whether the history's pending record in `dir` holds anything still to
// be taken in (a record of nothing, or no file, is none).
inline bool SomethingPending(const std::string& dir) {
  std::ifstream in(dir + "/HISTORY.PND", std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  history::PendingRecord record;
  std::uint64_t number = 0;
  std::string error;
  return !history::ReadPendingFile(bytes, record, number, error) || !record.empty();
}

}  // namespace history_check
