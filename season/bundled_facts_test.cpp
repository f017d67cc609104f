/*
 * Checks that tables asked for by name match the source CSV files byte for byte, that unknown
 * names give nothing, and that the list of names is sorted and has a lines table for each season
 * from 1985 to 1994.
 */
#include "season/bundled_facts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string ReadSource(const std::string& name) {
  std::ifstream in(std::string(ZANTREL_SOURCE_DATA) + "/" + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(BundledFacts, EveryTableIsCarriedByteForByte) {
  const char* names[] = {"totals-1990.csv", "lines-1990.csv", "results-1990.csv",
                         "seasons/1985/results-1985.csv", "seasons/1994/totals-1994.csv",
                         "seasons/1986/stats-1985.csv"};
  for (const char* name : names) {
    // Where an installed copy exists, BundledFacts hands that out before the built-in one, so that
    // copy is the one compared.
    auto text = season::BundledFacts(name);
    // Must stop the test on a missing table, since the next line dereferences it.
    ASSERT_TRUE(text) << name;
    EXPECT_EQ(std::string(*text), ReadSource(name)) << name;
  }
}

TEST(BundledFacts, UnknownTableIsNone) {
  EXPECT_FALSE(season::BundledFacts("seasons/1984/results-1984.csv"));
  EXPECT_FALSE(season::BundledFacts(""));
}

TEST(BundledFacts, NamesAreSortedAndCoverTheTenSeasons) {
  auto names = season::BundledFactsNames();
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  for (int year = 1985; year <= 1994; ++year) {
    std::string lines = "seasons/" + std::to_string(year) + "/lines-" + std::to_string(year) + ".csv";
    EXPECT_NE(std::find(names.begin(), names.end(), lines), names.end()) << lines;
  }
}

}  // namespace
