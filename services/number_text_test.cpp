/*
 * Fixes the exact characters that NumberText and the two field functions give for a single. Tables
 * cover the plain and exponent forms; separate tests cover carries, values that are not finite,
 * and the added blank and plus sign.
 */
#include "services/number_text.h"

#include <gtest/gtest.h>

#include <cmath>

namespace services {
namespace {

// The literal is first rounded to the nearest single, and the text expected is that of the rounded
// value.
struct TextCase {
  float value;
  const char* text;
};

TEST(NumberText, WritesTheShortestFormOfSevenDigits) {
  const TextCase cases[] = {
      {3, " 3"},
      {-2.5f, "-2.5"},
      {0.5f, " .5"},
      {-0.5f, "-.5"},
      {0.1f, " .1"},  // the single nearest .1 is .100000001…
      {0, " 0"},
      {-0.0f, " 0"},
      {10, " 10"},
      {1990, " 1990"},
      {123456.7f, " 123456.7"},
      {1234567, " 1234567"},
      {-1234567, "-1234567"},
      {9999999, " 9999999"},
      {1.0f / 3, " .3333333"},
      {2.0f / 3, " .6666667"},
      {-3.5f, "-3.5"},
      {0.0001234f, " .0001234"},
      {1e-7f, " .0000001"},
      {0.1f + 0.2f, " .3"},
      {-0.25f, "-.25"},
      // Small values keep the plain form, seven significant digits after
      // the zeros that follow the point.
      {1.0f / 30, " .03333334"},
      {1.5e-7f, " .00000015"},
      {1e-8f, " .00000001"},
      {-2.5e-9f, "-.0000000025"},
      {0.01234567f, " .01234567"},
      {0.0001234567f, " .0001234567"},
      {0.09999999f, " .09999999"},  // the single .099999994
  };
  for (const auto& c : cases) EXPECT_EQ(NumberText(c.value), c.text) << c.value;
}

// 9999999 still fits seven places; 1e7 has exponent 7, which reaches the digit limit and switches
// form.
TEST(NumberText, TakesAnExponentOnlyAtTenMillionOrMore) {
  const TextCase cases[] = {
      {1e7f, " 1E+07"},
      {12345678, " 1.234568E+07"},
      {-12345678, "-1.234568E+07"},
      {1.5e20f, " 1.5E+20"},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberText(c.value), c.text) << c.value;
}

TEST(NumberText, RoundingToSevenDigitsCarriesIntoTheNextPlace) {
  // The single 1.9999999 is 1.99999988079…: seven nines, then 8.
  EXPECT_EQ(NumberText(1.9999999f), " 2");
  // Digits are rounded from the absolute value, so both signs carry alike: 2.000000e+00 loses its
  // zeros and leaves "2".
  EXPECT_EQ(NumberText(-1.9999999f), "-2");
}

// These texts keep the sign place in front, as ordinary numbers do.
TEST(NumberText, NeverFailsOnValuesThatAreNoNumbers) {
  EXPECT_EQ(NumberText(INFINITY), " Inf");
  EXPECT_EQ(NumberText(-INFINITY), "-Inf");
  EXPECT_EQ(NumberText(NAN), " NaN");
}

TEST(NumberText, FieldsAddTheTrailingBlankAndThePlusSign) {
  EXPECT_EQ(NumberField(3), " 3 ");
  EXPECT_EQ(NumberField(-2.5f), "-2.5 ");
  EXPECT_EQ(NumberField(0.5f), " .5 ");
  // The plus goes before the blank NumberText already gives, hence "+ 3 ".
  EXPECT_EQ(SignedField(3), "+ 3 ");
  EXPECT_EQ(SignedField(3.5f), "+ 3.5 ");
  EXPECT_EQ(SignedField(0), " 0 ");
  EXPECT_EQ(SignedField(-0.0f), " 0 ");
  EXPECT_EQ(SignedField(-7), "-7 ");
}

}  // namespace
}  // namespace services
