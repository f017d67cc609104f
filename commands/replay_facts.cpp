/*
 * Words the ways the seasons' facts can fail a command: FactsNotFound prints its message and
 * returns the exit code, while FactsFailure prints nothing and hands the caller a Failure.
 */
#include "commands/replay_facts.h"

#include <ostream>

#include "season/bundled_facts.h"

namespace commands {

int FactsNotFound(const std::string& command, const Io& io) {
  const std::string dir = season::SeasonsFactsDir();
  // An empty dir gives no place to name.
  io.err << "zantrel: " << command << ": the facts of the real seasons are not found"
         << (dir.empty() ? std::string() : " in " + dir + "/seasons") << "; reinstall zantrel\n";
  return kFailed;
}

Failure FactsFailure(const std::string& command, const backtest::FactsError& error) {
  if (!error.installed.empty()) return Failure{kFailed, command + ": " + error.Message() + "; reinstall zantrel"};
  return Failure{kFailed, command + ": the facts the program carries are faulty: " + error.Message()};
}

}  // namespace commands
