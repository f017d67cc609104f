#include "session/program_session.h"

#include <ostream>

#include "pc/printer_sink.h"

namespace session {

namespace {

// The season directory kept to this run: locked, then swept of the
// temporary files an interrupted write left. 0, or the exit code (the
// message on `err`).
int KeepSeasonDirectory(Session& season, std::ostream& err) {
  if (!season.Ok()) {
    err << "zantrel: --dir: " << season.Error() << " (zantrel new-season DIR makes a season directory)\n";
    return 2;
  }
  switch (season.KeepToThisRun()) {
    case Session::Kept::kKept: return 0;
    case Session::Kept::kHeldElsewhere:
      err << "zantrel: another copy of the program is running in " << season.dir() << "; end it first\n";
      return 1;
    case Session::Kept::kFailed:
      err << "zantrel: " << season.Error() << "; the season directory cannot be kept to one program\n";
      return 1;
  }
  return 1;
}

}  // namespace

ProgramSession::ProgramSession(pc::Host& host, const Options& options, std::ostream& err, const Hooks& hooks)
    : trace_path_(options.trace_path) {
  refused_ = Open(host, options, err, hooks);
}

ProgramSession::~ProgramSession() = default;

int ProgramSession::Open(pc::Host& host, const Options& options, std::ostream& err, const Hooks& hooks) {
  // The files the run was asked to write come first, before anything runs:
  // a tool that asked for a trace learns at once that it cannot have one,
  // and a printer file that can take no page is refused rather than taken
  // for a printer switched off.
  if (!trace_path_.empty()) {
    trace_.open(trace_path_, std::ios::trunc);
    if (!trace_) {
      err << "zantrel: --trace: cannot write " << trace_path_ << "\n";
      return 2;
    }
  }
  if (std::string why; !pc::PrinterFileWritable(options.printer, why)) {
    err << "zantrel: --printer: cannot write " << options.printer << ": " << why << " (give a file, |COMMAND or off)\n";
    return 2;
  }
  season_ = std::make_unique<Session>(options.dir, hooks.directory);
  if (const int code = KeepSeasonDirectory(*season_, err)) return code;
  pc_ = std::make_unique<pc::VirtualPc>(host, season_->dos(), options.pc);
  pc_->SetPrinterSink(pc::MakePrinterSink(options.printer, options.dir + "/LPT1.PRN", &err));
  if (trace_.is_open()) pc_->SetTrace(&trace_);
  history_ = std::make_unique<history::Recorder>(options.dir, season_->dos(), pc_.get(), hooks.directory.fault_hook);
  observer_ = std::make_unique<history::Observer>(*history_, hooks.observer);
  return 0;
}

int ProgramSession::EndTrace(int exit_code, std::ostream& err) {
  pc_->Trace("exit " + std::to_string(exit_code));
  pc_->FlushTrace();
  if (trace_.is_open() && !trace_.flush()) {
    // The run is over, but the trace it was asked for is incomplete.
    err << "zantrel: --trace: writing " << trace_path_ << " failed; the trace is incomplete\n";
    if (exit_code != 1) exit_code = 2;
  }
  return exit_code;
}

void ProgramSession::TellNotices(std::ostream& err) const {
  for (const auto& notice : history_->notices()) err << "zantrel: " << notice << "\n";
}

}  // namespace session
