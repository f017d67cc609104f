// The facts tables the program carries inside itself: the real seasons'
// calendars, games, final scores, closing lines and weekly team totals, as
// the CSV text of data/ (1990 at the top, every season 1985-2024 under
// seasons/), also installed under share/zantrel. The season tools read
// them; the screens never do.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace season {

/// The CSV text of one table by its path under data/, for example
/// "totals-1990.csv" or "seasons/1987/lines-1987.csv"; nullopt when the
/// program carries no such table. An installed program reads the copy
/// installed with it (season/installed_files.h), else the one built in. The
/// text lives as long as the program. Throws season::InstalledFileError when
/// the installed copy is there but cannot be read.
std::optional<std::string_view> BundledFacts(std::string_view name);

/// The full path of the installed copy BundledFacts(name) hands out; nullopt
/// when it hands out the copy built in. Throws as BundledFacts does.
std::optional<std::string> InstalledFactsPath(std::string_view name);

/// The copy built into the program, whatever is installed.
std::optional<std::string_view> BuiltInFacts(std::string_view name);

/// Every table's path under data/, sorted.
std::vector<std::string_view> BundledFactsNames();

}  // namespace season
