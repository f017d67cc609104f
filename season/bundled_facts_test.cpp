/*
 * Checks the facts lookup against the source tree's own data folder, for tables built in and
 * tables read from disk. It expects a build tree with no installed data folder, since an installed
 * one would take precedence.
 */
#include "season/bundled_facts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Opened in binary so that line ends are compared unchanged.
std::string ReadSource(const std::string& name) {
  std::ifstream in(std::string(ZANTREL_SOURCE_DATA) + "/" + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The first three names are top-level tables and the other four lie under seasons/, so both ways
// of finding a table are covered.
TEST(BundledFacts, EveryTableIsCarriedByteForByte) {
  const char* names[] = {"totals-1990.csv",
                         "lines-1990.csv",
                         "results-1990.csv",
                         "seasons/1985/results-1985.csv",
                         "seasons/1994/totals-1994.csv",
                         "seasons/1986/stats-1985.csv",
                         "seasons/2024/teams-2024.csv"};
  for (const char* name : names) {
    auto text = season::BundledFacts(name);
    ASSERT_TRUE(text) << name;
    EXPECT_EQ(std::string(*text), ReadSource(name)) << name;
  }
}

TEST(BundledFacts, UnknownTableIsNone) {
  // This path passes the seasons/ check in BundledFacts and gives nothing only because no such
  // file is found.
  EXPECT_FALSE(season::BundledFacts("seasons/1984/results-1984.csv"));
  EXPECT_FALSE(season::BundledFacts(""));
}

// The screens' season is built in; the seasons under seasons/ are not, and
// in the build tree they are read from the source tree.
TEST(BundledFacts, TheScreensSeasonIsBuiltInAndTheSeasonsAreReadFromTheSourceTree) {
  auto names = season::BundledFactsNames();
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  EXPECT_NE(std::find(names.begin(), names.end(), "lines-1990.csv"), names.end());
  for (const auto name : names) EXPECT_EQ(name.find('/'), std::string_view::npos) << name;
  EXPECT_FALSE(season::BuiltInFacts("seasons/1990/lines-1990.csv"));

  EXPECT_EQ(season::SeasonsFactsDir(), ZANTREL_SOURCE_DATA);
  const std::vector<int> years = season::SeasonsInFacts();
  // Stops the test here, as front() and back() need a filled list.
  ASSERT_FALSE(years.empty());
  EXPECT_EQ(years.front(), 1985);
  EXPECT_EQ(years.back(), 2024);
  // 1985 to 2024 inclusive is 40 years, so no season between may be absent.
  EXPECT_EQ(years.size(), 40u);
  EXPECT_FALSE(season::InstalledFactsPath("seasons/2024/lines-2024.csv"));  // the source tree's copy
}

}  // namespace
