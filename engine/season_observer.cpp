/*
 * Supplies one shared do-nothing observer, built on the first call and reused afterwards.
 */
#include "engine/season_observer.h"

namespace engine {

SeasonObserver& NoSeasonObserver() {
  static SeasonObserver none;
  return none;
}

}  // namespace engine
