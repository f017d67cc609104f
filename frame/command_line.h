// What every command of zantrel shares on its command line: the version it
// reports and the voice of the parser's messages.
#pragma once

#include <CLI/CLI.hpp>

#include <string>

namespace frame {

/// The program's version, from the build's project version.
inline constexpr const char* kVersion = ZANTREL_VERSION;

/// The parser speaks as the program does: "zantrel: " before what went
/// wrong, then where to find what the command takes. `command` is how the
/// user called it ("zantrel", "zantrel export").
inline void UseProgramVoice(CLI::App& app, const std::string& command) {
  app.failure_message([command](const CLI::App*, const CLI::Error& e) {
    return "zantrel: " + std::string(e.what()) + "\nzantrel: '" + command + " --help' lists what it takes\n";
  });
}

/// Parses the arguments. Returns -1 when the command is to go on, else the
/// exit code: 0 after --help or --version (printed on standard output), 2
/// after a bad option (the message on standard error).
inline int ParseCommandLine(CLI::App& app, int argc, const char* const* argv) {
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e) == 0 ? 0 : 2;
  }
  return -1;
}

}  // namespace frame
