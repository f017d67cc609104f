#include "commands/export.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <ostream>

#include "commands/json_number.h"
#include "commands/season_dir.h"
#include "commands/stat_columns.h"
#include "engine/play_code.h"
#include "engine/season_records.h"
#include "engine/week_figures.h"
#include "engine/week_finding.h"
#include "pc/cp437.h"
#include "season/calendar.h"
#include "season/checks.h"
#include "season/records.h"
#include "season/season_model.h"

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
      pc::AppendUtf8(text, pc::Cp437CodePoint(c));
  }
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

struct SeasonData {
  engine::Season season;
  std::string sunday;  ///< the stored week's Sunday, "" when no week is stored
};

// The date record holds the Sunday the last run was set up for, which is
// the next week's once the user comes back to review; the stored week's own
// Sunday is the calendar's.
std::string StoredSunday(pc::DosFiles& dos, int stored_week) {
  if (stored_week < 1 || stored_week > season::kWeeks) return "";
  season::RecordFile schedule(dos, nullptr, season::kScheduleFile, season::kScheduleRecordLength);
  season::CheckScheduleFile(schedule);
  return engine::SundayDateText(season::ScheduleWeekRecord::From(schedule.Read(stored_week)).WeekSunday);
}

SeasonData ReadSeason(SeasonDir& dir) {
  const season::RecordFile file = dir.OpenSeasonFile();
  SeasonData data{engine::SeasonOfRecords([&](int r) { return file.Read(r); }), ""};
  data.sunday = StoredSunday(dir.dos(), data.season.week.week);
  // Each game the week holds names two of the league's teams.
  for (std::size_t g = 1; g <= data.season.week.Held().size(); ++g) {
    const int r = season::kWeekRecord + static_cast<int>(g);
    season::CheckGameTeams(season::GameRecord::From(file.Read(r)), r);
  }
  return data;
}

Json SeasonJson(const SeasonData& data) {
  const engine::Season& model = data.season;
  auto name = [&](int team) { return Text(model.league.Find(team)->name); };
  Json teams = Json::array();
  for (int t = 1; t <= season::kTeams; ++t) {
    const auto& stats = model.Totals(t);
    Json entry{{"number", t}, {"name", name(t)}};
    for (const auto& [key, value] : {std::pair{"RYF", stats.RYF},
                                     {"PYF", stats.PYF},
                                     {"RYA", stats.RYA},
                                     {"PYA", stats.PYA},
                                     {"PTF", stats.PTF},
                                     {"PTA", stats.PTA}}) {
      entry[key] = JsonNumber(value);
    }
    teams.push_back(entry);
  }

  const engine::StoredWeek& w = model.week;
  const auto held = w.Held();
  const bool open = std::any_of(held.begin(), held.end(), [](const engine::WeekGame& g) { return g.AwaitsReview(); });
  // Closing a week moves its counts and ties into the year's and leaves its
  // money behind in WeekPL until the next week is stored; the closed week's
  // figures are the year's now, so the week shows none, as the next review
  // starts from none.
  const bool closed = !open && !held.empty();
  const auto count = [&](int value) { return closed ? 0 : value; };
  const auto figure = [&](float value) { return closed ? Json(0) : JsonNumber(value); };
  Json week{{"sunday", data.sunday},
            {"stored_week", w.week},
            {"vig", w.VigPercent()},
            {"mode", w.stats_mode == 1 ? "percent" : "dollars"},
            {"open", open},
            {"picks_won", count(w.tally.PicksWon)},
            {"bets_won", count(w.tally.BetsWon)},
            {"bets_decided", count(w.tally.BetsDecided)},
            {"picks_decided", count(w.tally.PicksDecided)},
            {"bet_ties", figure(static_cast<float>(w.tally.WeekBetTies))},
            {"pick_ties", figure(static_cast<float>(w.tally.WeekPickTies))},
            {"pl", figure(w.pl)}};

  Json games = Json::array();
  for (std::size_t g = 0; g < held.size(); ++g) {
    const engine::WeekGame& game = held[g];
    games.push_back(Json{{"number", g + 1},
                         {"visitor", name(game.visitor)},
                         {"home", name(game.home)},
                         {"home_line", JsonNumber(game.HomeLine())},
                         {"hfa", JsonNumber(game.hfa)},
                         {"play_code", game.code},
                         {"play", engine::SideText(game.Code().Play())},
                         {"bet", engine::SideText(game.Code().Bet())},
                         {"stake", JsonNumber(game.stake)},
                         {"reviewed", !game.AwaitsReview()}});
  }

  const auto& y = model.year.year;
  // Closing a week adds its money to YearPL and leaves it in WeekPL until
  // the next week is stored: the open week's money counts once.
  const float year_pl = engine::YearMoney(model.year.YearPL, w.pl, !open);
  Json year{{"bets", JsonNumber(y.YearBets)},
            {"bets_won", JsonNumber(model.year.YearBetsWon)},
            {"bet_ties", JsonNumber(y.YearBetTies)},
            {"picks", JsonNumber(y.YearPicks)},
            {"picks_won", JsonNumber(y.YearPicksWon)},
            {"pick_ties", JsonNumber(y.YearPickTies)},
            {"closed_weeks_pl", JsonNumber(model.year.YearPL)},
            {"pl", JsonNumber(year_pl)}};
  return Json{{"teams", teams}, {"week", week}, {"games", games}, {"year", year}};
}

std::string CsvCell(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos && text == text.substr(0, text.find_last_not_of(' ') + 1))
    return text;
  std::string quoted = "\"";
  // A quote inside the cell is doubled, which ParseCsv reads back as one: a"b is written as
  // "a""b".
  for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

void WriteTeamsCsv(const SeasonData& data, std::ostream& out) {
  out << "team";
  for (const auto& column : kStatColumns) out << "," << column.name;
  out << "\n";
  for (int t = 1; t <= season::kTeams; ++t) {
    out << CsvCell(Text(data.season.league.Find(t)->name));
    for (const auto& column : kStatColumns) out << "," << ShortestText(data.season.Totals(t).*column.value);
    out << "\n";
  }
}

}  // namespace

int Export(const std::vector<std::string>& args, const Io& io, const ToolHooks& hooks) {
  Options options{
      "Prints everything the season's FOOTBALL.DAT holds, as JSON or as a CSV table of the teams. "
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
