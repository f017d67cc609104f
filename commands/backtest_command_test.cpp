#include "commands/backtest_command.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "backtest/season_facts.h"
#include "engine/record.h"
#include "report/text.h"
#include "tests/testing/command_run.h"
#include "tests/testing/scenario.h"

namespace commands {
namespace {

using Json = nlohmann::json;

using testing::CommandRun;
using testing::HasKeys;

CommandRun Backtest(const std::vector<std::string>& args) { return testing::RunCommand(commands::Backtest, args); }
Json JsonOf(std::vector<std::string> args) { return testing::JsonOf(commands::Backtest, std::move(args)); }

TEST(BacktestCommand, JsonHoldsTheKeysOfEveryFigure) {
  const Json j = JsonOf({});
  EXPECT_TRUE(HasKeys(j, {"settings", "plays", "inverse", "home", "favourite", "bets", "weeks", "games"}));
  EXPECT_EQ(j["settings"], Json::parse(R"({"season": 1990, "hfa": 3, "previous_through": 5, "stats_from": 2,
                                          "vig": 10, "stake": 100})"));
  for (const char* record : {"plays", "inverse", "home", "favourite"})
    EXPECT_TRUE(HasKeys(j[record], {"won", "lost", "tied"})) << record;
  EXPECT_TRUE(HasKeys(j["bets"], {"count", "pl", "roi"}));
  ASSERT_EQ(j["weeks"].size(), 21u);
  EXPECT_TRUE(HasKeys(j["weeks"][0], {"week", "plays", "pl"}));
  ASSERT_EQ(j["games"].size(), 235u);
  for (const Json& g : j["games"]) {
    EXPECT_TRUE(
        HasKeys(g, {"week", "visitor", "home", "home_line", "hfa", "play", "visitor_score", "home_score", "result"}));
    EXPECT_TRUE(g["play"] == "home" || g["play"] == "visitor" || g["play"] == "none");
    EXPECT_TRUE(g["result"] == "won" || g["result"] == "lost" || g["result"] == "tied" || g["result"] == "none");
    EXPECT_EQ(g["result"] == "none", g["play"] == "none");
  }
  // The championship game, at a neutral site, is the last.
  EXPECT_EQ(j["games"].back()["hfa"], 0);
  EXPECT_EQ(j["games"].back()["visitor"], "GIANTS");
  // The bets are the plays, one each.
  const Json& plays = j["plays"];
  EXPECT_EQ(j["bets"]["count"], plays["won"].get<int>() + plays["lost"].get<int>() + plays["tied"].get<int>());
}

// The options reach the replay: each changes what it should.
TEST(BacktestCommand, OptionsChangeTheReplay) {
  const Json plain = JsonOf({});
  // Stake and vig may change the money only, so the record of the plays has to stay the same as in
  // the plain run.
  const Json half = JsonOf({"--stake", "50", "--vig", "0"});
  EXPECT_EQ(half["settings"]["stake"], 50);
  EXPECT_EQ(half["plays"], plain["plays"]);
  const int won = plain["plays"]["won"], lost = plain["plays"]["lost"];
  // Without a vig a win and a loss weigh the same. With 12 won and 10 lost at a stake of 50 the
  // total is 50 * 2 = 100.
  EXPECT_DOUBLE_EQ(half["bets"]["pl"].get<double>(), 50.0 * (won - lost));
  // At the default vig of 10 a win brings the stake of 100 and a loss costs 110. With 12 won and
  // 10 lost that is 1200 - 1100 = 100, and ties add nothing.
  EXPECT_DOUBLE_EQ(plain["bets"]["pl"].get<double>(), 100.0 * won - 110.0 * lost);

  const Json no_hfa = JsonOf({"--hfa", "0"});
  for (const Json& g : no_hfa["games"]) EXPECT_EQ(g["hfa"], 0);
  const Json late = JsonOf({"--stats-from", "6", "--previous-through", "0"});
  // Without the previous season and before week 6 no team has yards.
  int skipped = 0;
  for (const Json& g : late["games"]) {
    EXPECT_EQ(g["previous_included"], false);
    if (g["week"] < 6) {
      EXPECT_EQ(g["skipped"], "no data");
    }
    // Counted over all weeks, not only those before week 6, since the season's total covers later
    // games without data as well.
    skipped += g["skipped"] == "no data" ? 1 : 0;
  }
  EXPECT_EQ(late["skipped"]["no_data"], skipped);
  // Keeps the equality above from passing on two zeros.
  EXPECT_GT(skipped, 50);
}

TEST(BacktestCommand, TheSeasonOfTheScreensEqualsItsOwnFolder) { EXPECT_EQ(JsonOf({"--season", "1990"}), JsonOf({})); }

// The seasons' run is the single runs side by side, and its total their
// sum: every season the facts hold, the league's 28 teams to 32.
TEST(BacktestCommand, SeveralSeasonsAreTheSingleRunsAndTheirTotal) {
  const Json several = JsonOf({"--seasons", "1985-2024", "--games"});
  ASSERT_EQ(several["seasons"].size(), 40u);
  Json sum = {{"won", 0}, {"lost", 0}, {"tied", 0}};
  double pl = 0;
  int no_line = 0, no_data = 0, bets = 0;
  for (int year = 1985; year <= 2024; ++year) {
    const Json& season = several["seasons"][static_cast<std::size_t>(year - 1985)];
    EXPECT_EQ(season, JsonOf({"--season", std::to_string(year)})) << year;
    for (const char* k : {"won", "lost", "tied"}) sum[k] = sum[k].get<int>() + season["plays"][k].get<int>();
    pl += season["bets"]["pl"].get<double>();
    bets += season["bets"]["count"].get<int>();
    no_line += season["skipped"]["no_line"].get<int>();
    no_data += season["skipped"]["no_data"].get<int>();
    EXPECT_EQ(season["teams"], year < 1995 ? 28 : year < 1999 ? 30 : year < 2002 ? 31 : 32) << year;
  }
  for (const char* k : {"won", "lost", "tied"}) EXPECT_EQ(several["total"]["plays"][k], sum[k]) << k;
  EXPECT_NEAR(several["total"]["bets"]["pl"].get<double>(), pl, 1e-6);
  EXPECT_EQ(several["total"]["bets"]["count"], bets);
  EXPECT_EQ(several["total"]["skipped"]["no_line"], no_line);
  EXPECT_EQ(several["total"]["skipped"]["no_data"], no_data);
  EXPECT_EQ(several["seasons"][2]["skipped"]["no_line"], 42);  // 1987: the strike's replacement games
  // Without --games the seasons leave their games out.
  EXPECT_FALSE(JsonOf({"--seasons", "1989-1990"})["seasons"][0].contains("games"));
  // One season always lists its games: there --games changes nothing.
  EXPECT_EQ(Backtest({"--season", "1989", "--games"}).out, Backtest({"--season", "1989"}).out);
}

TEST(BacktestCommand, ASeasonWithoutPreviousOneSaysSo) {
  // 1985 is the earliest season the command accepts (1984 is refused in the option cases below),
  // so it has no season before it. The note must appear in the JSON, in the text and in the table
  // of several seasons.
  const Json j = JsonOf({"--season", "1985"});
  EXPECT_EQ(j["previous_season"], false);
  ASSERT_EQ(j["notes"].size(), 1u);
  EXPECT_EQ(j["notes"][0], "no previous season in the facts of 1985: it is never included");
  for (const Json& g : j["games"]) EXPECT_EQ(g["previous_included"], false);
  const CommandRun text = Backtest({"--season", "1985"});
  EXPECT_NE(text.out.find("no previous season in the facts of 1985"), std::string::npos);
  const CommandRun rows = Backtest({"--seasons", "1985-1986"});
  EXPECT_NE(rows.out.find("no previous season in the facts"), std::string::npos);
}

// The text prints the JSON's figures: each record row, the money, the weeks.
TEST(BacktestCommand, TextPrintsTheFigures) {
  const Json j = JsonOf({});
  const CommandRun run = Backtest({});
  ASSERT_EQ(run.exit_code, 0);
  // Each rate cut to a tenth, as the screens show a record's rate.
  const auto row = [](const char* label, const Json& r) {
    const engine::Record record{r["won"].get<int>(), r["lost"].get<int>(), r["tied"].get<int>()};
    char text[96];
    std::snprintf(text, sizeof text, "  %-18s %4d %5d %5d  %7s\n", label, record.won, record.lost, record.tied,
                  engine::CutRateText(record)->c_str());
    return std::string(text);
  };
  EXPECT_NE(run.out.find(row("plays", j["plays"])), std::string::npos) << run.out;
  EXPECT_NE(run.out.find(row("opposite plays", j["inverse"])), std::string::npos);
  EXPECT_NE(run.out.find(row("always home", j["home"])), std::string::npos);
  EXPECT_NE(run.out.find(row("always favourite", j["favourite"])), std::string::npos);
  EXPECT_NE(run.out.find("  bets " + std::to_string(j["bets"]["count"].get<int>()) + ", P/L "), std::string::npos);
  EXPECT_NE(run.out.find("break-even at the vig"), std::string::npos);
  EXPECT_NE(run.out.find("(235 games)"), std::string::npos);
  // Under the weeks, one row per game: the championship game last.
  const auto games = run.out.find("  week  visitor");
  ASSERT_NE(games, std::string::npos);
  EXPECT_EQ(std::count(run.out.begin() + static_cast<std::ptrdiff_t>(games), run.out.end(), '\n'), 235 + 1);
  EXPECT_EQ(run.out.rfind("    21  GIANTS    BILLS"), run.out.rfind("\n", run.out.size() - 2) + 1);
}

// Forty seasons: a row a season, then a row a decade whose records add up
// to the total, and what was replayed and skipped and why.
TEST(BacktestCommand, FortySeasonsAreRowsDecadesAndAGamesLine) {
  const Json j = JsonOf({"--seasons", "1985-2024"});
  const std::string text = Backtest({"--seasons", "1985-2024"}).out;
  for (const char* year : {"\n  1985    ", "\n  2024    "}) EXPECT_NE(text.find(year), std::string::npos) << year;
  Json sum = {{"won", 0}, {"lost", 0}, {"tied", 0}};
  for (const char* decade : {"1985-89", "1990-99", "2000-09", "2010-19", "2020-24"}) {
    const auto at = text.find(std::string("\n  ") + decade + " ");
    ASSERT_NE(at, std::string::npos) << decade << "\n" << text;
    int won = 0, lost = 0, tied = 0;
    ASSERT_EQ(std::sscanf(text.c_str() + at + 11, "%d-%d-%d", &won, &lost, &tied), 3) << decade;
    sum["won"] = sum["won"].get<int>() + won;
    sum["lost"] = sum["lost"].get<int>() + lost;
    sum["tied"] = sum["tied"].get<int>() + tied;
  }
  for (const char* k : {"won", "lost", "tied"}) EXPECT_EQ(sum[k], j["total"]["plays"][k]) << k;
  // The total's record is the widest, and the columns make room for it.
  const Json& plays = j["total"]["plays"];
  const std::string total = std::to_string(plays["won"].get<int>()) + "-" + std::to_string(plays["lost"].get<int>()) +
                            "-" + std::to_string(plays["tied"].get<int>());
  EXPECT_NE(text.find("\n  total   " + total + " "), std::string::npos) << text;
  const int replayed = j["total"]["mean_absolute_error"]["games"];
  const int no_line = j["total"]["skipped"]["no_line"], no_data = j["total"]["skipped"]["no_data"];
  const std::string count = std::to_string(replayed);
  const std::string games = "\n  " + count.substr(0, count.size() - 3) + "," + count.substr(count.size() - 3) +
                            " games replayed, " + std::to_string(no_line + no_data) +
                            " skipped: " + std::to_string(no_line) + " without a line (1987 42); " +
                            std::to_string(no_data) + " without team data (1985 16, ";
  EXPECT_NE(text.find(games), std::string::npos) << text;
  // Ten seasons of one decade have no decade rows.
  EXPECT_EQ(Backtest({"--seasons", "2010-2019"}).out.find("2010-19"), std::string::npos);
}

// Each week's rate in the text is cut to a tenth as the screens cut it,
// in every season the program carries; cut and rounded differ in some.
TEST(BacktestCommand, EveryWeeksRateIsCutAsTheScreensShowIt) {
  const backtest::SeasonRange carried = backtest::CarriedSeasons();
  int rows = 0, rounded_otherwise = 0;
  for (int year = carried.first; year <= carried.last; ++year) {
    SCOPED_TRACE(year);
    const Json j = JsonOf({"--season", std::to_string(year)});
    const std::string text = Backtest({"--season", std::to_string(year)}).out;
    for (const Json& w : j["weeks"]) {
      const engine::Record r{w["plays"]["won"].get<int>(), w["plays"]["lost"].get<int>(),
                             w["plays"]["tied"].get<int>()};
      if (r.Decided() == 0) continue;
      char row[96];
      std::snprintf(row, sizeof row, "\n  %4d  %4d  %4d  %4d  %7s ", w["week"].get<int>(), r.won, r.lost, r.tied,
                    engine::CutRateText(r)->c_str());
      EXPECT_NE(text.find(row), std::string::npos) << row;
      ++rows;
      char rounded[16];
      std::snprintf(rounded, sizeof rounded, "%.1f %%", 100.0 * r.won / r.Decided());
      rounded_otherwise += *engine::CutRateText(r) != rounded;
    }
  }
  EXPECT_GT(rows, 500);
  EXPECT_GT(rounded_otherwise, 0);
}

// The records of the plays and their opposite have the play rule beside
// them, for one season and for several.
TEST(BacktestCommand, ThePlayRuleIsSaidBesideThePlaysRecords) {
  const std::string lines =
      std::string("  plays: ") + report::kPlayRule + "\n  opposite plays: " + report::kOppositeRule + "\n";
  const std::string one = Backtest({}).out;
  EXPECT_NE(one.find("  break-even at the vig                 52.4 %\n" + lines + "\n"), std::string::npos) << one;
  EXPECT_NE(one.find("\n  the plays by week, " + std::string(report::kPlayRule) + "\n  week   won"), std::string::npos);
  const std::string several = Backtest({"--seasons", "1988-1989"}).out;
  const std::size_t total = several.find("\n  total ");
  ASSERT_NE(total, std::string::npos);
  EXPECT_EQ(several.find("\n\n" + lines, total), several.find('\n', total + 1));
}

// Every money figure is signed, a zero too, as the program's own are.
TEST(BacktestCommand, MoneyIsSignedEvenAtZero) {
  // The last week's one game is no play.
  EXPECT_NE(Backtest({}).out.find("\n    21     0     0     0        -       +$0.00\n"), std::string::npos);
  // No statistics ever entered: no bets at all.
  const std::vector<std::string> none = {"--stats-from", "99", "--previous-through", "0"};
  EXPECT_NE(Backtest(none).out.find("  bets 0, P/L +$0.00, return 0.0 % of $0.00 staked\n"), std::string::npos);
  std::vector<std::string> rows = none;
  rows.insert(rows.end(), {"--seasons", "1990-1991"});
  const std::string table = Backtest(rows).out;
  EXPECT_NE(table.find("\n  total   0-0-0 "), std::string::npos) << table;
  EXPECT_EQ(table.find(" $0.00"), std::string::npos) << table;
}

// A week none of whose games had a line says so beside its figures.
TEST(BacktestCommand, WeeksWithoutALineSaySo) {
  const std::string text = Backtest({"--season", "1987"}).out;
  for (const char* week : {"3", "4", "5"})
    EXPECT_NE(text.find(std::string("\n     ") + week + "     0     0     0        -       +$0.00  no line\n"),
              std::string::npos)
        << text;
  EXPECT_NE(text.find("\n     6     4     6     1 "), std::string::npos);
  EXPECT_EQ(text.find("\n     6     4     6     1   40.0 %     -$260.00  "), std::string::npos);
}

TEST(BacktestCommand, BadOptionsAreRefusedWithTheirMessage) {
  struct Case {
    std::vector<std::string> args;
    const char* says;
    // clang-format off
  } cases[] = {
      // A range is said as the user gives it; a fraction where whole units
      // are taken says so.
      {{"--hfa", "11"}, "zantrel: --hfa: 11 is out of range: give 0 to 10\n"},
      {{"--hfa", "2.5"}, "zantrel: --hfa: only whole points are taken, got 2.5\n"},
      {{"--hfa", "x"}, "zantrel: --hfa: expected a whole number 0 to 10, got 'x'\n"},
      {{"--stake", "0"}, "zantrel: --stake: 0 is out of range: give 1 to 99999\n"},
      {{"--stake", "100000"}, "zantrel: --stake: 100000 is out of range: give 1 to 99999\n"},
      {{"--stake", "99999999999999999999"}, "zantrel: --stake: expected a whole number 1 to 99999"},
      {{"--vig", "-1"}, "zantrel: --vig: -1 is out of range: give 0 to 100\n"},
      {{"--vig", "101"}, "zantrel: --vig: 101 is out of range: give 0 to 100\n"},
      {{"--vig", "ten"}, "zantrel: --vig: expected a number 0 to 100, got 'ten'\n"},
      {{"--season", "1990.5"}, "zantrel: --season: only whole years are taken, got 1990.5\n"},
      {{"--format", "xml"}, "--format"},
      // A season outside the facts names the seasons they hold.
      {{"--season", "1984"}, "zantrel: --season: 1984 is out of range: give 1985 to 2024\n"},
      {{"--season", "2025"}, "zantrel: --season: 2025 is out of range: give 1985 to 2024\n"},
      {{"--seasons", "1984-1990"}, "zantrel: backtest: --seasons: expected FIRST-LAST within 1985-2024, got '1984-1990'"},
      {{"--seasons", "2020-2025"}, "within 1985-2024"},
      {{"--seasons", "1990-1985"}, "--seasons"},
      {{"--seasons", "all"}, "--seasons"},
      {{"--season", "1990", "--seasons", "1985-1986"}, "--season"},
      {{"--previous-through", "x"}, "--previous-through"},
      {{"--stats-from", "0"}, "--stats-from"},
      {{"--bogus"}, "--bogus"},
  };
  // clang-format on
  for (const Case& c : cases) {
    const CommandRun run = Backtest(c.args);
    EXPECT_EQ(run.exit_code, 2) << c.args[0];
    EXPECT_EQ(run.err.rfind("zantrel: ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty()) << c.args[0];
  }
}

TEST(BacktestCommand, HtmlDrawsThePageOrFailsWithNothingPrinted) {
  scenario::TempDir dir;
  const std::string page = dir.path() + "/report.html";
  const CommandRun one = Backtest({"--html", page, "--format", "json"});
  ASSERT_EQ(one.exit_code, 0) << one.err;
  const Json j = Json::parse(one.out);
  std::ifstream in(page);
  std::stringstream html;
  html << in.rdbuf();
  EXPECT_EQ(html.str().rfind("<!DOCTYPE html>", 0), 0u);
  EXPECT_NE(html.str().find(std::to_string(j["plays"]["won"].get<int>()) + "-" +
                            std::to_string(j["plays"]["lost"].get<int>())),
            std::string::npos);

  const std::string seasons = dir.path() + "/seasons.html";
  ASSERT_EQ(Backtest({"--seasons", "1985-1994", "--html", seasons}).exit_code, 0);
  EXPECT_TRUE(dir.Exists("seasons.html"));
  EXPECT_EQ(dir.ReadText("seasons.html").find("Every game"), std::string::npos);
  // With --games the page lists each season's games, as the text does.
  const CommandRun games = Backtest({"--seasons", "1987-1988", "--games", "--html", seasons});
  ASSERT_EQ(games.exit_code, 0) << games.err;
  const std::string games_page = dir.ReadText("seasons.html");
  for (const char* year : {"1987", "1988"}) {
    const std::string summary = std::string("<summary>Every game of ") + year + " (";
    EXPECT_NE(games_page.find(summary), std::string::npos) << year;
  }
  EXPECT_NE(games.out.find("\n  1988\n  week  visitor"), std::string::npos);

  const CommandRun bad = Backtest({"--html", dir.path() + "/no/such/folder/page.html"});
  EXPECT_EQ(bad.exit_code, 1);
  EXPECT_EQ(bad.err.rfind("zantrel: backtest: --html: cannot write ", 0), 0u) << bad.err;
  EXPECT_TRUE(bad.out.empty());

  // A name that is no page's is refused before anything is replayed.
  const CommandRun not_page = Backtest({"--html", dir.path() + "/FOOTBALL.DAT"});
  EXPECT_EQ(not_page.exit_code, 2);
  EXPECT_NE(not_page.err.find("must end in .html or .htm"), std::string::npos) << not_page.err;
  EXPECT_FALSE(dir.Exists("FOOTBALL.DAT"));
  // The same endings as the season's report.
  ASSERT_EQ(Backtest({"--html", dir.path() + "/short.HTM"}).exit_code, 0);
  EXPECT_TRUE(dir.Exists("short.HTM"));
}

}  // namespace
}  // namespace commands
