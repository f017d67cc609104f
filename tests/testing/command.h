// Runs a shell command the way a user would, for the tests of the program's
// command line, its installation and its package.
#pragma once

#include <string>

namespace scenario {

struct CommandResult {
  int exit_code = -1;  ///< -1 when the command did not end by itself
  std::string out;     ///< standard output
  std::string err;     ///< standard error
};

/// Runs `command` with /bin/sh, standard input from /dev/null (so never a
/// terminal), and returns its exit code and both outputs.
CommandResult RunCommand(const std::string& command);

/// `text` quoted for the shell.
std::string ShellQuote(const std::string& text);

}  // namespace scenario
