// Writing a finished page to the file the user named.
#pragma once

#include <string>

#include "pc/posix_files.h"

namespace report {

/// True when `path` names a page: its file name ends in ".html" or ".htm"
/// (any case). The commands refuse other names, so a slip of the keyboard
/// cannot write a page over a season's data file.
bool IsPageName(const std::string& path);

/// Writes `html` to `path` in one step: the whole page or, on failure,
/// the old file untouched (a temporary file beside it, flushed, renamed
/// over it; an existing file keeps its permissions). False with `error`
/// saying why. The temporary file is removed on every failure, and a
/// SIGINT, SIGTERM, SIGHUP or SIGQUIT that arrives meanwhile takes effect
/// once the write is done, so that it leaves none either; temporary files
/// that earlier writers that have ended left beside the page are removed.
/// `fault_hook` (tests only) fails the file calls it chooses.
bool WritePage(const std::string& path, const std::string& html, std::string& error,
               const pc::FaultHook& fault_hook = {});

}  // namespace report
