// The BIOS keys: the one table of the keys the PC's keyboard gives, by the
// (character, scan code) word the BIOS stores for each. The key scripts
// and the trace name keys from it, the terminal host translates into it,
// the program compares against it. Pure table, no I/O.
//
// An ordinary key has its character (the program does not read its scan
// code); an extended key has character 0 and the scan code that names it.
//
//   key                           (ch, scan)
//   Enter Esc Tab Backspace Space (13, 28) (27, 1) (9, 15) (8, 14) (32, 57)
//   F1 ... F10                    (0, 59) ... (0, 68)
//   F11, F12                      (0, 133), (0, 134)
//   Shift / Ctrl / Alt F1-F10     (0, 84-93) / (0, 94-103) / (0, 104-113)
//   Up Down Left Right            (0, 72) (0, 80) (0, 75) (0, 77)
//   Home End PgUp PgDn Ins Del    (0, 71) (0, 79) (0, 73) (0, 81) (0, 82) (0, 83)
//   Shift-Tab                     (0, 15)
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace pc {

/// A key as the BIOS stores it.
struct BiosKey {
  std::uint8_t ch = 0;
  std::uint8_t scan = 0;

  friend constexpr bool operator==(const BiosKey&, const BiosKey&) = default;
};

namespace bios_key {
constexpr BiosKey kEnter{13, 28}, kEsc{27, 1}, kTab{9, 15}, kBackspace{8, 14}, kSpace{32, 57};
constexpr BiosKey kUp{0, 72}, kDown{0, 80}, kLeft{0, 75}, kRight{0, 77};
constexpr BiosKey kHome{0, 71}, kEnd{0, 79}, kPageUp{0, 73}, kPageDown{0, 81}, kInsert{0, 82}, kDelete{0, 83};
constexpr BiosKey kShiftTab{0, 15};

/// Function key `n` (1-12).
constexpr BiosKey F(int n) { return {0, static_cast<std::uint8_t>(n <= 10 ? 58 + n : 122 + n)}; }
/// Function key `n` (1-10) with Shift, with Ctrl, with Alt.
constexpr BiosKey ShiftF(int n) { return {0, static_cast<std::uint8_t>(83 + n)}; }
constexpr BiosKey CtrlF(int n) { return {0, static_cast<std::uint8_t>(93 + n)}; }
constexpr BiosKey AltF(int n) { return {0, static_cast<std::uint8_t>(103 + n)}; }
}  // namespace bios_key

/// The scan codes of the extended keys the program reads.
namespace scan {
constexpr std::uint8_t kF1 = bios_key::F(1).scan, kF2 = bios_key::F(2).scan, kF3 = bios_key::F(3).scan,
                       kF4 = bios_key::F(4).scan, kF10 = bios_key::F(10).scan;
constexpr std::uint8_t kLeft = bios_key::kLeft.scan, kRight = bios_key::kRight.scan, kUp = bios_key::kUp.scan,
                       kDown = bios_key::kDown.scan;
}  // namespace scan

/// The characters of the ordinary keys the program reads by name.
namespace keys {
constexpr std::uint8_t kBackspace = bios_key::kBackspace.ch, kTab = bios_key::kTab.ch, kEnter = bios_key::kEnter.ch,
                       kEsc = bios_key::kEsc.ch;
}  // namespace keys

/// The keys that key scripts and the trace call by name.
struct NamedKey {
  const char* name;
  BiosKey key;
};
extern const std::array<NamedKey, 19> kNamedKeys;

/// The trace and script name of a key: its name in kNamedKeys (an ordinary
/// key by its character, an extended one by its scan code), else the
/// character, else 0xNN, or "0,SS" for an unnamed extended key.
std::string KeyName(std::uint8_t ch, std::uint8_t scan);

}  // namespace pc
