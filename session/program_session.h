// The program's session: everything a run of the program stands on, built
// in one place and in this order: the files the run was asked to write
// (the trace emptied, the printer file checked), the season directory
// (session.h) opened, kept to this run and swept, the PC on its host over
// the directory's DOS layer with its printer and trace, and the history
// with the observer the screens tell of each unit of FOOTBALL.DAT.
#pragma once

#include <fstream>
#include <iosfwd>
#include <memory>
#include <string>

#include "engine/season_observer.h"
#include "history/observer.h"
#include "history/recorder.h"
#include "pc/host.h"
#include "pc/virtual_pc.h"
#include "session/session.h"

namespace session {

/// What a test puts into the program's session; the program passes none.
struct Hooks {
  /// The season directory's faults and the DOS layer's view of it; the
  /// fault hook also reaches the history's own file calls.
  DirectoryHooks directory;
  /// Told of each committed unit of FOOTBALL.DAT after the history (which
  /// always is); null: no one else is told.
  engine::SeasonObserver* observer = nullptr;
};

/// What the program's session opens.
struct Options {
  std::string dir = ".";   ///< the season directory
  pc::PcConfig pc;         ///< date, time of day, adapter
  std::string printer;     ///< --printer: file, |COMMAND or off ("" = LPT1.PRN)
  std::string trace_path;  ///< --trace FILE, "" for none
};

class ProgramSession {
 public:
  /// Opens the session on `host`, step by step in the order above. A step
  /// that fails writes its message to `err` and leaves Refused() its exit
  /// code; nothing after it is made, and only Refused() may be used.
  ProgramSession(pc::Host& host, const Options& options, std::ostream& err, const Hooks& hooks = {});
  ~ProgramSession();
  ProgramSession(const ProgramSession&) = delete;
  ProgramSession& operator=(const ProgramSession&) = delete;

  /// 0 when every step was made, else the exit code of the step that
  /// failed.
  int Refused() const { return refused_; }

  Session& season() { return *season_; }
  pc::VirtualPc& pc() { return *pc_; }
  history::Recorder& history() { return *history_; }
  /// The history's observer, telling the hooks' observer after it.
  engine::SeasonObserver& observer() { return *observer_; }

  /// The run's end on the trace: its exit line, and the trace file checked.
  /// Returns the exit code the run ends with: `exit_code`, or 2 (unless it
  /// is 1) when the trace could not be written whole, said on `err`.
  int EndTrace(int exit_code, std::ostream& err);

  /// What the history could not do, each on `err` after "zantrel: ": for
  /// once the screen is given back, so that the run's screens are the same
  /// with or without a working history.
  void TellNotices(std::ostream& err) const;

 private:
  int Open(pc::Host& host, const Options& options, std::ostream& err, const Hooks& hooks);

  std::string trace_path_;
  std::ofstream trace_;
  std::unique_ptr<Session> season_;
  std::unique_ptr<pc::VirtualPc> pc_;
  std::unique_ptr<history::Recorder> history_;
  std::unique_ptr<history::Observer> observer_;
  int refused_ = 0;
};

}  // namespace session
