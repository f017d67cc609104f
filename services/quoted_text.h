// Text from a user's file or script quoted in a message: whatever it holds,
// the message stays one line of plain characters on the terminal, and a
// long text is cut so that a cell of megabytes is never echoed whole.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace services {

/// The characters shown of a quoted text before it is cut.
inline constexpr std::size_t kQuotedShown = 40;

/// `text` between two `quote` characters: a control character (C0, DEL,
/// C1) as \n, \r, \t or \xNN, a byte that is not UTF-8 as \xNN, a
/// backslash as \\ and the quote itself as \" (or \'); valid UTF-8 kept.
/// After `shown` characters of `text` the rest is left out and "..." ends
/// the quoted part.
std::string QuotedText(std::string_view text, char quote = '"', std::size_t shown = kQuotedShown);

}  // namespace services
