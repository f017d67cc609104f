/*
 * Drives the ring through its public calls and compares the raw bytes of the array beneath it. The
 * cases cover the full buffer, the byte layout and the wrap past the last slot.
 */
#include "pc/keyboard_buffer.h"

#include <gtest/gtest.h>

namespace pc {
namespace {

TEST(KeyboardBuffer, SixteenthKeyIsLost) {
  std::array<std::uint8_t, 256> bios{};
  KeyboardBuffer buffer(bios);
  for (int i = 0; i < 15; ++i) EXPECT_TRUE(buffer.Push(static_cast<std::uint8_t>('a' + i), 0)) << i;

  // Fifteen keys put the tail at 1Eh + 30 = 3Ch; the offset after it wraps to 1Eh, which is the
  // head, so this key is refused.
  EXPECT_FALSE(buffer.Push('z', 44));

  EXPECT_EQ(buffer.Count(), 15);
  for (int i = 0; i < 15; ++i) EXPECT_EQ(buffer.Pop(), 'a' + i) << i;
  EXPECT_FALSE(buffer.Pop().has_value());
  EXPECT_TRUE(buffer.Empty());
}

TEST(KeyboardBuffer, KeysLiveInTheBiosDataAreaCharacterThenScanCode) {
  std::array<std::uint8_t, 256> bios{};
  KeyboardBuffer buffer(bios);
  EXPECT_EQ(buffer.head(), 0x1E);
  EXPECT_EQ(buffer.tail(), 0x1E);

  buffer.Push(0, 59);
  buffer.Push('y', 21);

  EXPECT_EQ(bios[0x1E], 0);
  EXPECT_EQ(bios[0x1F], 59);
  EXPECT_EQ(bios[0x20], 'y');
  EXPECT_EQ(bios[0x21], 21);
  // Two keys of two bytes each move the tail from 1Eh to 22h.
  EXPECT_EQ(bios[0x1C] | bios[0x1D] << 8, 0x22);
  EXPECT_EQ(buffer.Pop(), 59 << 8);
}

TEST(KeyboardBuffer, OffsetsWrapFromThe16thSlotToTheFirst) {
  std::array<std::uint8_t, 256> bios{};
  KeyboardBuffer buffer(bios);
  // Given a head and tail near the end of the slots
  for (int i = 0; i < 14; ++i) buffer.Push('.', 0);
  for (int i = 0; i < 14; ++i) buffer.Pop();
  EXPECT_EQ(buffer.head(), 0x1E + 28);

  for (int i = 0; i < 5; ++i) EXPECT_TRUE(buffer.Push(static_cast<std::uint8_t>('1' + i), 0));

  EXPECT_EQ(buffer.tail(), 0x1E + 6);  // slots 0x3A, 0x3C, then 0x1E, 0x20, 0x22
  EXPECT_EQ(buffer.Count(), 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(buffer.Pop(), '1' + i);
  EXPECT_EQ(buffer.head(), buffer.tail());
  // Still 15 keys at most after the wrap.
  for (int i = 0; i < 15; ++i) EXPECT_TRUE(buffer.Push('k', 0));
  // The head stands at 24h and the tail at 22h, one slot behind it.
  EXPECT_FALSE(buffer.Push('k', 0));
}

}  // namespace
}  // namespace pc
