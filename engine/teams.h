// The teams of a league of any size. Each team has
//
//   number     fixed for its franchise; in the program's own season also
//              the team's record number and its place in every table
//   key        upper case, as files and commands name it: "49ERS", "BUCS"
//   name       the full name that season; the key where none is known
//   franchise  a code that stays through moves and new nicknames ("" when
//              not known)
//
// Numbers need not run without a gap (a franchise may miss a season).
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

struct Team {
  int number = 0;
  std::string key, name, franchise;
  bool operator==(const Team&) const = default;
};

class League {
 public:
  League() = default;
  /// The teams in any order; each number at least 1 and used once, each
  /// key used once (asserted).
  explicit League(std::vector<Team> teams);

  /// In number order.
  const std::vector<Team>& teams() const { return teams_; }
  int size() const { return static_cast<int>(teams_.size()); }
  /// The highest team number (0 for no team): tables indexed by number
  /// need MaxNumber() + 1 places.
  int MaxNumber() const { return teams_.empty() ? 0 : teams_.back().number; }
  /// The team of a number; null for a number the league has not.
  const Team* Find(int number) const;
  /// The team's key; "" for a number the league has not.
  const std::string& Key(int number) const;
  /// The number of the team a key names, upper or lower case alike; 0 when
  /// no team has that key.
  int NumberOf(std::string_view key) const;
  /// Every key in number order, joined by ", ".
  std::string KeyList() const;

 private:
  std::vector<Team> teams_;
  std::vector<int> at_;  ///< index into teams_ by number, -1 for none
  // Keys by their upper-case form, found without building one.
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const;
  };
  struct KeyEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
  };
  std::unordered_map<std::string, int, KeyHash, KeyEqual> by_key_;
};

/// The program's own league: the 28 teams of the season file, numbered as
/// its records, each key (and name) its record name without the padding.
const League& ProgramLeague();

/// The key of the program's team `number` ("49ERS"); "" outside 1-28.
const std::string& TeamKey(int number);

}  // namespace engine
