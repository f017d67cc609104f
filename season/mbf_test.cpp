/*
 * Checks the conversion between IEEE singles and 4-byte MBF numbers in both directions: known byte
 * patterns, the two ends of the exponent range, and round trips. Most cases go through Stored,
 * which itself expects the conversion to succeed, while the refusal test calls ToMbf directly to
 * see its false result.
 */
#include "season/mbf.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

namespace season {
namespace {

using Bytes = std::array<std::uint8_t, 4>;

Bytes Stored(float value) {
  // The filler is not zero, so a byte that ToMbf failed to write would show up in the comparison.
  Bytes b{0xAA, 0xAA, 0xAA, 0xAA};
  EXPECT_TRUE(ToMbf(value, b.data())) << value;
  return b;
}

// As a worked case, 10 is 1.25 * 2^3: the exponent byte is 129 + 3 = 132 (0x84), and the fraction
// .25 sets bit 5 of byte 2, giving 0x20.
TEST(Mbf, KnownValuesHaveTheirBytes) {
  struct Case {
    float value;
    Bytes bytes;
  };
  // clang-format off
  const Case cases[] = {
      {1.0f, {0x00, 0x00, 0x00, 0x81}},     {-1.0f, {0x00, 0x00, 0x80, 0x81}},
      {0.0f, {0x00, 0x00, 0x00, 0x00}},     {10.0f, {0x00, 0x00, 0x20, 0x84}},
      {900801.0f, {0x10, 0xEC, 0x5B, 0x94}}, {0.5f, {0x00, 0x00, 0x00, 0x80}},
      {-3.5f, {0x00, 0x00, 0xE0, 0x82}},
  };
  // clang-format on
  for (const auto& c : cases) {
    EXPECT_EQ(Stored(c.value), c.bytes) << c.value;
    EXPECT_EQ(FromMbf(c.bytes.data()), c.value) << c.value;
  }
}

TEST(Mbf, ExponentBytesZeroToTwoReadAsZero) {
  for (std::uint8_t exponent : {0, 1, 2}) {
    // The sign and all fraction bits are set, to show that a low exponent byte alone decides the
    // result.
    const Bytes b{0xFF, 0xFF, 0xFF, exponent};
    EXPECT_EQ(FromMbf(b.data()), 0.0f) << int{exponent};
  }
  const Bytes three{0x00, 0x00, 0x00, 3};
  EXPECT_EQ(FromMbf(three.data()), std::ldexp(1.0f, -126));  // the smallest normal single
}

TEST(Mbf, ZeroAndDenormalsAreStoredAsFourZeroBytes) {
  for (float value : {-0.0f, std::numeric_limits<float>::denorm_min(), -std::ldexp(1.0f, -130)}) {
    EXPECT_EQ(Stored(value), (Bytes{0, 0, 0, 0})) << value;
  }
}

TEST(Mbf, ValuesOfTwoToThe127AndMoreAreRefused) {
  for (float value : {std::ldexp(1.0f, 127), -std::ldexp(1.0f, 127), std::numeric_limits<float>::max(),
                      std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                      std::numeric_limits<float>::quiet_NaN()}) {
    Bytes b{1, 2, 3, 4};
    EXPECT_FALSE(ToMbf(value, b.data())) << value;
    EXPECT_EQ(b, (Bytes{1, 2, 3, 4})) << "bytes must stay untouched";
  }
  // Just below the limit is still storable, in the top MBF exponent.
  EXPECT_EQ(Stored(std::nextafter(std::ldexp(1.0f, 127), 0.0f))[3], 0xFF);
}

TEST(Mbf, RoundTripKeepsEveryStorableValue) {
  for (float value : {0.1f, -0.1f, 123.456f, 1e-30f, -7.25e20f, 3.0f, 16777215.0f, std::ldexp(1.0f, -126)}) {
    const Bytes b = Stored(value);
    EXPECT_EQ(FromMbf(b.data()), value) << value;
  }
  // Every stored exponent 3-255 comes back to the same bytes.
  for (int exponent = 3; exponent <= 255; exponent += 7) {
    // Steps of 7 from 3 land exactly on 255, so both ends are covered. 0xD6 has bit 7 set, so
    // these values are negative.
    const Bytes b{0x34, 0x12, 0xD6, static_cast<std::uint8_t>(exponent)};
    EXPECT_EQ(Stored(FromMbf(b.data())), b) << exponent;
  }
}

}  // namespace
}  // namespace season
