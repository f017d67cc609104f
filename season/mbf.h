// Stored numbers: 4-byte singles in the Microsoft Binary Format.
//
//   byte 3      exponent; 0 means the value 0; value = 1.f * 2^(b3 - 129)
//   byte 2      bit 7 the sign (1 negative), bits 0-6 the high fraction bits
//   bytes 0-1   the low fraction bits, least significant first
//
// An IEEE-754 single keeps the same sign and 23 fraction bits; its exponent
// field is the MBF exponent minus 2. MBF exponents 1 and 2 have no IEEE
// counterpart and read as 0; IEEE exponent fields 254 and 255 (2^127 and
// more, infinity, not a number) have no MBF counterpart and cannot be
// stored.
#pragma once

#include <cstdint>

namespace season {

/// The MBF bytes of an IEEE single. Zero and values too small to be normal
/// give four zero bytes. False (bytes untouched) when the magnitude is
/// 2^127 or more, infinite or not a number.
bool ToMbf(float value, std::uint8_t out[4]);
/// The IEEE single of MBF bytes; exponent bytes 0, 1 and 2 read as 0.
float FromMbf(const std::uint8_t in[4]);

}  // namespace season
