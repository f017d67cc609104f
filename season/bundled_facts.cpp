#include "season/bundled_facts.h"

#include <map>
#include <mutex>
#include <string>

#include "season/installed_files.h"

namespace season {

namespace {

// An installed table as read: its full path and text.
struct InstalledTable {
  std::string path, text;
};

// Each installed table is read once and kept for the program's life, so
// that the text handed out stays valid. nullopt: none installed. A table
// that cannot be read throws each time it is asked for (nothing is kept).
const std::optional<InstalledTable>& Installed(std::string_view name) {
  static std::mutex mutex;
  static std::map<std::string, std::optional<InstalledTable>, std::less<>> installed;
  const std::lock_guard<std::mutex> lock(mutex);
  auto it = installed.find(name);
  if (it == installed.end()) {
    std::optional<InstalledTable> table;
    std::string path;
    if (const auto bytes = ReadInstalledFile(name, &path)) table = InstalledTable{path, {bytes->begin(), bytes->end()}};
    it = installed.emplace(std::string(name), std::move(table)).first;
  }
  return it->second;
}

}  // namespace

std::optional<std::string_view> BundledFacts(std::string_view name) {
  const auto built_in = BuiltInFacts(name);
  if (!built_in) return std::nullopt;
  if (const auto& table = Installed(name)) return std::string_view(table->text);
  return built_in;
}

std::optional<std::string> InstalledFactsPath(std::string_view name) {
  if (!BuiltInFacts(name)) return std::nullopt;
  if (const auto& table = Installed(name)) return table->path;
  return std::nullopt;
}

}  // namespace season
