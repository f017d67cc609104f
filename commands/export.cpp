#include "commands/export.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <ostream>

#include "commands/json_number.h"
#include "commands/season_dir.h"
#include "commands/stat_columns.h"
#include "engine/play_code.h"
#include "engine/week_figures.h"
#include "engine/week_finding.h"
#include "season/calendar.h"
#include "season/checks.h"
#include "season/records.h"
#include "season/season_model.h"
#include "season/stored_text.h"
#include "pc/cp437.h"

namespace commands {

namespace {

using Json = nlohmann::ordered_json;

// Stored text (code page 437) as UTF-8, trailing blanks dropped.
std::string Text(const std::string& stored) {
  std::string text;
  for (unsigned char c : stored) {
    if (c >= 32 && c < 127)
      text += static_cast<char>(c);
    else
      toolkit::AppendUtf8(text, toolkit::Cp437CodePoint(c));
  }
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

struct SeasonData {
  std::vector<season::TeamRecord> teams;  ///< index 0 unused
  season::WeekRecord week;
  std::string sunday;  ///< the stored week's Sunday, "" when no week is stored
  int stored_week = 0;
  std::vector<season::GameRecord> games;  ///< the stored week's, game 1 first
  season::YearRecord year;
};

// The date record holds the Sunday the last run was set up for, which is
// the next week's once the user comes back to review; the stored week's own
// Sunday is the calendar's.
std::string StoredSunday(toolkit::DosFiles& dos, int stored_week) {
  if (stored_week < 1 || stored_week > season::kWeeks) return "";
  season::RecordFile schedule(dos, nullptr, season::kScheduleFile, season::kScheduleRecordLength);
  season::CheckScheduleFile(schedule);
  return engine::SundayDateText(season::ScheduleWeekRecord::From(schedule.Read(stored_week)).WeekSunday);
}

SeasonData ReadSeason(SeasonDir& dir) {
  const season::RecordFile file = dir.OpenSeasonFile();
  SeasonData data;
  data.teams.resize(season::kTeams + 1);
  for (int t = 1; t <= season::kTeams; ++t) data.teams[static_cast<std::size_t>(t)] = season::TeamRecord::From(file.Read(t));
  data.week = season::WeekRecord::From(file.Read(season::kWeekRecord));
  data.stored_week = season::StoredWeekOf(data.week);
  data.sunday = StoredSunday(dir.dos(), data.stored_week);
  // A new season stores no week (week 0): its game records are never used.
  if (data.stored_week >= 1) {
    for (int g = 1; g <= season::StoredGameCountFor(data.stored_week); ++g) {
      const int r = season::kWeekRecord + g;
      data.games.push_back(season::GameRecord::From(file.Read(r)));
      season::CheckGameTeams(data.games.back(), r);
    }
  }
  data.year = season::YearRecord::From(file.Read(season::kYearRecord));
  return data;
}

Json SeasonJson(const SeasonData& data) {
  auto name = [&](float team) { return Text(data.teams[static_cast<std::size_t>(team)].TeamRecordName); };
  Json teams = Json::array();
  for (int t = 1; t <= season::kTeams; ++t) {
    const auto& team = data.teams[static_cast<std::size_t>(t)];
    Json entry{{"number", t}, {"name", Text(team.TeamRecordName)}};
    for (const auto& [key, value] : {std::pair{"RYF", team.stats.RYF}, {"PYF", team.stats.PYF},
                                     {"RYA", team.stats.RYA}, {"PYA", team.stats.PYA},
                                     {"PTF", team.stats.PTF}, {"PTA", team.stats.PTA}}) {
      entry[key] = JsonNumber(value);
    }
    teams.push_back(entry);
  }

  const auto& w = data.week;
  std::string settings = w.WeekSettings;
  settings.resize(4, ' ');
  const bool open = std::any_of(data.games.begin(), data.games.end(), season::AwaitsReview);
  // Closing a week moves its counts and ties into the year's and leaves its
  // money behind in WeekPL until the next week is stored; the closed week's
  // figures are the year's now, so the week shows none, as the next review
  // starts from none.
  const bool closed = !open && !data.games.empty();
  const auto count = [&](int k) { return closed ? 0 : season::WeekCount(w, k); };
  const auto figure = [&](float value) { return closed ? Json(0) : JsonNumber(value); };
  Json week{{"sunday", data.sunday},
            {"stored_week", data.stored_week >= 0 ? Json(data.stored_week) : Json()},
            // The program reads the vig by its stored character: "1" is 10 %.
            {"vig", settings[0] == '1' ? 10 : 0},
            {"mode", season::Val(settings.substr(3, 1)) == 1 ? "percent" : "dollars"},
            {"open", open},
            {"picks_won", count(1)},
            {"bets_won", count(2)},
            {"bets_decided", count(3)},
            {"picks_decided", count(4)},
            {"bet_ties", figure(w.WeekBetTies)},
            {"pick_ties", figure(w.WeekPickTies)},
            {"pl", figure(w.WeekPL)}};

  Json games = Json::array();
  for (std::size_t g = 0; g < data.games.size(); ++g) {
    const auto& game = data.games[g];
    const engine::PlayCode code(static_cast<int>(game.GamePlayCode));
    games.push_back(Json{{"number", g + 1},
                     {"visitor", name(game.GameVisitor)},
                     {"home", name(game.GameHome)},
                     {"home_line", JsonNumber(code.HomeLine(game.GameSpread))},
                     {"hfa", JsonNumber(game.GameHfa)},
                     {"play_code", code.value()},
                     {"play", engine::SideText(code.Play())},
                     {"bet", engine::SideText(code.Bet())},
                     {"stake", JsonNumber(game.GameStake)},
                     {"reviewed", !season::AwaitsReview(game)}});
  }

  const auto& y = data.year;
  // Closing a week adds its money to YearPL and leaves it in WeekPL until
  // the next week is stored: the open week's money counts once.
  const float year_pl = engine::YearMoney(w.YearPL, w.WeekPL, !open);
  Json year{{"bets", JsonNumber(y.YearBets)},         {"bets_won", JsonNumber(w.YearBetsWon)},
            {"bet_ties", JsonNumber(y.YearBetTies)},  {"picks", JsonNumber(y.YearPicks)},
            {"picks_won", JsonNumber(y.YearPicksWon)}, {"pick_ties", JsonNumber(y.YearPickTies)},
            {"closed_weeks_pl", JsonNumber(w.YearPL)}, {"pl", JsonNumber(year_pl)}};
  return Json{{"teams", teams}, {"week", week}, {"games", games}, {"year", year}};
}

std::string CsvCell(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos && text == text.substr(0, text.find_last_not_of(' ') + 1))
    return text;
  std::string quoted = "\"";
  for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

void WriteTeamsCsv(const SeasonData& data, std::ostream& out) {
  out << "team";
  for (const auto& column : kStatColumns) out << "," << column.name;
  out << "\n";
  for (int t = 1; t <= season::kTeams; ++t) {
    const auto& team = data.teams[static_cast<std::size_t>(t)];
    out << CsvCell(Text(team.TeamRecordName));
    for (const auto& column : kStatColumns) out << "," << ShortestText(team.stats.*column.value);
    out << "\n";
  }
}

}  // namespace

int Export(const std::vector<std::string>& args, const Io& io, const ToolHooks& hooks) {
  Options options{"Prints everything the season's FOOTBALL.DAT holds, as JSON or as a CSV table of the teams. "
               "Reads only; works while the program runs.",
               "export"};
  std::string dir = ".", format = "json";
  options.Add("--dir", dir, "season directory (default: the current one)");
  options.Add("--format", format, "json (everything) or csv (the teams, as import-stats reads them)")
      .OneOf({"json", "csv"});
  if (const int code = options.Parse(args, io); code >= 0) return code;

  return Guarded(io, [&] {
    SeasonDir season_dir(dir, hooks.directory);
    const SeasonData data = ReadSeason(season_dir);
    if (format == "csv")
      WriteTeamsCsv(data, io.out);
    else
      io.out << SeasonJson(data).dump(2) << "\n";
    return kDone;
  });
}

}  // namespace commands
