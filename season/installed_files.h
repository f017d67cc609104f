// The files installed with the program. An installed zantrel lives in
// PREFIX/bin and finds its bundled files (the calendar, the previous
// season, the facts tables) in PREFIX/share/zantrel, whatever the current
// directory; a copy that is there is used, so that the files a package
// ships are the ones the program reads. Where the folder or a file is
// missing (the build tree, a program copied alone) the copy built into the
// program stands in.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pc/error.h"

namespace season {

/// An installed file that is there but cannot be used: a directory or
/// another special file in its place, or one that cannot be read. The
/// installation is broken (reinstall), not the user's input. The message
/// is "PATH is a directory, not a file", "PATH: Permission denied".
struct InstalledFileError : pc::Error {
  InstalledFileError(std::string installed_path, std::string reason_in)
      : Error(installed_path + (reason_in.starts_with("is ") ? " " : ": ") + reason_in),
        path(std::move(installed_path)),
        reason(std::move(reason_in)) {}
  std::string path;    ///< the installed file's full path
  std::string reason;  ///< "is a directory, not a file", "Permission denied"
};

/// PREFIX/share/zantrel beside the running program's PREFIX/bin when that
/// folder exists; empty otherwise.
std::string InstalledDataDir();

/// The bytes of an installed file by its path under the installed folder
/// ("SCHEDULE.90", "seasons/1987/lines-1987.csv"); nullopt when there is no
/// installed folder or no such file in it. `path_out`, when given, gets the
/// file's full path (for messages). A name that climbs out of the folder
/// ("..") is never looked up. Throws InstalledFileError when something
/// other than a readable file is there (never a hang on a FIFO).
std::optional<std::vector<std::uint8_t>> ReadInstalledFile(std::string_view name, std::string* path_out = nullptr);

/// As ReadInstalledFile, under the folder `dir` instead of the installed
/// one (nullopt when `dir` is empty). Throws InstalledFileError likewise.
std::optional<std::vector<std::uint8_t>> ReadFileUnder(const std::string& dir, std::string_view name,
                                                       std::string* path_out = nullptr);

}  // namespace season
