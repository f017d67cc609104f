// Fuzz target: any bytes as a key script. The parser accepts it or names
// the bad line; an error message never carries a control byte.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "headless/script_host.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<headless::ScriptLine> lines;
  std::string error;
  if (!headless::ParseScript(text, lines, error)) {
    if (error.rfind("script line ", 0) != 0) __builtin_trap();
    for (unsigned char c : error)
      if (c < 32 || c >= 127) __builtin_trap();
    return 0;
  }
  for (const auto& line : lines)
    if (line.seconds < 0 || line.seconds > 1000000) __builtin_trap();
  return 0;
}
