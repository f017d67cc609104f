// A change to HISTORY.DB as one unit: the rows put in (each replacing the
// row of its key), the keys taken out, and the rows set aside (kept in a
// table of their own, out of the season's figures, never deleted).
#pragma once

#include <compare>
#include <map>
#include <string>
#include <vector>

#include "history/history.h"

namespace history {

/// The highest game number a row may hold: a settled game that a later
/// save left out is numbered after the week's games.
constexpr int kMaxGameNumber = 999;

/// Whether every value of `row` is one the program writes, held to the
/// season file's bounds: week 1-22, game 1-kMaxGameNumber, teams 1-28 (and
/// their names), a finite line, HFA 0-10, stake 0-1e12, vig 0 or 10,
/// scores 0 to a billion, money within what a lost bet of the largest
/// stake costs, predicted scores finite.
bool RowInBounds(const GameRow& row);

/// A row's key: the week and the game's number in it.
struct RowKey {
  int week = 0, game = 0;
  auto operator<=>(const RowKey&) const = default;
};

inline RowKey KeyOf(const GameRow& row) { return {row.week, row.game}; }

/// Rows by key, as the history holds them or must hold them.
using RowMap = std::map<RowKey, GameRow>;

/// A row taken out of the season's rows and kept aside, with why.
struct AsideRow {
  GameRow row;
  std::string why;
  bool operator==(const AsideRow&) const = default;
};

struct RowChanges {
  std::vector<GameRow> put;
  std::vector<RowKey> removed;
  std::vector<AsideRow> set_aside;
  bool empty() const { return put.empty() && removed.empty() && set_aside.empty(); }
  bool operator==(const RowChanges&) const = default;
};

/// What turns `from` into `to` (no set-aside rows).
RowChanges Difference(const RowMap& from, const RowMap& to);
/// `rows` with `changes` made (set-aside rows leave the map).
void ApplyTo(RowMap& rows, const RowChanges& changes);
/// The changes of `later` made after those of `earlier`, as one.
RowChanges Combined(const RowChanges& earlier, const RowChanges& later);

}  // namespace history
