// Test support for the season tools: a command run in-process with its output kept (and
// its JSON read back), and the bundled tables read back as rows, for the commands' tests.
#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "commands/command_line.h"
#include "tests/testing/scenario.h"

namespace commands::testing {

struct CommandRun {
  int exit_code = -1;
  std::string out, err;
};

/// Runs `command` on `args` with the hooks of the test's own.
inline CommandRun RunCommand(RunFunction command, const std::vector<std::string>& args, const ToolHooks& hooks) {
  std::ostringstream out, err;
  const int code = command(args, Io{out, err}, hooks);
  return {code, out.str(), err.str()};
}

/// Runs `command` on `args`; `faults` (any set) put a ForwardingFileSystem
/// over the season directory; `facts` (when given) stands in for the facts
/// tables the program carries.
inline CommandRun RunCommand(RunFunction command, std::vector<std::string> args, scenario::Faults faults = {},
                             FactsSource facts = {}) {
  ToolHooks hooks;
  hooks.directory = scenario::DirectoryHooksOf(faults);
  hooks.facts = std::move(facts);
  return RunCommand(command, args, hooks);
}

/// What `command` prints for `args` and `--format json`, parsed; a run that
/// fails fails the test.
inline nlohmann::json JsonOf(RunFunction command, std::vector<std::string> args) {
  args.insert(args.end(), {"--format", "json"});
  const CommandRun run = RunCommand(command, args);
  EXPECT_EQ(run.exit_code, 0) << run.err;
  return nlohmann::json::parse(run.out);
}

/// Whether the JSON object `object` holds every key of `wanted`; a failure
/// names each key it lacks.
inline ::testing::AssertionResult HasKeys(const nlohmann::json& object, const std::vector<std::string>& wanted) {
  std::string missing;
  for (const std::string& key : wanted) {
    if (!object.contains(key)) missing += " " + key;
  }
  if (missing.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "no key" << missing;
}

/// The cells of every row of a table of data/ (the header left out).
inline std::vector<std::vector<std::string>> DataRows(const std::string& name) {
  std::ifstream in(std::string(ZANTREL_DATA_DIR) + "/" + name);
  std::vector<std::vector<std::string>> rows;
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line)) {
    std::vector<std::string> cells;
    std::istringstream fields(line);
    for (std::string cell; std::getline(fields, cell, ',');) cells.push_back(cell);
    if (!cells.empty()) rows.push_back(cells);
  }
  return rows;
}

}  // namespace commands::testing
