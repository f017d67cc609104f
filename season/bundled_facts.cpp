#include "season/bundled_facts.h"

#include <map>
#include <mutex>
#include <string>

#include "season/installed_files.h"

namespace season {

std::optional<std::string_view> BundledFacts(std::string_view name) {
  const auto built_in = BuiltInFacts(name);
  if (!built_in) return std::nullopt;
  // Each installed table is read once and kept for the program's life, so
  // that the text handed out stays valid.
  static std::mutex mutex;
  static std::map<std::string, std::optional<std::string>, std::less<>> installed;
  const std::lock_guard<std::mutex> lock(mutex);
  auto it = installed.find(name);
  if (it == installed.end()) {
    std::optional<std::string> text;
    if (const auto bytes = ReadInstalledFile(name)) text.emplace(bytes->begin(), bytes->end());
    it = installed.emplace(std::string(name), std::move(text)).first;
  }
  if (it->second) return std::string_view(*it->second);
  return built_in;
}

}  // namespace season
