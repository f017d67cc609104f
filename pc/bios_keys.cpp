/*
 * Holds the named keys and turns a key's two bytes into text, trying the table first and falling
 * back to the bytes themselves.
 */
#include "pc/bios_keys.h"

#include <cstdio>

namespace pc {

// clang-format off
const std::array<NamedKey, 19> kNamedKeys = {{
    {"Enter", bios_key::kEnter}, {"Esc", bios_key::kEsc},     {"Tab", bios_key::kTab},
    {"Backspace", bios_key::kBackspace}, {"Space", bios_key::kSpace}, {"Left", bios_key::kLeft},
    {"Right", bios_key::kRight}, {"Up", bios_key::kUp},       {"Down", bios_key::kDown},
    {"F1", bios_key::F(1)},      {"F2", bios_key::F(2)},      {"F3", bios_key::F(3)},
    {"F4", bios_key::F(4)},      {"F5", bios_key::F(5)},      {"F6", bios_key::F(6)},
    {"F7", bios_key::F(7)},      {"F8", bios_key::F(8)},      {"F9", bios_key::F(9)},
    {"F10", bios_key::F(10)},
}};
// clang-format on

std::string KeyName(std::uint8_t ch, std::uint8_t scan) {
  for (const NamedKey& k : kNamedKeys) {
    // A nonzero character decides alone, so (13, 0) is still Enter; with character 0 the scan code
    // decides, and (0, 72) is Up.
    if (ch == 0 ? k.key.ch == 0 && k.key.scan == scan : k.key.ch == ch) return k.name;
  }
  if (ch == 0) return "0," + std::to_string(scan);
  // Space (32) was already found in the table.
  if (ch > 32 && ch < 127) return std::string(1, static_cast<char>(ch));
  char buf[8];
  std::snprintf(buf, sizeof buf, "0x%02X", ch);
  return buf;
}

}  // namespace pc
