// A new season's directory: a fresh FOOTBALL.DAT and the bundled calendar
// and previous-season files.
//
// The fresh season file holds the 28 team names with statistics 0, a blank
// date (scrambled), a week record with no open week ("00000000", numbers
// 0, settings "0 00"), game records with play code 1 marked reviewed, and
// a year record of zeros.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "pc/posix_files.h"
#include "season/records.h"

namespace season {

/// The bytes of a new season's FOOTBALL.DAT (45 records of 32 bytes), its
/// blank Sunday scrambled under `date_key`.
std::vector<std::uint8_t> NewSeasonFile(const std::string& date_key = kDefaultDateKey);

/// Makes `dir` (and its parents) if needed and writes the three files, each
/// as one unit (a temporary file renamed over the name), the season file
/// last. Never overwrites an existing FOOTBALL.DAT, whatever the case of its
/// name: then nothing is written. Returns the exit code: 0 done, 1 refused
/// or failed (the reason on `err`). `before_files`, when given, runs once
/// the directory is locked and holds no season, before any file is
/// written (what belongs to an earlier season goes aside there); false
/// from it (its reason on `err`) ends the command with 1, nothing written.
/// `fault_hook` (tests only) is asked before the directory's every call.
int MakeNewSeason(const std::string& dir, std::ostream& err, const std::string& date_key = kDefaultDateKey,
                  const std::function<bool(std::ostream& err)>& before_files = {},
                  const pc::FaultHook& fault_hook = {});

}  // namespace season
