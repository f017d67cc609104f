// What every command of zantrel shares on its command line: the version it
// reports, the exit codes, their options (commands/options.h), and one
// place where a season tool's failures become a message and an exit code.
//
// Exit codes: 0 done; 1 a damaged, missing or locked season, a failed write
// or an internal error; 2 bad options or a bad input file.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "commands/options.h"
#include "pc/error.h"
#include "pc/file_system.h"
#include "session/session.h"

namespace commands {

/// The program's version, from the build's project version.
inline constexpr const char* kVersion = ZANTREL_VERSION;

constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kBadInput = 2;

/// `code`, once what went to `out` has reached it; kFailed with a message
/// on `err` when it could not be written (a full disk, a pipe closed), so
/// that lost output is never reported as done.
int OutputWritten(std::ostream& out, std::ostream& err, int code);

/// A failure a command reports and ends with: its message goes to
/// standard error after "zantrel: ", and the command ends with `exit_code`.
struct Failure : pc::Error {
  Failure(int exit_code, const std::string& message) : Error(message, exit_code) {}
};

/// The text of a facts table in place of the one the program carries (a
/// damaged installation); empty for the program's own tables.
using FactsSource = std::function<std::optional<std::string>(std::string_view name)>;

/// What the command tests put into a command's run; the program itself
/// passes none.
struct ToolHooks {
  /// The season directory's faults and the DOS layer's view of it (a
  /// failing write).
  session::DirectoryHooks directory;
  FactsSource facts;
};

/// Where a command writes.
struct Io {
  std::ostream& out;
  std::ostream& err;
  /// How the user called the program (its first word), for the lines that
  /// say what to type next.
  std::string program = "zantrel";
};

/// Runs a command's body and turns what it throws into a message on `err`
/// and an exit code: Failure (its own), a damaged data file and a failed
/// write (1), anything else (1, an internal error).
int Guarded(const Io& io, const std::function<int()>& body);

/// A command's run function: its exit code for the words after its name.
using RunFunction = int (*)(const std::vector<std::string>& args, const Io& io, const ToolHooks& hooks);

}  // namespace commands
