// The commands the first argument can name: one table that dispatches
// them, gives the help's list and the unknown-command message, and that the
// tests of the help, the manual and the command line iterate.
//
// To add a command: a run function `int Name(const std::vector<std::string>&
// args, const Io& io, const ToolHooks& hooks)` in a file pair of its own here, and its line in
// kCommands (command_table.cpp); the manual (docs/zantrel.1.in) and the
// README then name it, which the tests check.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "commands/command_line.h"

namespace commands {

struct Command {
  const char* name;   ///< the first argument
  const char* usage;  ///< after "zantrel " in the help: "export ...", "new-season DIR"
  const char* what;   ///< the help's line
  RunFunction run;
};

/// Every command, in the order the help lists them.
std::span<const Command> Commands();

/// The commands' names, comma-separated, in the table's order.
std::string CommandNames();

/// The program's help footer: a line for each command.
std::string CommandsFooter();

/// When `word` (the first argument) names a command, runs it on `args` (the
/// words after it) and returns its exit code. When it could be a mistyped
/// command, says so on io.err (with the nearest name, if one is near) and
/// returns 2. Otherwise nullopt: the word belongs to the program itself.
/// `hooks` go to the command (tests only).
std::optional<int> RunCommand(const std::string& word, const std::vector<std::string>& args, const Io& io,
                              const ToolHooks& hooks = {});

}  // namespace commands
