// A side of a game: the home team, the visiting team, or neither (no play,
// no bet). The tools write a side as "home", "visitor" or "none".
#pragma once

#include <optional>
#include <string_view>

namespace engine {

enum class Side { kNone, kHome, kVisitor };

/// The other team; neither stays neither.
constexpr Side Other(Side side) {
  return side == Side::kHome ? Side::kVisitor : side == Side::kVisitor ? Side::kHome : Side::kNone;
}

/// "home", "visitor" or "none".
constexpr const char* SideText(Side side) {
  return side == Side::kHome ? "home" : side == Side::kVisitor ? "visitor" : "none";
}

/// The side a text names (exactly as SideText writes it); nothing for any other text.
constexpr std::optional<Side> SideOfText(std::string_view text) {
  for (Side s : {Side::kNone, Side::kHome, Side::kVisitor})
    if (text == SideText(s)) return s;
  return std::nullopt;
}

}  // namespace engine
