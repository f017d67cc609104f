/*
 * Checks that a game row holds only acceptable values, and finds, applies and merges sets of row
 * changes. Difference compares two maps by week and game number, ApplyTo plays such a result onto
 * a map, and Combined folds two successive sets into one that leaves the same rows as both applied
 * in turn. The functions share no state; they rely on puts being made after removals.
 */
#include "history/changes.h"

#include <algorithm>
#include <cmath>

#include "engine/teams.h"
#include "history/stored_week.h"
#include "season/checks.h"
#include "season/season_model.h"

namespace history {

bool RowInBounds(const GameRow& row) {
  constexpr double kMaxMoney = season::kMaxMoney;
  constexpr double kMaxNumber = 1e9;  // scores, lines: far beyond any game, far within what sums hold
  const auto within = [](double value, double low, double high) {
    return std::isfinite(value) && value >= low && value <= high;
  };
  const auto score_ok = [](const std::optional<int>& score) {
    return !score || (*score >= 0 && *score <= 1'000'000'000);
  };
  const bool predicted_ok = !row.predicted || (within(row.predicted->points_yard_visitor, -kMaxNumber, kMaxNumber) &&
                                               within(row.predicted->points_yard_home, -kMaxNumber, kMaxNumber) &&
                                               within(row.predicted->sum_averages_visitor, -kMaxNumber, kMaxNumber) &&
                                               within(row.predicted->sum_averages_home, -kMaxNumber, kMaxNumber));
  // The range checks on the team numbers come first, so TeamKey is called only with numbers from 1
  // to kTeams.
  return row.week >= 1 && row.week <= 22 && row.game >= 1 && row.game <= kMaxGameNumber && row.visitor >= 1 &&
         row.visitor <= season::kTeams && row.home >= 1 && row.home <= season::kTeams &&
         row.visitor_name == engine::TeamKey(row.visitor) && row.home_name == engine::TeamKey(row.home) &&
         within(row.home_line, -kMaxNumber, kMaxNumber) && within(row.hfa, 0, 10) && within(row.stake, 0, kMaxMoney) &&
         (row.vig_percent == 0 || row.vig_percent == 10) && score_ok(row.visitor_score) && score_ok(row.home_score) &&
         (!row.money || within(*row.money, -1.1 * kMaxMoney, kMaxMoney)) && predicted_ok;
}

// With games 1 and 2 in `from`, and a changed 2 and a new 3 in `to`, put gets 2 and 3 and removed
// gets 1.
RowChanges Difference(const RowMap& from, const RowMap& to) {
  RowChanges changes;
  for (const auto& [key, row] : to) {
    const auto old = from.find(key);
    if (old == from.end() || !(old->second == row)) changes.put.push_back(row);
  }
  for (const auto& [key, row] : from) {
    if (to.count(key) == 0) changes.removed.push_back(key);
  }
  return changes;
}

void ApplyTo(RowMap& rows, const RowChanges& changes) {
  for (const auto& key : changes.removed) rows.erase(key);
  for (const auto& aside : changes.set_aside) rows.erase(KeyOf(aside.row));
  // Puts come last, as in Database::Apply, so a key both set aside and put ends with the new row.
  for (const auto& row : changes.put) rows[KeyOf(row)] = row;
}

RowChanges Combined(const RowChanges& earlier, const RowChanges& later) {
  // What both touch ends as the later one leaves it.
  RowMap put;
  std::vector<RowKey> removed;
  for (const auto& row : earlier.put) put[KeyOf(row)] = row;
  for (const auto& key : earlier.removed) removed.push_back(key);
  auto forget = [&](const RowKey& key) {
    put.erase(key);
    removed.erase(std::remove(removed.begin(), removed.end(), key), removed.end());
  };
  for (const auto& key : later.removed) forget(key), removed.push_back(key);
  // No removal is recorded here, because the set-aside entry itself takes the row out when
  // applied.
  for (const auto& aside : later.set_aside) forget(KeyOf(aside.row));
  for (const auto& row : later.put) forget(KeyOf(row)), put[KeyOf(row)] = row;
  RowChanges all;
  for (auto& [key, row] : put) all.put.push_back(row);
  all.removed = removed;
  // Set-aside rows from both are kept, even under one key, since each is a row to preserve.
  all.set_aside = earlier.set_aside;
  all.set_aside.insert(all.set_aside.end(), later.set_aside.begin(), later.set_aside.end());
  return all;
}

}  // namespace history
