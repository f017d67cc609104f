// Fuzz support only: a season directory held in memory, seen through the
// DOS layer, so that a fuzz target can hand the program's readers any
// bytes as a data file. Never linked into the program.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "pc/dos_files.h"
#include "pc/file_system.h"

namespace season::fuzzing {

class MemoryDirectory : public pc::FileSystem {
 public:
  std::map<std::string, std::vector<std::uint8_t>> files;

  std::vector<Entry> List() override {
    std::vector<Entry> out;
    for (const auto& [name, bytes] : files) out.push_back({name, false, ""});
    return out;
  }
  bool ReadAll(const std::string& name, std::vector<std::uint8_t>& out) override {
    auto it = files.find(name);
    if (it == files.end()) return false;
    out = it->second;
    return true;
  }
  bool ReplaceAtomically(const std::string& name, const std::vector<std::uint8_t>& bytes, std::string&) override {
    files[name] = bytes;
    return true;
  }
  bool CreateExclusive(const std::string& name) override {
    return files.emplace(name, std::vector<std::uint8_t>(pc::kProbeMark, pc::kProbeMark + 4)).second;
  }
  bool Remove(const std::string& name) override { return files.erase(name) > 0; }
};

/// The DOS layer on a MemoryDirectory.
struct FuzzDirectory {
  MemoryDirectory files;
  pc::DosFiles dos{files};
};

}  // namespace season::fuzzing
