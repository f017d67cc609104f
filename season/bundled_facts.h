// The facts tables of the real seasons: their calendars, games, final
// scores, closing lines and weekly team totals, as the CSV text of data/.
// The season tools read them; the screens never do.
//
// The tables of the season the screens play (1990, at the top of data/)
// are built into the program, so that the default replay and
// `import-stats --bundled` work wherever the program is. The forty seasons
// under seasons/ (two megabytes) are read from disk instead: from the
// installed folder (PREFIX/share/zantrel/seasons), or in the build tree,
// where nothing is installed, from the source tree's data/seasons.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace season {

/// The CSV text of one table by its path under data/, for example
/// "totals-1990.csv" or "seasons/1987/lines-1987.csv"; nullopt when the
/// program has no such table. An installed program reads the copy
/// installed with it (season/installed_files.h), else the one built in or,
/// for seasons/, the source tree's. The text lives as long as the program.
/// Throws season::InstalledFileError when the copy is there but cannot be
/// read.
std::optional<std::string_view> BundledFacts(std::string_view name);

/// The full path of the installed copy BundledFacts(name) hands out; nullopt
/// when it hands out the copy built in or the source tree's. Throws as
/// BundledFacts does.
std::optional<std::string> InstalledFactsPath(std::string_view name);

/// The copy built into the program, whatever is installed.
std::optional<std::string_view> BuiltInFacts(std::string_view name);

/// Every built-in table's path under data/, sorted.
std::vector<std::string_view> BundledFactsNames();

/// The folder the seasons/ tables are read from: the installed data folder
/// when there is one, else the source tree's data/ when it is there; empty
/// when neither is.
std::string SeasonsFactsDir();

/// The seasons of seasons/: each folder YEAR holding weeks-YEAR.csv, in
/// order; none when SeasonsFactsDir() is empty.
std::vector<int> SeasonsInFacts();

}  // namespace season
