// The scrambler of the stored date: a self-inverse XOR with a rolling key.
// Pure, no PC: the season layer reads and writes the stored Sunday with it.
#pragma once

#include <cstdint>
#include <string>

namespace services {

/// The scrambler's fixed step: each pass over the key word adds it to every
/// key byte.
constexpr std::uint8_t kScrambleStep = 37;
/// Self-inverse XOR with a rolling key, in place. Nothing changes for an
/// empty key, a key longer than 109 bytes, or an empty text.
void ScrambleText(std::string& data, const std::string& key);

}  // namespace services
