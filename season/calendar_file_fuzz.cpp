// Fuzz target: any bytes as SCHEDULE.90. Either DamagedFile, or each game's
// teams and games-played figures are fit for the prediction's divisor.
#include <cstddef>
#include <cstdint>

#include "season/datafiles.h"
#include "season/fuzz_directory.h"
#include "season/season_model.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  season::fuzzing::FuzzDirectory f;
  f.files.files[season::kScheduleFile] = std::vector<std::uint8_t>(data, data + size);
  try {
    season::RecordFile file(f.dos, nullptr, season::kScheduleFile, season::kScheduleRecordLength);
    season::CheckScheduleFile(file);
    for (int w = 1; w <= season::kWeeks; ++w) (void)season::ScheduleWeekRecord::From(file.Read(w));
    for (int r = season::kFirstScheduleGame; r <= season::kScheduleRecords; ++r) {
      const auto game = season::ScheduleGameRecord::From(file.Read(r));
      if (game.SchedVisitor < 1 || game.SchedVisitor > 28 || game.SchedHome < 1 || game.SchedHome > 28)
        __builtin_trap();
      if (game.SchedVisitorGames + 1 + game.SchedHomeGames + 1 < 2) __builtin_trap();
    }
  } catch (const season::DamagedFile&) {
  }
  return 0;
}
