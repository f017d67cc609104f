/*
 * XORs a text in place with key bytes that advance before each use, independently of the data, so
 * a second call restores it.
 */
#include "services/scramble.h"

namespace services {

void ScrambleText(std::string& data, const std::string& key) {
  if (key.empty() || key.size() > 109 || data.empty()) return;
  // The steps change this copy, so the caller's key still fits the second call.
  std::string work = key;
  for (std::size_t i = 0; i < data.size(); ++i) {
    std::size_t j = i % work.size();
    work[j] = static_cast<char>(static_cast<std::uint8_t>(work[j]) + kScrambleStep);
    data[i] = static_cast<char>(data[i] ^ work[j]);
  }
}

}  // namespace services
