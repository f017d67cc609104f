// Fuzz target: the terminal's bytes decoded into keys. The first byte
// chooses UTF-8 and the pause between bytes (0 to 127 ms, across the
// sequence timeout); the rest are the bytes. Whatever comes, each byte
// gives at most one key and an unknown report at most one more, a key is
// never a NUL character without a scan code, and once the timeout has
// passed nothing is left begun.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "terminal/private/terminal_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  terminal::TerminalDecoder decoder((data[0] & 0x80) != 0);
  const std::int64_t step_ms = data[0] & 0x7F;
  std::vector<terminal::TerminalInput> out;
  std::int64_t now = 0;
  for (std::size_t i = 1; i < size; ++i) {
    decoder.Feed(data[i], now, out);
    now += step_ms;
  }
  decoder.Expire(now + terminal::TerminalDecoder::kSequenceTimeoutMs, out);
  if (decoder.Deadline().has_value()) __builtin_trap();
  if (out.size() > size) __builtin_trap();
  for (const terminal::TerminalInput& in : out) {
    if (in.kind == terminal::TerminalInput::Kind::kKey && in.key.ch == 0 && in.key.scan == 0) __builtin_trap();
  }
  return 0;
}
