// The program's side of the history: HISTORY.DB brought into line with
// FOOTBALL.DAT at the start and right after each unit of FOOTBALL.DAT
// commits.
//
// The history never stands in the program's way: nothing here throws, ends
// the program or touches FOOTBALL.DAT, and nothing is shown on the screens.
// What went wrong is kept as notices, which the program writes to standard
// error once the screen is given back (written during a full-screen run,
// they would land in the middle of it). A damaged history is set aside
// and started afresh from what FOOTBALL.DAT holds; a busy or unwritable
// one is left as it is and caught up at the next start.
#pragma once

#include <string>
#include <vector>

#include "history/reconcile.h"
#include "pc/virtual_pc.h"

namespace history {

class Recorder {
 public:
  /// The history of the season directory `dir`.
  explicit Recorder(const std::string& dir);

  /// Reads FOOTBALL.DAT through the PC's DOS layer and makes the stored
  /// week's rows agree with it, with what the unit that just committed
  /// knew (`facts`). Writes only when a row changes; a history is made
  /// only when there is a row to put in it. A missing or damaged
  /// FOOTBALL.DAT is left to the program: nothing is done.
  void Sync(toolkit::VirtualPc& pc, const UnitFacts& facts = {}) noexcept;

  /// What went wrong so far, each once, without the "zantrel: " prefix.
  const std::vector<std::string>& notices() const { return notices_; }

 private:
  void SyncOrThrow(toolkit::VirtualPc& pc, const UnitFacts& facts);
  void Notice(const std::string& text);
  std::string path_;
  std::vector<std::string> notices_;
};

}  // namespace history
