// The man page: clean under groff's warnings, and naming every option that
// the program's own --help lists.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "commands/command_table.h"
#include "tests/testing/command.h"
#include "tests/testing/scenario.h"

namespace {

using scenario::RunCommand;
using scenario::ShellQuote;

const std::string kManPage = std::string(ZANTREL_BUILD_DIR) + "/packaging/zantrel.1";

// The page's text as a reader sees it: roff's escaped hyphens plain.
std::string ManSource() {
  const auto bytes = scenario::ReadFileBytes(kManPage);
  std::string text(bytes.begin(), bytes.end());
  return std::regex_replace(text, std::regex(R"(\\-)"), "-");
}

TEST(ManPage, FormatsWithoutAWarning) {
  if (RunCommand("command -v groff").exit_code != 0) GTEST_SKIP() << "groff is not installed (Debian's groff-base)";
  const auto run = RunCommand("groff -man -Tutf8 -wall -z " + ShellQuote(kManPage));
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.err, "");
}

TEST(ManPage, NamesEveryOptionOfEveryCommand) {
  const std::string page = ManSource();
  // The program's --help and each command's; the options each lists must
  // be on the page, and every command that takes options lists some.
  std::vector<std::string> commands_and_program = {""};
  for (const commands::Command& c : commands::Commands()) commands_and_program.emplace_back(c.name);
  for (const std::string& command : commands_and_program) {
    const auto help = RunCommand(ShellQuote(ZANTREL_BINARY) + " " + command + " --help");
    ASSERT_EQ(help.exit_code, 0) << command;
    std::set<std::string> options;
    const std::regex option(R"(--[a-z][a-z-]*)");
    for (std::sregex_iterator it(help.out.begin(), help.out.end(), option), end; it != end; ++it) {
      options.insert(it->str());
    }
    const commands::Command* entry = nullptr;
    for (const commands::Command& c : commands::Commands()) {
      if (command == c.name) entry = &c;
    }
    if (entry == nullptr || std::string_view(entry->usage).ends_with("...")) {
      EXPECT_FALSE(options.empty()) << command;
    }
    for (const auto& name : options) {
      EXPECT_NE(page.find(name), std::string::npos) << "zantrel " << command << " " << name;
    }
    if (!command.empty()) {
      EXPECT_NE(page.find("zantrel " + command), std::string::npos) << command;
    }
  }
}

}  // namespace
