#include "report/page_file.h"

#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <cctype>
#include <vector>

#include "pc/posix_files.h"

namespace report {

bool IsPageName(const std::string& path) {
  // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is the
  // name.
  const std::string name = path.substr(path.find_last_of('/') + 1);
  std::string lower(name.size(), ' ');
  std::transform(name.begin(), name.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  // The name must be longer than the ending, so a bare ".html" is refused.
  for (const std::string ending : {".html", ".htm"})
    if (lower.size() > ending.size() && lower.compare(lower.size() - ending.size(), ending.size(), ending) == 0)
      return true;
  return false;
}

namespace {

// The system's reason at the end of a message ("...: Permission denied").
std::string Reason(const std::string& message) {
  const std::size_t colon = message.rfind(": ");
  return colon == std::string::npos ? message : message.substr(colon + 2);
}

// The signals that end a command from the keyboard or the system, held back
// while the page is written and delivered as the scope ends: the write then
// either renamed its file into place or removed it.
class HeldSignals {
 public:
  HeldSignals() {
    sigset_t held;
    sigemptyset(&held);
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&held, signal);
    pthread_sigmask(SIG_BLOCK, &held, &before_);
  }
  ~HeldSignals() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
  HeldSignals(const HeldSignals&) = delete;
  HeldSignals& operator=(const HeldSignals&) = delete;

 private:
  sigset_t before_{};
};

}  // namespace

bool WritePage(const std::string& path, const std::string& html, std::string& error, const pc::FaultHook& fault_hook) {
  const std::size_t slash = path.find_last_of('/');
  const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  pc::PosixDirectory folder(dir, fault_hook);
  if (!folder.Ok()) {
    error = "cannot write " + path + ": " + Reason(folder.Error());
    return false;
  }
  // A page's folder has no lock: only what ended writers left is removed.
  folder.RemoveTemporariesOfEndedProcesses();
  const HeldSignals held;
  if (!folder.ReplaceAtomically(name, std::vector<std::uint8_t>(html.begin(), html.end()), error)) {
    error = "cannot write " + path + ": " + Reason(error);
    return false;
  }
  return true;
}

}  // namespace report
