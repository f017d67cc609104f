// The Makefile's package lists: what `make run` installs (RUN_PACKAGES) is
// what building the program uses, no more and no less. The files the
// program's build used are read from the build tree (the compiler's
// dependency files of every object the program links, the libraries on its
// link line, the compiler, CMake and make), and dpkg says which package
// holds each.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/testing/command.h"

namespace {

namespace fs = std::filesystem;
using scenario::RunCommand;
using scenario::ShellQuote;

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

std::string ReadText(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A make variable's words ("NAME = a b c", continued lines included).
std::vector<std::string> MakeVariable(const std::string& makefile, const std::string& name) {
  std::istringstream in(makefile);
  std::string value;
  bool inside = false;
  for (std::string line; std::getline(in, line);) {
    if (!inside) {
      if (line.rfind(name + " =", 0) != 0 && line.rfind(name + " :=", 0) != 0) continue;
      line = line.substr(line.find('=') + 1);
      inside = true;
    }
    const bool continued = !line.empty() && line.back() == '\\';
    value += " " + (continued ? line.substr(0, line.size() - 1) : line);
    if (!continued) break;
  }
  return Words(value);
}

// A value of the build's CMakeCache.txt.
std::string CacheValue(const std::string& cache, const std::string& name) {
  std::istringstream in(cache);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(name + ":", 0) == 0) return line.substr(line.find('=') + 1);
  }
  return "";
}

// The path and every name it passes through on the way to the file
// (/usr/bin/c++ -> /etc/alternatives/c++ -> /usr/bin/g++ -> g++-12), each
// also as /lib/... for /usr/lib/... and the other way round, where dpkg may
// know a file under either.
std::set<std::string> Names(const fs::path& start) {
  std::set<std::string> names;
  fs::path path = start.lexically_normal();
  for (int hops = 0; hops < 16; ++hops) {
    names.insert(path.string());
    std::error_code ec;
    if (!fs::is_symlink(path, ec)) break;
    const fs::path target = fs::read_symlink(path, ec);
    if (ec) break;
    path = (target.is_absolute() ? target : path.parent_path() / target).lexically_normal();
  }
  std::error_code ec;
  const fs::path real = fs::canonical(start, ec);
  if (!ec) names.insert(real.string());
  std::set<std::string> all = names;
  for (const auto& name : names) {
    if (name.rfind("/usr/lib/", 0) == 0) all.insert(name.substr(4));
    if (name.rfind("/lib/", 0) == 0) all.insert("/usr" + name);
  }
  return all;
}

// What the program's build used: for each file, the names it goes by.
struct BuildInputs {
  std::vector<std::set<std::string>> files;
  int depfiles = 0;
};

BuildInputs ProgramBuildInputs(const fs::path& build, const std::string& cache) {
  BuildInputs inputs;
  std::set<std::string> seen;
  const auto add = [&](const fs::path& file) {
    if (!file.is_absolute() || !seen.insert(file.lexically_normal().string()).second) return;
    const std::string text = file.lexically_normal().string();
    // The sources and what the build made are the project's own.
    if (text.rfind(build.string(), 0) == 0 || text.rfind(fs::path(ZANTREL_SOURCE_DIR).string(), 0) == 0) return;
    inputs.files.push_back(Names(file));
  };
  const fs::path program_dir = fs::path(ZANTREL_BINARY).parent_path();
  const fs::path target_dir = program_dir / "CMakeFiles" / "zantrel.dir";
  const std::vector<std::string> link = Words(ReadText(target_dir / "link.txt"));
  std::vector<fs::path> object_dirs = {target_dir};
  for (const auto& word : link) {
    if (word.size() > 2 && word.substr(word.size() - 2) == ".a" && word.rfind("-", 0) != 0) {
      // ../commands/libcommands.a: the objects are in ../commands/CMakeFiles/commands.dir.
      const fs::path archive = word[0] == '/' ? fs::path(word) : program_dir / word;
      const std::string name = archive.stem().string().substr(3);
      object_dirs.push_back(archive.parent_path() / "CMakeFiles" / (name + ".dir"));
    } else if (word.find(".so") != std::string::npos && word[0] == '/') {
      add(word);
    } else if (word.rfind("-l", 0) == 0) {
      const auto found = RunCommand(ShellQuote(CacheValue(cache, "CMAKE_CXX_COMPILER")) + " -print-file-name=lib" +
                                    word.substr(2) + ".so");
      if (!Words(found.out).empty()) add(Words(found.out)[0]);
    }
  }
  for (const auto& dir : object_dirs) {
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(dir, ec); it != fs::recursive_directory_iterator(); ++it) {
      if (it->path().extension() != ".d") continue;
      ++inputs.depfiles;
      std::string text = ReadText(it->path());
      for (std::size_t at = 0; (at = text.find("\\\n", at)) != std::string::npos;) text.replace(at, 2, " ");
      const auto colon = text.find(": ");
      if (colon == std::string::npos) continue;
      for (const auto& word : Words(text.substr(colon + 2))) add(word);
    }
  }
  for (const char* tool : {"CMAKE_CXX_COMPILER", "CMAKE_COMMAND", "CMAKE_MAKE_PROGRAM"}) add(CacheValue(cache, tool));
  return inputs;
}

std::string Bare(std::string package) {
  if (const auto colon = package.find(':'); colon != std::string::npos) package.erase(colon);
  return package;
}

// The installed packages that `packages` bring along: their Depends and
// Pre-Depends, through virtual packages, over and over.
std::set<std::string> DependencyClosure(const std::vector<std::string>& packages) {
  const auto listed =
      RunCommand("dpkg-query -W -f='${db:Status-Status}\\t${Package}\\t${Depends}, ${Pre-Depends}\\t${Provides}\\n'");
  std::map<std::string, std::vector<std::string>> depends;
  std::map<std::string, std::set<std::string>> providers;
  std::istringstream in(listed.out);
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> fields;
    std::istringstream parts(line);
    for (std::string field; std::getline(parts, field, '\t');) fields.push_back(field);
    if (fields.size() < 3 || fields[0] != "installed") continue;
    const std::string name = fields[1];
    providers[name].insert(name);
    std::string relations = fields[2];
    for (char& c : relations)
      if (c == '|') c = ',';
    std::istringstream each(relations);
    for (std::string relation; std::getline(each, relation, ',');) {
      const auto words = Words(relation);
      if (!words.empty()) depends[name].push_back(Bare(words[0]));
    }
    if (fields.size() > 3) {
      std::istringstream provided(fields[3]);
      for (std::string item; std::getline(provided, item, ',');) {
        const auto words = Words(item);
        if (!words.empty()) providers[Bare(words[0])].insert(name);
      }
    }
  }
  std::set<std::string> closure;
  std::vector<std::string> next(packages.begin(), packages.end());
  while (!next.empty()) {
    const std::string wanted = next.back();
    next.pop_back();
    for (const auto& package : providers[wanted]) {
      if (!closure.insert(package).second) continue;
      for (const auto& dependency : depends[package]) next.push_back(dependency);
    }
  }
  return closure;
}

TEST(DependencySplit, MakeRunInstallsWhatBuildingTheProgramUsesAndNoMore) {
#ifdef __clang__
  GTEST_SKIP() << "built with clang here; the run list names GCC, the compiler of make run";
#endif
  if (RunCommand("command -v dpkg-query").exit_code != 0) GTEST_SKIP() << "no dpkg here: not a Debian system";
  const fs::path build = ZANTREL_BUILD_DIR;
  const std::string cache = ReadText(build / "CMakeCache.txt");
  const BuildInputs inputs = ProgramBuildInputs(build, cache);
  if (inputs.depfiles == 0)
    GTEST_SKIP() << "the build tree holds no dependency files of the compiler's (a generator that keeps them "
                    "elsewhere?)";
  const std::vector<std::string> run =
      MakeVariable(ReadText(fs::path(ZANTREL_SOURCE_DIR) / "Makefile"), "RUN_PACKAGES");
  ASSERT_FALSE(run.empty()) << "no RUN_PACKAGES in the Makefile";

  // Nothing on the run list that the program's build does not use.
  for (const auto& package : run) {
    const auto files = RunCommand("dpkg-query -L " + ShellQuote(package));
    ASSERT_EQ(files.exit_code, 0) << package << " is not installed here: " << files.err;
    std::set<std::string> owned;
    std::istringstream in(files.out);
    for (std::string line; std::getline(in, line);) owned.insert(line);
    bool used = false;
    for (const auto& names : inputs.files)
      for (const auto& name : names) used = used || owned.count(name) > 0;
    EXPECT_TRUE(used) << "RUN_PACKAGES names " << package
                      << ", but building the program uses none of its files: it belongs on the list of the command "
                         "that needs it";
  }

  // Nothing the program's build uses from a package the run list does not
  // bring.
  std::string all_names;
  for (const auto& names : inputs.files)
    for (const auto& name : names) all_names += " " + ShellQuote(name);
  const auto owners = RunCommand("dpkg-query -S" + all_names);
  std::map<std::string, std::set<std::string>> owners_of;
  std::istringstream in(owners.out);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("diversion ", 0) == 0) continue;
    const auto colon = line.find(": /");
    if (colon == std::string::npos) continue;
    std::istringstream packages(line.substr(0, colon));
    for (std::string package; std::getline(packages, package, ',');)
      owners_of[line.substr(colon + 2)].insert(Bare(Words(package).empty() ? package : Words(package)[0]));
  }
  const std::set<std::string> brought = DependencyClosure(run);
  for (const auto& names : inputs.files) {
    std::set<std::string> packages;
    for (const auto& name : names)
      if (owners_of.count(name)) packages.insert(owners_of[name].begin(), owners_of[name].end());
    if (packages.empty()) continue;  // no package's file: left to whoever put it there
    bool covered = false;
    for (const auto& package : packages) covered = covered || brought.count(package) > 0;
    EXPECT_TRUE(covered) << "building the program uses " << *names.begin() << " from " << *packages.begin()
                         << ", which nothing on RUN_PACKAGES brings";
  }
  std::cout << inputs.files.size() << " files of " << inputs.depfiles << " objects' dependencies, " << brought.size()
            << " packages brought by RUN_PACKAGES\n";
}

}  // namespace
