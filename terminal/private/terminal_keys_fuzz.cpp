// Fuzz target: the terminal's reports as BIOS keys. Each 5 bytes are one
// report (a key-code flag and a 32-bit code); every report gives nothing,
// a key, the interrupt or a resize, and a key is never a NUL character
// without a scan code.
#include <cstddef>
#include <cstdint>

#include "terminal/private/terminal_keys.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  for (std::size_t i = 0; i + 5 <= size; i += 5) {
    const bool is_key_code = data[i] & 1;
    const std::uint32_t code = static_cast<std::uint32_t>(data[i + 1]) | static_cast<std::uint32_t>(data[i + 2]) << 8 |
                               static_cast<std::uint32_t>(data[i + 3]) << 16 |
                               static_cast<std::uint32_t>(data[i + 4]) << 24;
    const toolkit::TerminalInput in = toolkit::TranslateTerminalKey(is_key_code, code);
    if (in.kind == toolkit::TerminalInput::Kind::kKey && in.ch == 0 && in.scan == 0) __builtin_trap();
  }
  return 0;
}
