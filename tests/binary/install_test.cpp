// The program installed into a prefix: what goes where, and that the
// installed program finds its bundled files from its own prefix whatever
// the current directory.
#include <elf.h>
#include <fnmatch.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "season/bundled_data.h"
#include "season/bundled_facts.h"
#include "season/records.h"
#include "tests/testing/command.h"
#include "tests/testing/scenario.h"
#include "tests/testing/season_fixture.h"

namespace {

using scenario::RunCommand;
using scenario::ShellQuote;

// Each test gets a new fixture object and so its own temporary prefix with a full install in it.
// That is why the tests below may overwrite, delete or replace installed files without one test
// changing what the next one sees.
class InstallTest : public ::testing::Test {
 protected:
  // Runs the build tree's own install step through CMake. The assertion is fatal, so after a
  // failed install googletest skips the test body instead of reporting missing files.
  void SetUp() override {
    const auto run = RunCommand(std::string(ZANTREL_CMAKE) + " --install " + ShellQuote(ZANTREL_BUILD_DIR) +
                                " --prefix " + ShellQuote(prefix.path()));
    ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  }
  // An unquoted path, for reading and writing files directly; it has to go through ShellQuote
  // before it becomes part of a command.
  std::string Installed(const std::string& path) const { return prefix.PathOf(path); }
  // Already quoted for the shell, so it can be joined straight into a command line but not used as
  // a file name.
  std::string Program() const { return ShellQuote(Installed("bin/zantrel")); }

  scenario::TempDir prefix;
};

TEST_F(InstallTest, PutsTheProgramItsBundledFilesAndTheManPageUnderThePrefix) {
  EXPECT_EQ(scenario::ReadFileBytes(Installed("share/zantrel/SCHEDULE.90")), season::BundledSchedule());
  EXPECT_EQ(scenario::ReadFileBytes(Installed("share/zantrel/1989FOOT.DAT")), season::BundledPreviousSeason());
  for (const auto name : season::BundledFactsNames()) {
    const auto bytes = scenario::ReadFileBytes(Installed("share/zantrel/" + std::string(name)));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), *season::BuiltInFacts(name)) << name;
  }
  const auto man = RunCommand("gzip -dc " + ShellQuote(Installed("share/man/man1/zantrel.1.gz")));
  // rfind with position 0 can only match at the very start, so this is a prefix test; on failure
  // just the first 80 characters of the page are printed.
  EXPECT_EQ(man.out.rfind(".TH ZANTREL 1 ", 0), 0u) << man.out.substr(0, 80);
  EXPECT_TRUE(scenario::ReadFileBytes(Installed("share/doc/zantrel/copyright")).size() > 0);
  EXPECT_EQ(RunCommand(Program() + " --version").out, std::string("zantrel ") + ZANTREL_VERSION + "\n");
}

// The names of an ELF file's sections (empty when it is no 64-bit ELF file).
std::set<std::string> SectionNames(const std::string& path) {
  const scenario::Bytes bytes = scenario::ReadFileBytes(path);
  std::set<std::string> names;
  Elf64_Ehdr header;
  // The size is tested first, so the magic bytes and the class byte are read only from a buffer
  // that holds a whole header.
  if (bytes.size() < sizeof header || std::memcmp(bytes.data(), ELFMAG, SELFMAG) != 0 || bytes[EI_CLASS] != ELFCLASS64)
    return names;
  // The header is copied out rather than read through a cast pointer, as the byte buffer promises
  // no alignment for it.
  std::memcpy(&header, bytes.data(), sizeof header);
  // Header i lies at e_shoff + i * e_shentsize: with a table at 1000 and entries of 64 bytes,
  // header 3 is at 1192. One that would run past the end of the file comes back all zero.
  const auto section = [&](std::size_t i) {
    Elf64_Shdr s{};
    const std::size_t at = header.e_shoff + i * header.e_shentsize;
    if (at + sizeof s <= bytes.size()) std::memcpy(&s, bytes.data() + at, sizeof s);
    return s;
  };
  // The section names sit in a string table that is itself a section; e_shstrndx is its index.
  const Elf64_Shdr strings = section(header.e_shstrndx);
  for (std::size_t i = 0; i < header.e_shnum; ++i) {
    // sh_name is an offset into that table, not into the file, so the table's own file offset is
    // added.
    const std::size_t at = strings.sh_offset + section(i).sh_name;
    if (at < bytes.size()) names.insert(reinterpret_cast<const char*>(bytes.data() + at));
  }
  return names;
}

TEST_F(InstallTest, InstallsTheProgramStrippedAndTheBuildTreeKeepsItsDebugInformation) {
  const auto installed = SectionNames(Installed("bin/zantrel"));
  // Fatal on purpose: a file that could not be read as ELF gives an empty set, and the two absence
  // checks below would then pass without proving anything.
  ASSERT_TRUE(installed.count(".text")) << "no ELF sections read";
  EXPECT_FALSE(installed.count(".debug_info"));
  EXPECT_FALSE(installed.count(".symtab"));
  // The unstripped binary shows that the install step does the stripping, and that SectionNames
  // would have found the section had it been there.
  EXPECT_TRUE(SectionNames(ZANTREL_BINARY).count(".debug_info")) << ZANTREL_BINARY;
}

// The copyright file's stanzas: the patterns of each Files field (as the
// package installs them under its prefix) and its licence's short name.
struct CopyrightStanza {
  std::vector<std::string> files;
  // The first word of the stanza's License line; empty until that line is read.
  std::string license;
};

std::vector<CopyrightStanza> ReadCopyright(const std::string& text) {
  std::vector<CopyrightStanza> stanzas;
  std::istringstream lines(text);
  std::string field;
  for (std::string line; std::getline(lines, line);) {
    // A blank line ends the field, so a continued line after it is not taken for more of the
    // previous one.
    if (line.empty()) {
      field.clear();
      continue;
    }
    const bool continued = line[0] == ' ';
    if (!continued) field = line.substr(0, line.find(':'));
    std::istringstream words(continued ? line : line.substr(line.find(':') + 1));
    if (!continued && field == "Files") stanzas.push_back({});
    // Fields ahead of the first Files line belong to the file's header and have no stanza to go
    // into.
    if (stanzas.empty()) continue;
    if (field == "Files") {
      for (std::string word; words >> word;) stanzas.back().files.push_back(word);
    } else if (field == "License" && !continued && stanzas.back().license.empty()) {
      words >> stanzas.back().license;
    }
  }
  return stanzas;
}

TEST_F(InstallTest, TheCopyrightFileNamesEveryDataFilesSourceAndTheChangelogIsDebians) {
  const auto bytes = scenario::ReadFileBytes(Installed("share/doc/zantrel/copyright"));
  const std::string copyright(bytes.begin(), bytes.end());
  const auto stanzas = ReadCopyright(copyright);
  ASSERT_GE(stanzas.size(), 3u) << copyright;
  // The checks below take the first stanza to be the catch-all, so that is settled here before
  // anything relies on it.
  ASSERT_EQ(stanzas.front().files, std::vector<std::string>{"*"});
  EXPECT_EQ(stanzas.front().license, "MIT");
  // Every file installed under share/zantrel/ but the project's own READMEs
  // matches a stanza of its source (the last that matches holds), never the
  // project's catch-all.
  int checked = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(Installed("share/zantrel"))) {
    if (!entry.is_regular_file()) continue;
    // The patterns are written relative to the prefix, such as share/zantrel/..., so the path is
    // cut down to the same form.
    const std::string path = std::filesystem::relative(entry.path(), prefix.path()).string();
    const CopyrightStanza* holds = nullptr;
    for (const auto& stanza : stanzas) {
      for (const auto& pattern : stanza.files) {
        // There is no break, since a later match must replace an earlier one. With flags 0 a *
        // also matches slashes, so one pattern can cover a whole directory tree.
        if (fnmatch(pattern.c_str(), path.c_str(), 0) == 0) holds = &stanza;
      }
    }
    ASSERT_NE(holds, nullptr) << path;
    ++checked;
    if (path.ends_with("README.md")) {
      EXPECT_EQ(holds->license, "MIT") << path;
    } else {
      // Compares the stanza's address, not its licence: a data file may well be under MIT too, as
      // long as a stanza of its own says so.
      EXPECT_NE(holds, &stanzas.front()) << path << " has no source in the copyright file";
    }
    // The totals of the seasons the game logs cover are sums of them.
    const bool summed = path.find("/totals-") != std::string::npos || path.find("/stats-") != std::string::npos;
    // True outside seasons/ and for seasons of the 1900s. So seasons/1987/totals-1987.csv must be
    // MPL-2.0, while seasons/2005/totals-2005.csv is not held to it, nor is lines-1987.csv, which
    // is no sum.
    const bool logged = path.find("seasons/") == std::string::npos || path.find("seasons/19") != std::string::npos;
    if (summed && logged) {
      EXPECT_EQ(holds->license, "MPL-2.0") << path;
    }
  }
  // Guards against a loop that passes because it found few files or none.
  EXPECT_GT(checked, 40);
  // The game logs' notice is kept as their licence asks.
  EXPECT_NE(copyright.find(" This Source Code Form is subject to the terms of the Mozilla Public\n"
                           " License, v. 2.0. If a copy of the MPL was not distributed with this\n"
                           " file, You can obtain one at https://mozilla.org/MPL/2.0/."),
            std::string::npos);
  EXPECT_NE(copyright.find("casact/raw_package"), std::string::npos);
  EXPECT_NE(copyright.find("jvandalsem/NFLWeatherAnalysis"), std::string::npos);

  // The changelog is one dpkg reads, of this version.
  const std::string changelog = Installed("share/doc/zantrel/changelog.gz");
  const auto text = RunCommand("gzip -dc " + ShellQuote(changelog));
  ASSERT_EQ(text.exit_code, 0) << text.err;
  // The closing parenthesis is part of the prefix, so a longer version that merely begins with
  // this one does not match.
  EXPECT_EQ(text.out.rfind(std::string("zantrel (") + ZANTREL_VERSION + ") ", 0), 0u) << text.out;
  // Without the dpkg tool only the prefix check above is made. With it, the unpacked text goes to
  // a scratch file that the tool can be pointed at.
  if (RunCommand("command -v dpkg-parsechangelog").exit_code == 0) {
    scenario::TempDir scratch;
    scratch.WriteText("changelog", text.out);
    const auto parsed = RunCommand("dpkg-parsechangelog -l " + ShellQuote(scratch.PathOf("changelog")) + " -S Version");
    EXPECT_EQ(parsed.out, std::string(ZANTREL_VERSION) + "\n") << parsed.err;
    const auto maintainer =
        RunCommand("dpkg-parsechangelog -l " + ShellQuote(scratch.PathOf("changelog")) + " -S Maintainer");
    EXPECT_EQ(maintainer.out.rfind("The Zantrel project <", 0), 0u) << maintainer.out << maintainer.err;
  }
}

TEST_F(InstallTest, NewSeasonFromAnyDirectoryCopiesTheInstalledFilesAndAScriptRunsThere) {
  // Given an installed previous-season file that differs from the copy
  // built in (one team's rushing yards changed)...
  auto previous = season::BundledPreviousSeason();
  // Flipping one bit changes the byte whatever its value and leaves the length alone, so the
  // program still accepts the file but its bytes differ from the built-in copy.
  previous[8] ^= 0x01;
  scenario::WriteFileBytes(Installed("share/zantrel/1989FOOT.DAT"), previous);
  scenario::TempDir home;
  const std::string season_dir = home.PathOf("season");

  // ...new-season run from elsewhere copies the installed files.
  const auto made = RunCommand("cd / && " + Program() + " new-season " + ShellQuote(season_dir));
  ASSERT_EQ(made.exit_code, 0) << made.err;
  // Equal to the altered bytes, which only the installed file holds; a fallback to the built-in
  // copy would fail here.
  EXPECT_EQ(scenario::ReadFileBytes(season_dir + "/1989FOOT.DAT"), previous);
  EXPECT_EQ(scenario::ReadFileBytes(season_dir + "/SCHEDULE.90"), season::BundledSchedule());
  EXPECT_EQ(scenario::ReadFileBytes(season_dir + "/FOOTBALL.DAT").size(),
            static_cast<std::size_t>(season::kSeasonRecords * season::kSeasonRecordLength));

  // A short script: past the title to the date screen, then F10 and Enter.
  home.WriteText("look.keys", "wait 16\nscreen\nkeys F10 Enter\n");
  // The date and time are fixed so that the run does not depend on the machine's clock.
  const auto run = RunCommand("cd " + ShellQuote(season_dir) + " && " + Program() + " --script " +
                              ShellQuote(home.PathOf("look.keys")) + " --date 1990-09-04 --time 10:00:00 --silent");
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_NE(run.out.find("Thank You For Using Zantrel"), std::string::npos) << run.out;
  EXPECT_EQ(run.err, "");
}

TEST_F(InstallTest, TheSeasonToolsReadTheInstalledFactsTables) {
  // Given installed 1990 totals whose week-7 row of the 49ERS differs from
  // the copy built in...
  const std::string totals = Installed("share/zantrel/totals-1990.csv");
  const auto bytes = scenario::ReadFileBytes(totals);
  std::string text(bytes.begin(), bytes.end());
  // The leading newline ties the match to the start of a line, so a row of week 17 is not taken
  // for week 7.
  const auto row = text.find("\n7,49ERS,");
  ASSERT_NE(row, std::string::npos);
  // The search starts one past row, because row itself is the newline before the line and would be
  // found again.
  const auto row_end = text.find('\n', row + 1);
  // Replaces what lies between the two newlines and keeps both: with row 100 and row_end 140, the
  // 39 characters from 101 on.
  text.replace(row + 1, row_end - row - 1, "7,49ERS,6,1234,2345,999,1999,111,99");
  scenario::WriteFileBytes(totals, scenario::Bytes(text.begin(), text.end()));
  scenario::TempDir season_dir;
  scenario::MakeSeason(season_dir.path());

  // ...import-stats --bundled 7 of the installed program takes them.
  const auto run = RunCommand(Program() + " import-stats --bundled 7 --dir " + ShellQuote(season_dir.path()));
  ASSERT_EQ(run.exit_code, 0) << run.err;
  scenario::SeasonFile file(season_dir.path());
  // The name check confirms that record 1 is the 49ERS, padded with blanks to eight characters, so
  // the figures below are read from the team whose row was changed.
  const auto team = file.Team(1);
  EXPECT_EQ(team.TeamRecordName, "49ERS   ");
  EXPECT_EQ(team.stats.RYF, 1234);
  EXPECT_EQ(team.stats.PYF, 2345);
  EXPECT_EQ(team.stats.RYA, 999);
  EXPECT_EQ(team.stats.PTA, 99);
}

TEST_F(InstallTest, AnInstalledFileOfTheWrongLengthIsRefusedAndNothingIsWritten) {
  auto schedule = season::BundledSchedule();
  // Eight bytes short: 1960 becomes 1952, the two figures the message must give.
  schedule.resize(schedule.size() - 8);
  scenario::WriteFileBytes(Installed("share/zantrel/SCHEDULE.90"), schedule);
  scenario::TempDir season_dir;

  const auto made = RunCommand(Program() + " new-season " + ShellQuote(season_dir.path()));

  EXPECT_EQ(made.exit_code, 1);
  EXPECT_NE(made.err.find("share/zantrel/SCHEDULE.90 holds 1952 bytes, not 1960"), std::string::npos) << made.err;
  // The directory existed before the command, so the check is on its contents: the length has to
  // be refused before the first file is written.
  EXPECT_TRUE(season_dir.List().empty());
}

// The seasons' facts are read from the prefix, not built in: the installed
// program replays every season from there, and without them says so.
TEST_F(InstallTest, TheSeasonsAreReadFromThePrefix) {
  // Compares with the source data directory, not with a built-in copy, since these tables are not
  // in the program.
  for (const int year : season::SeasonsInFacts()) {
    const std::string y = std::to_string(year);
    for (const char* table : {"teams", "weeks", "schedule", "results", "lines", "totals"}) {
      const std::string name = "seasons/" + y + "/" + table + "-" + y + ".csv";
      EXPECT_EQ(scenario::ReadFileBytes(Installed("share/zantrel/" + name)),
                scenario::ReadFileBytes(std::string(ZANTREL_DATA_DIR) + "/" + name))
          << name;
    }
  }
  const auto replayed = RunCommand("cd / && " + Program() + " backtest --seasons 2023-2024 --format json");
  EXPECT_EQ(replayed.exit_code, 0) << replayed.err;
  EXPECT_NE(replayed.out.find("\"teams\": 32"), std::string::npos);

  // One table gone: the message names the file where it was looked for.
  const std::string gone = Installed("share/zantrel/seasons/2000/lines-2000.csv");
  std::filesystem::remove(gone);
  // Three ways to reach the season 2000: by itself, inside a range, and through compare with no
  // season named.
  for (const std::string command : {"backtest --season 2000", "backtest --seasons 1999-2001", "compare"}) {
    // The message starts with the command's name alone. For "compare" find returns npos and substr
    // then takes the whole string.
    const std::string word = command.substr(0, command.find(' '));
    const auto torn = RunCommand(Program() + " " + command);
    EXPECT_EQ(torn.exit_code, 1) << command;
    // The whole of the error output is compared, so a second message or a warning would fail too.
    EXPECT_EQ(torn.err, "zantrel: " + word + ": " + gone + " is missing; reinstall zantrel\n") << command;
  }

  // With the whole directory gone the message changes: it names the directory looked in, not a
  // single table.
  std::filesystem::remove_all(Installed("share/zantrel/seasons"));
  const auto missing = RunCommand(Program() + " backtest --season 2024");
  EXPECT_EQ(missing.exit_code, 1);
  EXPECT_EQ(missing.err, "zantrel: backtest: the facts of the real seasons are not found in " +
                             Installed("share/zantrel") + "/seasons; reinstall zantrel\n");
  // The screens' season is built in and needs nothing installed.
  EXPECT_EQ(RunCommand(Program() + " backtest").exit_code, 0);
}

// Something other than a readable file in place of an installed one is a
// broken installation: exit 1, its path and what to do, nothing made, and
// never a hang on a FIFO.
TEST_F(InstallTest, ABrokenInstalledFileIsNamedByItsPathWithWhatToDo) {
  enum class Kind { kDirectory, kFifo, kEmpty, kGarbage };
  const struct {
    const char* file;
    Kind kind;
    const char* command;
    // The text that must follow the file's full path directly in the error output.
    const char* says;
  } cases[] = {
      {"SCHEDULE.90", Kind::kDirectory, "new-season SEASON", " is a directory, not a file; reinstall zantrel"},
      {"1989FOOT.DAT", Kind::kFifo, "new-season SEASON", " is not an ordinary file; reinstall zantrel"},
      {"totals-1990.csv", Kind::kDirectory, "backtest", " is a directory, not a file; reinstall zantrel"},
      {"totals-1990.csv", Kind::kFifo, "backtest", " is not an ordinary file; reinstall zantrel"},
      {"totals-1990.csv", Kind::kEmpty, "backtest", " is empty; reinstall zantrel"},
      {"totals-1990.csv", Kind::kGarbage, "backtest", ": the header has no column \"week\"; reinstall zantrel"},
      {"seasons/1987/lines-1987.csv", Kind::kGarbage, "backtest --season 1987",
       ": the header has no column \"week\"; reinstall zantrel"},
  };
  for (const auto& c : cases) {
    const std::string path = Installed(std::string("share/zantrel/") + c.file);
    const auto kept = scenario::ReadFileBytes(path);
    // The name must be free first: neither mkfifo nor create_directory can put its kind in place
    // of an existing file.
    std::filesystem::remove(path);
    if (c.kind == Kind::kDirectory) std::filesystem::create_directory(path);
    if (c.kind == Kind::kFifo) {
      ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
    }
    if (c.kind == Kind::kEmpty) scenario::WriteFileBytes(path, {});
    if (c.kind == Kind::kGarbage) scenario::WriteFileBytes(path, {'n', 'o', '\n'});
    scenario::TempDir home;
    std::string command = c.command;
    // SEASON in a case stands for a path in this round's temporary directory; the 6 is its length.
    // The backtest commands do not contain it and stay as they are.
    if (const auto at = command.find("SEASON"); at != std::string::npos)
      command.replace(at, 6, ShellQuote(home.PathOf("season")));

    // Opening a FIFO to read blocks while nobody writes to it. Should the program do that, timeout
    // ends it after 20 seconds with its own status, 124, and the check for 1 fails instead of the
    // test hanging.
    const auto run = RunCommand("timeout 20 " + Program() + " " + command);

    EXPECT_EQ(run.exit_code, 1) << c.file << " " << command << "\n" << run.err;
    EXPECT_NE(run.err.find(path + c.says), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "") << c.file;
    EXPECT_FALSE(std::filesystem::exists(home.PathOf("season"))) << c.file;
    // Removed before it is written back, as writing to a FIFO without a reader would block and a
    // directory cannot be written as a file. Later cases break the same totals-1990.csv again and
    // need it whole.
    std::filesystem::remove(path);
    scenario::WriteFileBytes(path, kept);
  }
}

}  // namespace
