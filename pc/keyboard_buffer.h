// The BIOS keyboard type-ahead buffer.
//
// It lives in the BIOS data area (segment 0040h) exactly as on a PC:
//   001Ah  head offset (word): the next key to read
//   001Ch  tail offset (word): where the next key goes
//   001Eh-003Dh  sixteen 2-byte slots, character code in the low byte and
//          scan code in the high byte
// The buffer is empty when head equals tail, so it holds at most 15 keys;
// offsets wrap from 003Eh back to 001Eh. The services that empty and stuff
// the buffer work on these offsets directly.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace pc {

class KeyboardBuffer {
 public:
  static constexpr int kHeadOffset = 0x1A;
  static constexpr int kTailOffset = 0x1C;
  static constexpr int kStart = 0x1E;
  static constexpr int kEnd = 0x3E;     ///< one past the last slot
  static constexpr int kCapacity = 15;  ///< keys it holds at most

  explicit KeyboardBuffer(std::array<std::uint8_t, 256>& bios_data);

  std::uint16_t head() const { return Word(kHeadOffset); }
  std::uint16_t tail() const { return Word(kTailOffset); }
  void set_head(std::uint16_t offset) { SetWord(kHeadOffset, offset); }
  void set_tail(std::uint16_t offset) { SetWord(kTailOffset, offset); }

  bool Empty() const { return head() == tail(); }
  /// The keys waiting, 0-15; 0 as well when head or tail points outside
  /// the slots.
  int Count() const;
  /// Adds a key at the tail; false (key lost) when 15 keys are waiting.
  bool Push(std::uint8_t ch, std::uint8_t scan);
  /// Takes the key at the head: low byte character, high byte scan code.
  std::optional<std::uint16_t> Pop();
  /// The slot word at an offset (001Eh-003Ch).
  std::uint16_t Word(int offset) const;
  void SetWord(int offset, std::uint16_t value);

 private:
  static int Next(int offset) { return offset + 2 >= kEnd ? kStart : offset + 2; }
  std::array<std::uint8_t, 256>& data_;
};

}  // namespace pc
