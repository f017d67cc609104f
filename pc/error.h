// The one family of errors that reach the user: a damaged data file, a
// write that failed, a directory that cannot be listed, a broken
// installation, faulty facts tables, a command's refusal. Each carries the
// whole message the user reads (naming the file or input and the fault),
// read by Message(), and the exit code a command ends with. The frame
// catches the family once (the run ends with the message, exit 1); the
// season tools catch it once (the message after "zantrel: ", its exit
// code). The two deliberate unwinds, the quit request and the end of the
// program, are not errors and are no part of it.
#pragma once

#include <stdexcept>
#include <string>

namespace pc {

class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& message, int exit_code = 1) : std::runtime_error(message), exit_code_(exit_code) {}

  /// The whole message, naming what failed and why.
  std::string Message() const { return what(); }
  /// The exit code a command ends with: 1 unless the error says otherwise
  /// (2 for bad input).
  int ExitCode() const { return exit_code_; }

 private:
  int exit_code_;
};

}  // namespace pc
