/*
 * Keeps a ring of key words inside a caller's byte array, so code that edits the head and tail
 * offsets there directly sees the same queue. Push stores at the tail, Pop reads at the head, and
 * both wrap through Next.
 */
#include "pc/keyboard_buffer.h"

namespace pc {

KeyboardBuffer::KeyboardBuffer(std::array<std::uint8_t, 256>& bios_data) : data_(bios_data) {
  set_head(kStart);
  set_tail(kStart);
}

std::uint16_t KeyboardBuffer::Word(int offset) const {
  return static_cast<std::uint16_t>(data_[offset] | (data_[offset + 1] << 8));
}

void KeyboardBuffer::SetWord(int offset, std::uint16_t value) {
  data_[offset] = static_cast<std::uint8_t>(value & 0xFF);
  data_[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

int KeyboardBuffer::Count() const {
  int n = 0;
  // Offsets outside the slot area (a corrupted pointer) count nothing rather
  // than loop for ever.
  for (int at = head(); at != tail(); at = Next(at)) {
    // With head 1Eh and an odd tail the two never meet; the 16th step returns 0.
    if (at < kStart || at >= kEnd || ++n > 15) return 0;
  }
  return n;
}

bool KeyboardBuffer::Push(std::uint8_t ch, std::uint8_t scan) {
  int at = tail();
  if (at < kStart || at >= kEnd) return false;
  int next = Next(at);
  // One slot stays free, since a full ring would otherwise look empty.
  if (next == head()) return false;
  SetWord(at, static_cast<std::uint16_t>(ch | (scan << 8)));
  set_tail(static_cast<std::uint16_t>(next));
  return true;
}

std::optional<std::uint16_t> KeyboardBuffer::Pop() {
  if (Empty()) return std::nullopt;
  int at = head();
  if (at < kStart || at >= kEnd) {
    set_head(kStart);
    set_tail(kStart);
    return std::nullopt;
  }
  std::uint16_t word = Word(at);
  set_head(static_cast<std::uint16_t>(Next(at)));
  return word;
}

}  // namespace pc
