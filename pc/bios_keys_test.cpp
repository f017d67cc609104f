/*
 * Checks that key names and key codes agree in both directions, for named keys, unnamed keys and
 * function keys.
 */
#include "pc/bios_keys.h"

#include <gtest/gtest.h>

namespace pc {
namespace {

TEST(BiosKeys, EveryNamedKeyIsCalledByItsNameAndNamesAreOne) {
  for (const NamedKey& named : kNamedKeys) {
    SCOPED_TRACE(named.name);
    EXPECT_EQ(KeyName(named.key.ch, named.key.scan), named.name);
    for (const NamedKey& other : kNamedKeys) {
      // Entries are told apart by address, so two entries holding the same key still fail.
      if (&other != &named) {
        EXPECT_NE(other.key, named.key);
      }
    }
  }
}

// Covers each fallback of KeyName: the character, the hex byte and the scan code after "0,".
TEST(BiosKeys, KeysWithoutANameAreCalledByTheirBytes) {
  struct Case {
    std::uint8_t ch, scan;
    const char* name;
  };
  // clang-format off
  const Case cases[] = {
      {'y', 21, "y"},  {'~', 0, "~"},  {1, 0, "0x01"},       {130, 0, "0x82"},
      {0, 71, "0,71"}, {0, 133, "0,133"}, {0, bios_key::ShiftF(1).scan, "0,84"},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(KeyName(c.ch, c.scan), c.name);
}

// F11 does not follow F10: 58 + 10 gives 68, but 122 + 11 gives 133.
TEST(BiosKeys, FunctionKeysHaveTheirScanCodes) {
  EXPECT_EQ(bios_key::F(1), (BiosKey{0, 59}));
  EXPECT_EQ(bios_key::F(10), (BiosKey{0, 68}));
  EXPECT_EQ(bios_key::F(11), (BiosKey{0, 133}));
  EXPECT_EQ(bios_key::F(12), (BiosKey{0, 134}));
  EXPECT_EQ(bios_key::ShiftF(10), (BiosKey{0, 93}));
  EXPECT_EQ(bios_key::CtrlF(1), (BiosKey{0, 94}));
  EXPECT_EQ(bios_key::AltF(10), (BiosKey{0, 113}));
}

}  // namespace
}  // namespace pc
