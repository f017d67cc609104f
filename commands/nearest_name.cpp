#include "commands/nearest_name.h"

#include <algorithm>

#include "services/services.h"

namespace commands {

namespace {

// Edits from one word to the other: a letter added, dropped or changed, or
// two neighbours swapped ("exprot" is one from "export").
std::size_t Edits(const std::string& a, const std::string& b) {
  std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
  for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t change = a[i - 1] == b[j - 1] ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + change});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  }
  return d[a.size()][b.size()];
}

// The word as the names are spelt: lower case, '_' for '-' ("NEW_SEASON"
// is "new-season").
std::string AsNamesAreSpelt(std::string word) {
  services::LowerCase(word);
  std::replace(word.begin(), word.end(), '_', '-');
  return word;
}

}  // namespace

std::string NearestName(const std::string& typed, const std::vector<std::string>& names) {
  const std::string word = AsNamesAreSpelt(typed);
  // The start of one name only ("import", "new") is that name.
  if (word.size() >= 3) {
    std::string started;
    int starts = 0;
    for (const auto& name : names) {
      if (name.size() > word.size() && name.compare(0, word.size(), word) == 0) {
        started = name;
        ++starts;
      }
    }
    if (starts == 1) return started;
  }
  const std::size_t allowed = word.size() <= 4 ? 1 : 2;
  std::string best;
  std::size_t best_edits = allowed + 1;
  bool tied = false;
  for (const auto& name : names) {
    const std::size_t edits = Edits(word, name);
    if (edits < best_edits) {
      best = name;
      best_edits = edits;
      tied = false;
    } else if (edits == best_edits) {
      tied = true;
    }
  }
  return best_edits <= allowed && !tied ? best : std::string();
}

}  // namespace commands
