/*
 * Runs the compare command in-process through RunCommand and checks its exit code, error text and
 * output. JsonOf parses the command's JSON, and that document then serves as the reference: the
 * text output is searched for the same figures, and backtest's JSON is held against it for equal
 * seasons and settings. The remaining tests cover a run in which no game qualifies, refused
 * options, and the HTML page both written and unwritable. Figures are looked up by position in
 * several places, so the order of predictors and players in the JSON is part of what is tested.
 */
#include "commands/compare_command.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

#include "backtest/season_facts.h"
#include "commands/backtest_command.h"
#include "report/text.h"
#include "tests/testing/command_run.h"
#include "tests/testing/scenario.h"

namespace commands {
namespace {

using Json = nlohmann::json;

using testing::CommandRun;
using testing::HasKeys;
using testing::JsonOf;
using testing::RunCommand;

// Nine seasons keep the runs short: four train (enough for 500 decided
// plays), five test.
const std::vector<std::string> kShort = {"--seasons", "1986-1994", "--train", "1986-1989"};

// Checks shape and fixed counts rather than computed figures, so a change in the ratings leaves it
// passing while a renamed key, a reordered list or a different grid size fails it.
TEST(CompareCommand, JsonHoldsTheKeysOfEveryFigure) {
  const Json j = JsonOf(Compare, kShort);
  // Only the seasons and train range come from kShort. The test range is what remains of the
  // seasons, and the other values are the defaults.
  EXPECT_EQ(j["settings"], Json::parse(R"({"seasons": "1986-1994", "train": "1986-1989", "test": "1990-1994",
                                          "vig": 10, "threshold": 3, "hfa": 3, "previous_through": 5,
                                          "stats_from": 2})"));
  const std::vector<std::string> predictors{"closing_line", "points_yard", "sum_averages", "elo", "least_squares"};
  const std::vector<std::string> players{"program", "program_opposite", "methods_followed", "elo", "least_squares"};
  // ASSERT stops the test here on a wrong size, because the loop below indexes the array by the
  // expected names.
  ASSERT_EQ(j["accuracy"].size(), predictors.size());
  for (std::size_t i = 0; i < predictors.size(); ++i) {
    const Json& a = j["accuracy"][i];
    EXPECT_EQ(a["predictor"], predictors[i]);
    EXPECT_TRUE(HasKeys(a, {"games", "mae", "rmse", "bias", "train", "test", "by_decade"})) << predictors[i];
    EXPECT_TRUE(HasKeys(a["train"], {"games", "mae", "rmse", "bias"})) << predictors[i] + " train";
    // 1986-1994 spans two decades, so the entries must come in time order: 1986-1989 first, then
    // 1990-1994.
    EXPECT_EQ(a["by_decade"][0]["decade"], "1980s");
    EXPECT_EQ(a["by_decade"][1]["decade"], "1990s");
    EXPECT_EQ(a["games"], j["games"]);  // the same games for every predictor
    // Each compared game belongs to either the train or the test seasons, so the two counts must
    // add up to the whole.
    EXPECT_EQ(a["train"]["games"].get<int>() + a["test"]["games"].get<int>(), a["games"].get<int>());
  }
  ASSERT_EQ(j["ats"].size(), players.size());
  for (std::size_t i = 0; i < players.size(); ++i) {
    EXPECT_EQ(j["ats"][i]["predictor"], players[i]);
    EXPECT_TRUE(HasKeys(j["ats"][i], {"won", "lost", "tied", "rate", "pl", "band"})) << players[i];
    EXPECT_TRUE(HasKeys(j["ats"][i]["band"], {"low", "high"})) << players[i];
  }
  // Four edge bands for each of the five players make 20 entries. Indexes 1 and 3 are the second
  // and last band of the first four.
  ASSERT_EQ(j["by_edge"].size(), 4 * players.size());
  EXPECT_EQ(j["by_edge"][1]["edge"], "2.5-4");
  EXPECT_EQ(j["by_edge"][3]["edge"], "7.5+");
  ASSERT_EQ(j["calibration"].size(), predictors.size());
  for (const Json& c : j["calibration"]) {
    EXPECT_TRUE(HasKeys(c, {"predictor", "sigma", "brier", "log_loss", "bins"})) << "calibration";
    ASSERT_EQ(c["bins"].size(), 10u);
    EXPECT_TRUE(HasKeys(c["bins"][0], {"from", "to", "games", "predicted", "covered"})) << "bin";
  }
  EXPECT_TRUE(HasKeys(j["selection"], {"chosen", "train", "test", "candidates"})) << "selection";
  EXPECT_TRUE(HasKeys(j["selection"]["chosen"], {"hfa", "previous_through", "stats_from", "side"})) << "chosen";
  EXPECT_TRUE(HasKeys(j["selection"]["candidates"], {"count", "lowest", "median", "highest", "chosen_rank"}))
      << "candidates";
  // 756 is twice the 378 settings of the grid below: a candidate also has a side, which the grid
  // entries do not carry.
  EXPECT_EQ(j["selection"]["candidates"]["count"], 756);
  EXPECT_EQ(j["selection"]["train_grid"].size(), 378u);
  // One entry for each test season, 1990 to 1994.
  ASSERT_EQ(j["walk_forward"]["seasons"].size(), 5u);
  EXPECT_TRUE(HasKeys(j["walk_forward"]["seasons"][0], {"season", "chosen", "won", "lost", "tied"})) << "walk season";
  EXPECT_TRUE(HasKeys(j["walk_forward"]["total"], {"won", "lost", "tied", "rate", "pl"})) << "walk total";
}

// The program's plays and their opposite, as both commands print them for
// the same seasons and settings.
TEST(CompareCommand, ProgramsPlaysAreBacktestsForTheSameSeasonsAndSettings) {
  // The empty set compares the defaults of the two commands; the second set moves all three
  // settings off their defaults, which shows that both commands pass them on.
  for (const std::vector<std::string>& settings :
       {std::vector<std::string>{}, {"--hfa", "0", "--previous-through", "8", "--stats-from", "4"}}) {
    // Both commands parse the same words, so only options that both accept can go in here.
    std::vector<std::string> args{"--seasons", "1986-1994"};
    args.insert(args.end(), settings.begin(), settings.end());
    const Json backtest = JsonOf(Backtest, args);
    const Json compare = JsonOf(Compare, args);
    for (const char* k : {"won", "lost", "tied"}) {
      EXPECT_EQ(compare["ats"][0][k], backtest["total"]["plays"][k]) << k;
      EXPECT_EQ(compare["ats"][1][k], backtest["total"]["inverse"][k]) << k;
    }
    EXPECT_EQ(compare["ats"][0]["pl"], backtest["total"]["bets"]["pl"]);
    // Equal counts show that both commands leave out equally many games, not just that their
    // records agree.
    EXPECT_EQ(compare["games"], backtest["total"]["mean_absolute_error"]["games"]);
  }
}

// The expected strings are built from the JSON of a second run with the same arguments, so no
// figure is written down here that a change in the ratings would make stale.
TEST(CompareCommand, TextShowsTheFiguresOfTheJson) {
  const Json j = JsonOf(Compare, kShort);
  const CommandRun text = RunCommand(Compare, kShort);
  ASSERT_EQ(text.exit_code, 0) << text.err;
  const auto record = [](const Json& r) {
    return report::RecordText({r["won"].get<int>(), r["lost"].get<int>(), r["tied"].get<int>()});
  };
  char mae[32];
  // Index 3 is elo in the predictor order. Three decimals match the precision of errors in the
  // JSON.
  std::snprintf(mae, sizeof mae, "%.3f", j["accuracy"][3]["mae"].get<double>());
  const Json& chosen = j["selection"]["chosen"];
  for (const std::string& expected : std::vector<std::string>{
           "seasons 1986-1994", "train 1986-1989, test 1990-1994", std::string(mae),
           "the program's plays    " + record(j["ats"][0]), "their opposite         " + record(j["ats"][1]),
           "The program's play goes to the side both methods expect to fall short of the line",
           "HFA " + std::to_string(chosen["hfa"].get<int>()) + ", previous-through " +
               std::to_string(chosen["previous_through"].get<int>())})
    EXPECT_NE(text.out.find(expected), std::string::npos) << expected << "\nin:\n" << text.out;
  // Takes the last total line and searches only from there, since an equal record printed earlier
  // would otherwise satisfy the check.
  const std::size_t total = text.out.rfind("\n  total ");
  ASSERT_NE(total, std::string::npos);
  EXPECT_NE(text.out.find(record(j["walk_forward"]["total"]), total), std::string::npos);
  // The increment steps past each hit, so every line ending in a blank is reported and the loop
  // ends.
  for (std::size_t at = 0; (at = text.out.find(" \n", at)) != std::string::npos; ++at)
    ADD_FAILURE() << "a blank ends a line";
}

// Settings under which the method predicts nothing: no game is compared,
// and the figures over no game are none rather than 0.
TEST(CompareCommand, NoGameComparedGivesNoFigures) {
  const Json j = JsonOf(Compare, {"--seasons", "1986-1988", "--stats-from", "30", "--previous-through", "0"});
  EXPECT_EQ(j["games"], 0);
  // Shows that games were found and then skipped for lack of data, so the zero above does not come
  // from an empty season range.
  EXPECT_GT(j["skipped"]["no_data"].get<int>(), 0);
  for (const Json& a : j["accuracy"]) {
    EXPECT_TRUE(a["mae"].is_null()) << a["predictor"];
    EXPECT_TRUE(a["test"]["rmse"].is_null()) << a["predictor"];
  }
  for (const Json& a : j["ats"]) EXPECT_TRUE(a["rate"].is_null()) << a["predictor"];
  // With no decided plays there is nothing to choose from, so the choice is null and the candidate
  // count 0.
  EXPECT_TRUE(j["selection"]["chosen"].is_null());
  EXPECT_EQ(j["selection"]["candidates"]["count"], 0);
}

// Each message is matched as a part of the error text, so the short entries only require that the
// option at fault is named.
TEST(CompareCommand, BadOptionsAreRefusedWithTheirMessage) {
  struct Case {
    std::vector<std::string> args;
    const char* says;
    // clang-format off
  } cases[] = {
      {{"--seasons", "1985-1990"}, "zantrel: compare: --seasons: expected FIRST-LAST within 1986-"},
      {{"--seasons", "1990-1988"}, "--seasons"},
      {{"--seasons", "recent"}, "--seasons"},
      {{"--seasons", "1990-1994", "--train", "1986-1992"}, "zantrel: compare: --train: expected FIRST-LAST within "
                                                           "the compared seasons 1990-1994, got '1986-1992'"},
      {{"--train", "1993-1991"}, "--train"},
      {{"--threshold", "-1"}, "zantrel: --threshold: -1 is out of range: give 0 to 50\n"},
      {{"--vig", "101"}, "zantrel: --vig: 101 is out of range: give 0 to 100\n"},
      {{"--hfa", "2.5"}, "zantrel: --hfa: only whole points are taken, got 2.5\n"},
      {{"--stats-from", "0"}, "--stats-from"},
      {{"--format", "xml"}, "--format"},
      {{"--html", "page.txt"}, "must end in .html or .htm"},
  };
  // clang-format on
  for (const Case& c : cases) {
    const CommandRun run = RunCommand(Compare, c.args);
    EXPECT_EQ(run.exit_code, 2) << c.args[0];
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    // A refused run must leave standard output empty, so that a caller reading it never takes a
    // partial result for figures.
    EXPECT_TRUE(run.out.empty()) << c.args[0];
  }
}

TEST(CompareCommand, HtmlDrawsThePageOrFailsWithNothingPrinted) {
  scenario::TempDir dir;
  std::vector<std::string> args = kShort;
  args.insert(args.end(), {"--html", dir.path() + "/compare.html"});
  ASSERT_EQ(RunCommand(Compare, args).exit_code, 0);
  std::ifstream in(dir.path() + "/compare.html");
  std::stringstream html;
  html << in.rdbuf();
  // rfind with position 0 can match only at the start, so this tests that the page begins with the
  // doctype.
  EXPECT_EQ(html.str().rfind("<!DOCTYPE html>", 0), 0u);

  // The path was added last, so replacing the final argument changes only where the page goes. The
  // folder does not exist, which makes the write fail.
  args.back() = dir.path() + "/no/such/folder/page.html";
  const CommandRun bad = RunCommand(Compare, args);
  // An unwritable page gives 1, unlike the 2 of a bad option: the words were valid, but the work
  // could not be done.
  EXPECT_EQ(bad.exit_code, 1);
  EXPECT_EQ(bad.err.rfind("zantrel: compare: --html: cannot write ", 0), 0u) << bad.err;
  EXPECT_TRUE(bad.out.empty());
}

}  // namespace
}  // namespace commands
