// A session: everything a run of the program or a season tool stands on,
// built in one place. Every session opens a season directory (its lock and
// the sweep of the temporary files an interrupted write left, when kept,
// and the DOS layer over it); the program's session also opens the files
// the run was asked to write and builds the PC on its host, with its
// printer and trace, and the history with the observer the screens tell of
// each unit of FOOTBALL.DAT. A season tool builds no PC: it reads and
// writes through the DOS layer alone.
//
// The tests reach a session through its hooks, never through the options
// of the program: the program and the tools pass none.
#pragma once

#include <fstream>
#include <iosfwd>
#include <memory>
#include <string>

#include "engine/season_observer.h"
#include "history/observer.h"
#include "history/recorder.h"
#include "pc/dos_files.h"
#include "pc/host.h"
#include "pc/virtual_pc.h"
#include "season/season_directory.h"

namespace session {

/// What a test puts into a session.
struct Hooks {
  /// The season directory's faults and the DOS layer's view of it; the
  /// fault hook also reaches the history's own file calls.
  season::DirectoryHooks directory;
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

class Session {
 public:
  /// A season tool's session: the season directory `dir` opened, neither
  /// kept nor swept; no PC, trace or history. Ok() says whether it opened.
  explicit Session(const std::string& dir, const season::DirectoryHooks& hooks = {});

  /// The program's session on `host`, opened in this order: the trace file
  /// (emptied), the printer file checked, the season directory opened,
  /// kept to this run and swept, the PC with its printer and trace, the
  /// history and its observer. A step that fails writes its message to
  /// `err` and leaves Refused() its exit code; nothing after it is made.
  Session(pc::Host& host, const Options& options, std::ostream& err, const Hooks& hooks = {});

  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  /// The program's session: 0 when every step was made, else the exit
  /// code of the step that failed.
  int Refused() const { return refused_; }

  // --- the season directory (every session) -----------------------------

  /// False when the directory cannot be opened (Error() says why); then
  /// nothing else may be used.
  bool Ok() const { return directory_->Ok(); }
  const std::string& Error() const { return directory_->Error(); }
  const std::string& dir() const { return directory_->path(); }
  pc::DosFiles& dos() { return directory_->dos(); }

  using Kept = season::SeasonDirectory::Kept;
  /// Takes the directory's lock for as long as the session lives, then
  /// sweeps it (see season::SeasonDirectory::KeepToThisRun). The program's
  /// session has done so already.
  Kept KeepToThisRun() { return directory_->KeepToThisRun(); }

  // --- the program's run (the program's session only) -------------------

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
  std::unique_ptr<season::SeasonDirectory> directory_;
  std::unique_ptr<pc::VirtualPc> pc_;
  std::unique_ptr<history::Recorder> history_;
  std::unique_ptr<history::Observer> observer_;
  int refused_ = 0;
};

}  // namespace session
