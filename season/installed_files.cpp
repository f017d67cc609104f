/*
 * Finds the data folder from the running program's own location and reads files below it whole
 * into memory. A lookup ends in one of three ways: the bytes, nullopt when there is nothing to
 * read, or an InstalledFileError when something is there that cannot be used. Callers depend on
 * that split to tell a harmless absence from a broken installation.
 */
#include "season/installed_files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "pc/posix_files.h"

namespace season {

std::string InstalledDataDir() {
  const std::string bin = pc::ExecutableDir();
  if (bin.empty()) return "";
  // The path from the installed bin folder to the data folder, as the
  // build's install layout has it ("../share/zantrel").
  const std::filesystem::path dir = std::filesystem::path(bin) / ZANTREL_DATA_FROM_BIN;
  std::error_code ec;
  // The error_code overload answers false for a missing folder instead of throwing, and the empty
  // string returned here becomes nullopt in ReadFileUnder.
  if (!std::filesystem::is_directory(dir, ec)) return "";
  return dir.lexically_normal().string();
}

std::optional<std::vector<std::uint8_t>> ReadInstalledFile(std::string_view name, std::string* path_out) {
  return ReadFileUnder(InstalledDataDir(), name, path_out);
}

std::optional<std::vector<std::uint8_t>> ReadFileUnder(const std::string& dir, std::string_view name,
                                                       std::string* path_out) {
  const std::filesystem::path relative(name);
  if (name.empty() || relative.is_absolute()) return std::nullopt;
  // Whole components are compared, so "a/../b" is refused while "a..b" passes.
  for (const auto& part : relative) {
    if (part == "..") return std::nullopt;
  }
  if (dir.empty()) return std::nullopt;
  const std::string path = (std::filesystem::path(dir) / relative).string();
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  // Tested before ec, because status may also set ec for a missing file; the other order would
  // turn an absence into an error.
  if (status.type() == std::filesystem::file_type::not_found) return std::nullopt;
  if (ec) throw InstalledFileError(path, ec.message());
  if (status.type() == std::filesystem::file_type::directory)
    throw InstalledFileError(path, "is a directory, not a file");
  // Checked before fopen, since opening a FIFO for reading can wait for a writer.
  if (status.type() != std::filesystem::file_type::regular) throw InstalledFileError(path, "is not an ordinary file");
  // Read with the C library, which reports a failed read as an error number
  // rather than throwing from inside a stream.
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) throw InstalledFileError(path, std::strerror(errno));
  std::vector<std::uint8_t> bytes;
  std::uint8_t chunk[4096];
  std::size_t n = 0;
  while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.insert(bytes.end(), chunk, chunk + n);
  // errno is saved here because fclose may change it.
  const int error = std::ferror(file) != 0 ? errno : 0;
  std::fclose(file);
  if (error != 0) throw InstalledFileError(path, std::strerror(error));
  if (path_out != nullptr) *path_out = path;
  return bytes;
}

}  // namespace season
