/*
 * Runs a shell command with its outputs sent to scratch files and reads them back.
 */
#include "tests/testing/command.h"

#include <sys/wait.h>

#include <cstdlib>

#include "tests/testing/scenario.h"

namespace scenario {

CommandResult RunCommand(const std::string& command) {
  TempDir scratch;
  // The parentheses make the redirections cover the whole command: for "a; b" they would otherwise
  // apply to b alone.
  const std::string line =
      "(" + command + ") </dev/null >" + ShellQuote(scratch.PathOf("out")) + " 2>" + ShellQuote(scratch.PathOf("err"));
  const int status = std::system(line.c_str());
  CommandResult result;
  if (status != -1 && WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
  result.out = scratch.ReadText("out");
  result.err = scratch.ReadText("err");
  return result;
}

std::string ShellQuote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\'') {
      // Nothing can be escaped inside single quotes, so the quote is closed, an escaped one added,
      // and a new one opened: it's becomes 'it'\''s'.
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

}  // namespace scenario
