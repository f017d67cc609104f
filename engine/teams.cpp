/*
 * Keeps a league's teams sorted by number, with two lookups built in the constructor: a table from
 * number to position and a case-blind map from key to number. Key goes through Find, and TeamKey
 * reads the one league that ProgramLeague builds on its first call.
 */
#include "engine/teams.h"

#include <algorithm>
#include <cassert>
#include <cctype>

#include "season/season_model.h"

namespace engine {

namespace {

char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

// Key returns a reference, so a miss needs a string that outlives the call.
const std::string kNoKey;

}  // namespace

std::size_t League::KeyHash::operator()(std::string_view key) const {
  // Case must be folded here just as in KeyEqual, or "Bucs" and "BUCS" would hash apart and the
  // lookup would miss.
  std::size_t hash = 14695981039346656037u;  // FNV-1a over the upper-case bytes
  for (char c : key) hash = (hash ^ static_cast<unsigned char>(Upper(c))) * 1099511628211u;
  return hash;
}

bool League::KeyEqual::operator()(std::string_view a, std::string_view b) const {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Upper(x) == Upper(y); });
}

League::League(std::vector<Team> teams) : teams_(std::move(teams)) {
  // Sorting comes first: MaxNumber reads the last team, and at_ holds positions in the sorted
  // vector.
  std::sort(teams_.begin(), teams_.end(), [](const Team& a, const Team& b) { return a.number < b.number; });
  at_.assign(static_cast<std::size_t>(MaxNumber()) + 1, -1);
  for (std::size_t i = 0; i < teams_.size(); ++i) {
    const Team& team = teams_[i];
    assert(team.number >= 1 && at_[static_cast<std::size_t>(team.number)] == -1);
    at_[static_cast<std::size_t>(team.number)] = static_cast<int>(i);
    // The emplace stays outside the assert so that it still runs when NDEBUG removes asserts.
    [[maybe_unused]] const bool fresh = by_key_.emplace(team.key, team.number).second;
    assert(fresh);
  }
}

const Team* League::Find(int number) const {
  if (number < 1 || number > MaxNumber()) return nullptr;
  const int i = at_[static_cast<std::size_t>(number)];
  return i < 0 ? nullptr : &teams_[static_cast<std::size_t>(i)];
}

const std::string& League::Key(int number) const {
  const Team* team = Find(number);
  return team ? team->key : kNoKey;
}

int League::NumberOf(std::string_view key) const {
  const auto it = by_key_.find(key);
  return it == by_key_.end() ? 0 : it->second;
}

std::string League::KeyList() const {
  std::string list;
  for (const Team& team : teams_) list += (list.empty() ? "" : ", ") + team.key;
  return list;
}

const League& ProgramLeague() {
  static const League league = [] {
    std::vector<Team> teams;
    for (int t = 1; t <= season::kTeams; ++t) {
      std::string key = season::kTeamNames[static_cast<std::size_t>(t)];
      // For an all-blank name npos + 1 wraps to 0, so the whole text is erased.
      key.erase(key.find_last_not_of(' ') + 1);
      teams.push_back({t, key, key, ""});
    }
    return League(std::move(teams));
  }();
  return league;
}

const std::string& TeamKey(int number) { return ProgramLeague().Key(number); }

}  // namespace engine
