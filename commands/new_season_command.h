// zantrel new-season DIR: a season directory, a fresh FOOTBALL.DAT and the
// bundled SCHEDULE.90 and 1989FOOT.DAT; a history an earlier season left
// there is set aside first.
#pragma once

#include <string>
#include <vector>

#include "commands/command_line.h"

namespace commands {

/// Runs `zantrel new-season` on the words after its name; returns the exit
/// code (0 made, 1 refused or failed, 2 not one directory).
int NewSeason(const std::vector<std::string>& args, const Io& io, const ToolHooks& hooks = {});

/// A word as the shell reads it back: quoted when it holds anything but
/// letters, digits and the usual punctuation of paths.
std::string ShellWord(const std::string& word);

}  // namespace commands
