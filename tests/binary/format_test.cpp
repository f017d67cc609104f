// The tree is in the house format (.clang-format): a change that is not
// formatted fails here, naming its files, instead of in review.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/testing/command.h"

namespace {

// Another major version lays out the same rules differently, so the check
// is made only with the formatter the house format was written for.
constexpr char kFormatterVersion[] = "version 14.";

TEST(HouseFormat, EverySourceOfTheTreeIsFormatted) {
  const auto version = scenario::RunCommand("clang-format --version");
  if (version.exit_code != 0) GTEST_SKIP() << "clang-format is not installed (Debian's clang-format)";
  if (version.out.find(kFormatterVersion) == std::string::npos)
    GTEST_SKIP() << "the house format is clang-format 14's; this is " << version.out;
  const std::string root = scenario::ShellQuote(ZANTREL_SOURCE_DIR);
  const auto sources = scenario::RunCommand("git -C " + root + " ls-files -- '*.h' '*.cpp'");
  if (sources.exit_code != 0 || sources.out.empty()) GTEST_SKIP() << "the source tree is not a git checkout";

  std::istringstream names(sources.out);
  std::string name, unformatted;
  int checked = 0;
  // One formatter run for the whole list; only a failing tree is asked file
  // by file, to name what to run `make format` on.
  std::string list;
  while (std::getline(names, name)) {
    list += " " + scenario::ShellQuote(name);
    ++checked;
  }
  const auto all = scenario::RunCommand("cd " + root + " && clang-format --dry-run --Werror" + list);
  if (all.exit_code != 0) {
    std::istringstream again(sources.out);
    while (std::getline(again, name)) {
      const auto one =
          scenario::RunCommand("cd " + root + " && clang-format --dry-run --Werror " + scenario::ShellQuote(name));
      if (one.exit_code != 0) unformatted += "  " + name + "\n";
    }
  }
  EXPECT_GT(checked, 0);
  EXPECT_EQ(all.exit_code, 0) << "not in the house format (make format rewrites them):\n" << unformatted;
}

}  // namespace
