#include "season/installed_files.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "toolkit/posix_files.h"

namespace season {

std::string InstalledDataDir() {
  const std::string bin = toolkit::ExecutableDir();
  if (bin.empty()) return "";
  // The path from the installed bin folder to the data folder, as the
  // build's install layout has it ("../share/zantrel").
  const std::filesystem::path dir = std::filesystem::path(bin) / ZANTREL_DATA_FROM_BIN;
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) return "";
  return dir.lexically_normal().string();
}

std::optional<std::vector<std::uint8_t>> ReadInstalledFile(std::string_view name, std::string* path_out) {
  const std::filesystem::path relative(name);
  if (name.empty() || relative.is_absolute()) return std::nullopt;
  for (const auto& part : relative) {
    if (part == "..") return std::nullopt;
  }
  const std::string dir = InstalledDataDir();
  if (dir.empty()) return std::nullopt;
  const std::string path = (std::filesystem::path(dir) / relative).string();
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  if (path_out != nullptr) *path_out = path;
  return bytes;
}

}  // namespace season
