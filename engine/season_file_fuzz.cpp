// Fuzz target: any bytes as FOOTBALL.DAT. The file either fails its checks
// with DamagedFile, or every value the program counts with, converts to an
// integer or divides by holds up under the sanitizers as the program uses it.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "engine/prediction.h"
#include "engine/week_figures.h"
#include "season/datafiles.h"
#include "season/fuzz_directory.h"
#include "season/season_model.h"

// Runs one input through the reads and sums of a week's close and a prediction per game.
// DamagedFile is the accepted way to fail; a trap or another exception ends the process, which the
// fuzzer reports.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  season::fuzzing::FuzzDirectory f;
  f.files.files[season::kSeasonFile] = std::vector<std::uint8_t>(data, data + size);
  try {
    season::RecordFile file(f.dos, nullptr, season::kSeasonFile, season::kSeasonRecordLength);
    season::CheckSeasonFile(file);
    const auto week = season::WeekRecord::From(file.Read(season::kWeekRecord));
    engine::WeekTally tally = engine::ReadWeekTally(week);
    engine::YearFigures year{week.YearPL, week.YearBetsWon, season::YearRecord::From(file.Read(season::kYearRecord))};
    const int stored_week = season::StoredWeekOf(week);
    const int games = season::StoredGameCountFor(stored_week);
    int bets = 0, picks = 0;
    float week_pl = week.WeekPL;
    for (int g = 1; g <= games; ++g) {
      const auto game = season::GameRecord::From(file.Read(season::kWeekRecord + g));
      const engine::PlayCode code(static_cast<int>(game.GamePlayCode));
      // Converting a float outside int's range is undefined, so this cast and the ones below rely
      // on the checks already made.
      bets += code.HoldsBet();
      picks += code.HoldsPlay();
      // Added whatever the play code, so a stake that is not finite would carry into the week's
      // money.
      week_pl += game.GameStake;
      const int hfa = static_cast<int>(game.GameHfa);
      try {
        // Must come before the team numbers serve as record numbers. A refused game is skipped,
        // but its counts and stake stay in the sums and the next game still runs.
        season::CheckGameTeams(game, season::kWeekRecord + g);
      } catch (const season::DamagedFile&) {
        continue;
      }
      engine::PredictionInput in;
      in.visitor = season::TeamRecord::From(file.Read(static_cast<int>(game.GameVisitor))).stats;
      in.home = season::TeamRecord::From(file.Read(static_cast<int>(game.GameHome))).stats;
      in.Hfa = hfa;
      in.HomeLine = code.HomeLine(game.GameSpread);
      const auto p = engine::Predict(in);
      // Only a prediction without the zero guard has to be finite.
      if (!p.zero_guard && !(std::isfinite(p.PyDiff) && std::isfinite(p.SaDiff))) __builtin_trap();
    }
    engine::CloseWeek(tally, bets, picks, week_pl, year);
    if (!std::isfinite(year.YearPL)) __builtin_trap();
  } catch (const season::DamagedFile&) {
  }
  return 0;
}
