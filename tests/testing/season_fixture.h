// Season directories for tests: a new season made as `zantrel new-season`
// makes it, and FOOTBALL.DAT edited record by record so that a test can
// prepare a stored week, a played season or a damaged file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "season/datafiles.h"

namespace scenario {

/// Makes a season directory in `dir` (which may exist): FOOTBALL.DAT,
/// SCHEDULE.90 and 1989FOOT.DAT. Fails the test when it cannot.
void MakeSeason(const std::string& dir);

/// Every team's record in FOOTBALL.DAT of `dir` gets the same totals.
void SameTotalsForEveryTeam(const std::string& dir, const season::TeamStats& stats);

/// A stored game record as the week save writes it: home-field advantage
/// 3, not yet reviewed.
season::GameRecord StoredGame(int home, int visitor, float spread, float stake, int code);

/// FOOTBALL.DAT of a season directory, read whole; records are read and
/// replaced in memory and Save writes the file back. Every byte not
/// replaced stays as it was.
///
///   scenario::SeasonFile file(dir.path());
///   auto week = file.Week();
///   week.WeekSettings = "0 03";
///   file.SetWeek(week);
///   file.Save();
class SeasonFile {
 public:
  /// Reads `dir`/`name`; fails the test when it cannot.
  explicit SeasonFile(std::string dir, std::string name = season::kSeasonFile,
                      int record_length = season::kSeasonRecordLength);

  std::vector<std::uint8_t>& bytes() { return bytes_; }
  int RecordCount() const { return static_cast<int>(bytes_.size()) / record_length_; }

  /// Record r (1-based); a short file gives zero bytes past its end.
  season::Record Get(int r) const;
  /// Replaces record r, growing the file when needed.
  void Put(int r, const season::Record& record);

  season::TeamRecord Team(int team) const { return season::TeamRecord::From(Get(team)); }
  void SetTeam(int team, const season::TeamRecord& value) { PutField(team, value); }
  season::WeekRecord Week() const { return season::WeekRecord::From(Get(season::kWeekRecord)); }
  void SetWeek(const season::WeekRecord& value) { PutField(season::kWeekRecord, value); }
  /// Game g (1-14) of the stored week, record 30 + g.
  season::GameRecord Game(int g) const { return season::GameRecord::From(Get(season::kWeekRecord + g)); }
  void SetGame(int g, const season::GameRecord& value) { PutField(season::kWeekRecord + g, value); }
  season::YearRecord Year() const { return season::YearRecord::From(Get(season::kYearRecord)); }
  void SetYear(const season::YearRecord& value) { PutField(season::kYearRecord, value); }

  /// Cuts the file to its first `records` records (a damaged file).
  void Truncate(int records);
  /// Writes the bytes back to the file.
  void Save() const;

 private:
  template <typename Value>
  void PutField(int r, const Value& value) {
    season::Record record = Get(r);
    value.Into(record);
    Put(r, record);
  }

  std::string path_;
  int record_length_;
  std::vector<std::uint8_t> bytes_;
};

}  // namespace scenario
