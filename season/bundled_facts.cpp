#include "season/bundled_facts.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <system_error>

#include "season/installed_files.h"

namespace season {

namespace {

constexpr std::string_view kSeasonsDir = "seasons/";

bool UnderSeasons(std::string_view name) { return name.substr(0, kSeasonsDir.size()) == kSeasonsDir; }

// A table as read from disk: its full path, its text, and whether it is the
// installed copy (a fault in it is a broken installation).
struct DiskTable {
  std::string path, text;
  bool installed = false;
};

// Each table read from disk is read once and kept for the program's life,
// so that the text handed out stays valid. nullopt: not on disk. A table
// that cannot be read throws each time it is asked for (nothing is kept).
const std::optional<DiskTable>& OnDisk(std::string_view name) {
  static std::mutex mutex;
  static std::map<std::string, std::optional<DiskTable>, std::less<>> read;
  const std::lock_guard<std::mutex> lock(mutex);
  auto it = read.find(name);
  if (it == read.end()) {
    std::optional<DiskTable> table;
    std::string path;
    if (const auto bytes = ReadInstalledFile(name, &path)) {
      table = DiskTable{path, {bytes->begin(), bytes->end()}, true};
    } else if (UnderSeasons(name) && InstalledDataDir().empty()) {
      if (const auto source = ReadFileUnder(SeasonsFactsDir(), name, &path))
        table = DiskTable{path, {source->begin(), source->end()}, false};
    }
    it = read.emplace(std::string(name), std::move(table)).first;
  }
  return it->second;
}

// The folders YEAR under dir/seasons holding weeks-YEAR.csv, in order.
std::vector<int> ListSeasons(const std::string& dir) {
  std::vector<int> years;
  if (dir.empty()) return years;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(dir) / kSeasonsDir, ec)) {
    const std::string year = entry.path().filename().string();
    if (year.size() != 4 || !std::all_of(year.begin(), year.end(), [](char c) { return c >= '0' && c <= '9'; }))
      continue;
    std::error_code exists;
    if (std::filesystem::exists(entry.path() / ("weeks-" + year + ".csv"), exists)) years.push_back(std::stoi(year));
  }
  std::sort(years.begin(), years.end());
  return years;
}

}  // namespace

std::optional<std::string_view> BundledFacts(std::string_view name) {
  const auto built_in = BuiltInFacts(name);
  if (!built_in && !UnderSeasons(name)) return std::nullopt;
  if (const auto& table = OnDisk(name)) return std::string_view(table->text);
  return built_in;
}

std::optional<std::string> InstalledFactsPath(std::string_view name) {
  if (!BuiltInFacts(name) && !UnderSeasons(name)) return std::nullopt;
  if (const auto& table = OnDisk(name); table && table->installed) return table->path;
  return std::nullopt;
}

std::string SeasonsFactsDir() {
  if (std::string installed = InstalledDataDir(); !installed.empty()) return installed;
#ifdef ZANTREL_SOURCE_FACTS
  std::error_code ec;
  if (std::filesystem::is_directory(ZANTREL_SOURCE_FACTS, ec)) return ZANTREL_SOURCE_FACTS;
#endif
  return "";
}

std::vector<int> SeasonsInFacts() {
  // The folder is listed once: what the program reads of it stays the same
  // for the run (the tables read are kept too).
  static const std::vector<int> seasons = ListSeasons(SeasonsFactsDir());
  return seasons;
}

}  // namespace season
