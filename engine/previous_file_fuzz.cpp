// Fuzz target: any bytes as 1989FOOT.DAT. Either DamagedFile, or last
// season's totals added to a team's give a finite prediction.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "engine/prediction.h"
#include "season/datafiles.h"
#include "season/fuzz_directory.h"
#include "season/season_model.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  season::fuzzing::FuzzDirectory f;
  f.files.files[season::kPreviousFile] = std::vector<std::uint8_t>(data, data + size);
  try {
    season::RecordFile file(f.dos, nullptr, season::kPreviousFile, season::kSeasonRecordLength);
    season::CheckPreviousFile(file);
    // These totals are all above zero, so zeros in the file alone can't trip the zero guard and
    // the formulas still run.
    const season::TeamStats season_so_far{1500, 2500, 1400, 2400, 300, 280};
    // Teams are taken in pairs, the odd record visiting the even one; with an odd number of teams
    // the last is left out.
    for (int t = 1; t + 1 <= season::kTeams; t += 2) {
      engine::PredictionInput in;
      in.visitor = engine::AddTotals(season_so_far, season::TeamRecord::From(file.Read(t)).stats);
      in.home = engine::AddTotals(season_so_far, season::TeamRecord::From(file.Read(t + 1)).stats);
      in.PreviousGames = 30;
      const auto p = engine::Predict(in);
      // An infinity or NaN in any score carries into its difference, so checking the two
      // differences is enough. The trap makes the fuzzer report the input as a crash.
      if (!p.zero_guard && !(std::isfinite(p.PyDiff) && std::isfinite(p.SaDiff))) __builtin_trap();
    }
  } catch (const season::DamagedFile&) {
  }
  return 0;
}
