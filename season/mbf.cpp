/*
 * Converts by moving bit fields, with no arithmetic on the value, so nothing is rounded and
 * exponent bytes 3 to 255 survive a round trip unchanged.
 */
#include "season/mbf.h"

#include <bit>

namespace season {

bool ToMbf(float value, std::uint8_t out[4]) {
  const auto bits = std::bit_cast<std::uint32_t>(value);
  const std::uint32_t sign = bits >> 31;
  const std::uint32_t exponent = (bits >> 23) & 0xFF;
  const std::uint32_t fraction = bits & 0x7FFFFF;
  // Tested before the first write, so a refusal leaves out as it was. The largest exponent let
  // through, 253, becomes 255 and just fits byte 3.
  if (exponent >= 254) return false;
  if (exponent == 0) {
    out[0] = out[1] = out[2] = out[3] = 0;
    return true;
  }
  out[0] = static_cast<std::uint8_t>(fraction & 0xFF);
  out[1] = static_cast<std::uint8_t>((fraction >> 8) & 0xFF);
  out[2] = static_cast<std::uint8_t>((sign << 7) | (fraction >> 16));
  out[3] = static_cast<std::uint8_t>(exponent + 2);
  return true;
}

float FromMbf(const std::uint8_t in[4]) {
  // Without this, the unsigned subtraction below would wrap for 0 and 1.
  if (in[3] <= 2) return 0.0f;
  const std::uint32_t sign = in[2] >> 7;
  const std::uint32_t exponent = in[3] - 2u;
  const std::uint32_t fraction = (std::uint32_t{in[2]} & 0x7F) << 16 | std::uint32_t{in[1]} << 8 | in[0];
  return std::bit_cast<float>(sign << 31 | exponent << 23 | fraction);
}

}  // namespace season
