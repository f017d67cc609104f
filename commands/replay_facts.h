// What the tools that replay the real seasons (backtest, compare) say when
// the seasons' facts fail them: one voice for a broken installation and for
// a faulty table, whichever command met it.
#pragma once

#include <string>

#include "backtest/season_facts.h"
#include "commands/command_line.h"

namespace commands {

/// The real seasons' facts are not found (a broken installation, or a
/// program copied alone): says so on `err`, naming where they were looked
/// for, and gives kFailed.
int FactsNotFound(const std::string& command, const Io& io);

/// A facts fault as `command`'s failure: an installed copy at fault is to be
/// reinstalled; a fault in a table built into the program is its own.
Failure FactsFailure(const std::string& command, const backtest::FactsError& error);

}  // namespace commands
