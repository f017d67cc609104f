/*
 * Translates between FOOTBALL.DAT's records and the season in memory. SeasonOfRecords builds the
 * season once; after an operation has changed it, RecordsOfChange walks the change's parts in
 * order and copies the new figures onto the old records. The reader passed in must therefore still
 * give the records from before the change, while the season already holds the state after it.
 */
#include "engine/season_records.h"

#include "engine/week_values.h"
#include "season/datafiles.h"
#include "season/season_model.h"

namespace engine {

namespace {

namespace week_field = season::week_field;

using Kind = Change::Kind;

// The predicted scores, the final score and the settlement have no field here, so they are lost
// once the season is read back.
season::GameRecord GameRecordOf(const WeekGame& game) {
  season::GameRecord record;
  record.GameHome = static_cast<float>(game.home);
  record.GameVisitor = static_cast<float>(game.visitor);
  record.GameSpread = game.spread;
  record.GameHfa = game.hfa;
  record.GameStake = game.stake;
  record.GamePlayCode = static_cast<float>(game.code);
  record.GameReviewed = game.reviewed;
  return record;
}

// Writes the fields whose bit is set and leaves the others as they were. The open week stored
// again passes 16, the settings alone; a new week over a closed one passes 16 + 1 + 2 = 19, so the
// year's money stays untouched.
void WriteWeek(season::Record& record, const Season& season, unsigned fields) {
  const StoredWeek& week = season.week;
  if (fields & week_part::kCounts)
    record.SetText(week_field::kWeekCounts, 8, week.counts_fresh ? "00000000" : WeekCountsText(week.tally));
  if (fields & week_part::kWeekPL) record.SetNumber(week_field::kWeekPL, week.pl, "WeekPL");
  if (fields & week_part::kYearPL) record.SetNumber(week_field::kYearPL, season.year.YearPL, "YearPL");
  if (fields & week_part::kBetTies)
    record.SetNumber(week_field::kWeekBetTies, static_cast<float>(week.tally.WeekBetTies), "WeekBetTies");
  if (fields & week_part::kSettings)
    record.SetText(week_field::kWeekSettings, 4, season::WeekSettingsText(week.vig, week.week, week.stats_mode));
  if (fields & week_part::kPickTies)
    record.SetNumber(week_field::kWeekPickTies, static_cast<float>(week.tally.WeekPickTies), "WeekPickTies");
  if (fields & week_part::kYearBetsWon)
    record.SetNumber(week_field::kYearBetsWon, season.year.YearBetsWon, "YearBetsWon");
}

// A stored team number or play code as a whole number. A damaged file may
// hold any float there (1e+30): beyond an int it is 0, which no team or code
// is, and the checks before the number is used name the stored value.
int StoredWhole(float value) { return value > -2147483648.0f && value < 2147483648.0f ? static_cast<int>(value) : 0; }

}  // namespace

// A game read back as settled has its mark but no score, and its result is the default one.
WeekGame WeekGameOf(const season::GameRecord& record) {
  WeekGame game;
  game.home = StoredWhole(record.GameHome);
  game.visitor = StoredWhole(record.GameVisitor);
  game.spread = record.GameSpread;
  game.hfa = record.GameHfa;
  game.stake = record.GameStake;
  game.code = StoredWhole(record.GamePlayCode);
  game.reviewed = record.GameReviewed;
  return game;
}

Season SeasonOfRecords(const RecordReader& read) {
  std::vector<season::TeamRecord> teams;
  std::vector<Team> league;
  for (int t = 1; t <= season::kTeams; ++t) {
    teams.push_back(season::TeamRecord::From(read(t)));
    // The name as the file holds it (code page 437), its padding dropped.
    std::string name = teams.back().TeamRecordName;
    // With nothing but blanks the search returns npos, and npos + 1 wraps to 0, so the whole name
    // is erased. "AB  " finds index 1 and is cut from index 2.
    name.erase(name.find_last_not_of(' ') + 1);
    league.push_back({t, TeamKey(t), std::move(name), ""});
  }
  // The league comes first because the constructor sizes the totals by its highest team number;
  // Totals(t) would throw on a smaller table.
  Season season{League(std::move(league))};
  for (int t = 1; t <= season::kTeams; ++t) season.Totals(t) = teams[static_cast<std::size_t>(t - 1)].stats;
  const season::WeekRecord week_record = season::WeekRecord::From(read(season::kWeekRecord));
  StoredWeek& week = season.week;
  const StoredSettings settings = ReadStoredSettings(week_record.WeekSettings);
  week.vig = settings.StoredVig;
  week.week = settings.StoredWeek;
  week.stats_mode = settings.StatsMode;
  week.game_count = season::StoredGameCountFor(week.week);
  for (int g = 1; g <= week.game_count; ++g) {
    week.games.push_back(WeekGameOf(season::GameRecord::From(read(season::kWeekRecord + g))));
    // SettleGame closes the week when this count reaches game_count, so games settled in an
    // earlier run must be in it.
    week.reviewed += week.games.back().AwaitsReview() ? 0 : 1;
  }
  week.tally = ReadWeekTally(week_record);
  // The tally now comes from the file, so a later write of the counts must print it and not the
  // zeros of a fresh start.
  week.counts_fresh = false;
  week.pl = week_record.WeekPL;
  season.year.YearPL = week_record.YearPL;
  season.year.YearBetsWon = week_record.YearBetsWon;
  season.year.year = season::YearRecord::From(read(season::kYearRecord));
  return season;
}

std::vector<std::pair<int, season::Record>> RecordsOfChange(const Change& change, const Season& season,
                                                            const RecordReader& read) {
  std::vector<std::pair<int, season::Record>> writes;
  // Searches the newest write first, so a second part on the same record adds to the first one's
  // fields. Going back to the reader would undo them.
  auto current = [&](int number) {
    for (auto it = writes.rbegin(); it != writes.rend(); ++it)
      if (it->first == number) return it->second;
    return read(number);
  };
  for (const Change::Part& part : change.parts) {
    switch (part.kind) {
      case Kind::kTeamPoints: {
        season::Record record = current(part.number);
        const season::TeamStats& totals = season.Totals(part.number);
        // The totals already include the game, so they replace the stored numbers; adding the
        // score here would count it twice.
        record.SetNumber(season::team_field::kPTF, totals.PTF, "PTF");
        record.SetNumber(season::team_field::kPTA, totals.PTA, "PTA");
        writes.emplace_back(part.number, record);
        break;
      }
      case Kind::kGame: {
        // Written whole: nothing of the old record's bytes stays.
        season::Record record(season::kSeasonRecordLength);
        // Game 3 is games[2] and goes to record 33.
        GameRecordOf(season.week.games.at(static_cast<std::size_t>(part.number - 1))).Into(record);
        writes.emplace_back(season::kWeekRecord + part.number, record);
        break;
      }
      case Kind::kKeptGame:
        // Uses the reader, not current: when stored game 2 comes back as game 5, record 32 may
        // already have been rewritten in this unit with another game.
        writes.emplace_back(season::kWeekRecord + part.number, read(season::kWeekRecord + part.from));
        break;
      case Kind::kClosedGame: {
        // Starts from the stored game's old record, again through the reader, so bytes outside the
        // game's fields survive while the line, code 1 and stake 0 are laid over them.
        season::Record record = read(season::kWeekRecord + part.from);
        GameRecordOf(season.week.games.at(static_cast<std::size_t>(part.number - 1))).Into(record);
        writes.emplace_back(season::kWeekRecord + part.number, record);
        break;
      }
      case Kind::kReviewed: {
        const int number = season::kWeekRecord + part.number;
        season::Record record = current(number);
        record.SetText(season::game_field::kReviewed, 4,
                       season.week.games.at(static_cast<std::size_t>(part.number - 1)).reviewed);
        writes.emplace_back(number, record);
        break;
      }
      case Kind::kWeek: {
        season::Record record = current(season::kWeekRecord);
        WriteWeek(record, season, part.week_fields);
        writes.emplace_back(season::kWeekRecord, record);
        break;
      }
      case Kind::kYear: {
        season::Record record = current(season::kYearRecord);
        // YearPL and YearBetsWon are stored in the week record, so closing a week needs the kWeek
        // part as well as this one.
        season.year.year.Into(record);
        writes.emplace_back(season::kYearRecord, record);
        break;
      }
    }
  }
  return writes;
}

}  // namespace engine
