// How a play or a bet came out against the spread: won, lost, tied (a push:
// no action), or none when there was no play or no bet. The tools write it
// as "won", "lost", "tied" or "none".
#pragma once

#include <optional>
#include <string_view>

namespace engine {

enum class Outcome { kNone, kWon, kLost, kTied };

/// "won", "lost", "tied" or "none".
constexpr const char* OutcomeText(Outcome outcome) {
  return outcome == Outcome::kWon    ? "won"
         : outcome == Outcome::kLost ? "lost"
         : outcome == Outcome::kTied ? "tied"
                                     : "none";
}

/// The outcome a text names (exactly as OutcomeText writes it); nothing for any other text.
constexpr std::optional<Outcome> OutcomeOfText(std::string_view text) {
  for (Outcome o : {Outcome::kNone, Outcome::kWon, Outcome::kLost, Outcome::kTied})
    if (text == OutcomeText(o)) return o;
  return std::nullopt;
}

}  // namespace engine
