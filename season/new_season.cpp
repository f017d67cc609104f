#include "season/new_season.h"

#include <ostream>

namespace season {
int MakeNewSeason(const std::string& dir, std::ostream& err) {
  err << "zantrel: new-season is not built yet (" << dir << ")\n";
  return 1;
}
}  // namespace season
