// Fuzz target: the terminal's keys as BIOS keys. Each 5 bytes are one key
// (a flag: a function key's number or a character's code point, and a
// 32-bit number); every key gives nothing, a key or the interrupt, never
// an unknown report, and a key is never a NUL character without a scan
// code.
#include <cstddef>
#include <cstdint>

#include "terminal/private/terminal_keys.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using Kind = terminal::TerminalInput::Kind;
  for (std::size_t i = 0; i + 5 <= size; i += 5) {
    const bool function = data[i] & 1;
    const std::uint32_t code = static_cast<std::uint32_t>(data[i + 1]) | static_cast<std::uint32_t>(data[i + 2]) << 8 |
                               static_cast<std::uint32_t>(data[i + 3]) << 16 |
                               static_cast<std::uint32_t>(data[i + 4]) << 24;
    const terminal::TerminalInput in =
        function ? terminal::KeyOfFunctionKey(static_cast<int>(code)) : terminal::KeyOfCharacter(code);
    if (in.kind == Kind::kUnknown) __builtin_trap();
    if (in.kind == Kind::kKey && in.key.ch == 0 && in.key.scan == 0) __builtin_trap();
  }
  return 0;
}
