/*
 * Prepares season data for tests by editing a file of fixed-length records in memory. The
 * constructor reads the whole file, Get and Put copy single records out of and into that buffer,
 * and the disk is untouched until Save. Two objects on the same file do not see each other's
 * edits, and the last Save wins.
 */
#include "tests/testing/season_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "season/new_season.h"
#include "season/season_model.h"
#include "tests/testing/scenario.h"

namespace scenario {

void MakeSeason(const std::string& dir) {
  std::ostringstream err;
  if (season::MakeNewSeason(dir, err) == 0) return;
  ADD_FAILURE() << "cannot make a season in " << dir << ": " << err.str();
}

void SameTotalsForEveryTeam(const std::string& dir, const season::TeamStats& stats) {
  SeasonFile file(dir);
  for (int t = 1; t <= season::kTeams; ++t) {
    auto team = file.Team(t);
    team.stats = stats;
    file.SetTeam(t, team);
  }
  file.Save();
}

season::GameRecord StoredGame(int home, int visitor, float spread, float stake, int code) {
  season::GameRecord game;
  game.GameHome = static_cast<float>(home);
  game.GameVisitor = static_cast<float>(visitor);
  game.GameSpread = spread;
  game.GameHfa = 3;
  game.GameStake = stake;
  game.GamePlayCode = static_cast<float>(code);
  return game;
}

SeasonFile::SeasonFile(std::string dir, std::string name, int record_length)
    : path_(std::move(dir) + "/" + std::move(name)), record_length_(record_length), bytes_(ReadFileBytes(path_)) {}

season::Record SeasonFile::Get(int r) const {
  season::Record record(record_length_);
  // Records count from 1: at a length of 100, record 3 starts at byte 200.
  const std::size_t start = static_cast<std::size_t>(r - 1) * static_cast<std::size_t>(record_length_);
  for (std::size_t i = 0; i < record.bytes.size() && start + i < bytes_.size(); ++i)
    record.bytes[i] = bytes_[start + i];
  return record;
}

void SeasonFile::Put(int r, const season::Record& record) {
  const std::size_t start = static_cast<std::size_t>(r - 1) * static_cast<std::size_t>(record_length_);
  // Growing fills the gap with zeros: at a length of 100, putting record 3 into a 100-byte file
  // makes it 300 bytes, with record 2 all zero.
  if (bytes_.size() < start + static_cast<std::size_t>(record_length_))
    bytes_.resize(start + static_cast<std::size_t>(record_length_), 0);
  // A record longer than the file's record length is cut, so it cannot run into the next one.
  std::copy_n(record.bytes.begin(),
              std::min<std::size_t>(record.bytes.size(), static_cast<std::size_t>(record_length_)),
              bytes_.begin() + static_cast<std::ptrdiff_t>(start));
}

void SeasonFile::Truncate(int records) {
  // The minimum keeps a short file from being padded with zeros.
  bytes_.resize(std::min(bytes_.size(), static_cast<std::size_t>(records) * static_cast<std::size_t>(record_length_)));
}

void SeasonFile::Save() const { WriteFileBytes(path_, bytes_); }

}  // namespace scenario
