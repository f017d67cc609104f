// The known name nearest a mistyped one, for "did you mean ...?".
#pragma once

#include <string>
#include <vector>

namespace commands {

/// The name of `names` that `word` is nearest to, when it is near enough
/// to be a slip of the keyboard: at most two letters added, dropped,
/// changed or swapped with their neighbour (one for a word of four letters
/// or fewer), or the start of one name alone (at least three letters).
/// Case is no difference and '_' is read as '-' ("EXPORT", "new_season"
/// name the command itself). Empty when none is that near or two are
/// equally near.
std::string NearestName(const std::string& typed, const std::vector<std::string>& names);

}  // namespace commands
