#include "engine/teams.h"

#include <algorithm>
#include <cassert>
#include <cctype>

#include "season/season_model.h"

namespace engine {

namespace {

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

const std::string kNoKey;

}  // namespace

League::League(std::vector<Team> teams) : teams_(std::move(teams)) {
  std::sort(teams_.begin(), teams_.end(), [](const Team& a, const Team& b) { return a.number < b.number; });
  at_.assign(static_cast<std::size_t>(MaxNumber()) + 1, -1);
  for (std::size_t i = 0; i < teams_.size(); ++i) {
    const Team& team = teams_[i];
    assert(team.number >= 1 && at_[static_cast<std::size_t>(team.number)] == -1);
    at_[static_cast<std::size_t>(team.number)] = static_cast<int>(i);
    [[maybe_unused]] const bool fresh = by_key_.emplace(Upper(team.key), team.number).second;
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
  const auto it = by_key_.find(Upper(key));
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
      key.erase(key.find_last_not_of(' ') + 1);
      teams.push_back({t, key, key, ""});
    }
    return League(std::move(teams));
  }();
  return league;
}

const std::string& TeamKey(int number) { return ProgramLeague().Key(number); }

}  // namespace engine
