// The program run in-process in a child process of its own, for what an
// in-process run cannot survive: a hang (each run has a time limit) or a
// crash.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tests/testing/scenario.h"

namespace scenario {

struct ProcessResult {
  int exit_code = -1;      ///< -1 when it did not exit by itself
  int signal = 0;          ///< the signal that ended it, 0 if none
  bool timed_out = false;  ///< killed at the time limit
  std::string err;
};

/// `body` in a child process of its own (fork), ended with SIGALRM when it
/// is still running after `limit_seconds`, and with SIGKILL should this
/// process die first. What `body` returns comes back as `report`; the exit
/// code is 0 when it returned. No test assertion made in the child counts:
/// the child says what it found in its report.
struct ChildResult {
  int exit_code = -1;      ///< -1 when it did not exit by itself
  int signal = 0;          ///< the signal that ended it, 0 if none
  bool timed_out = false;  ///< killed at the time limit
  std::string report;
};
ChildResult RunInChild(const std::function<std::string()>& body, unsigned limit_seconds);

/// RunScript in a child process of its own (fork), ended with SIGALRM
/// when it is still running after `limit_seconds`: for runs that might
/// hang, and for faults that kill the process. The exit code and the
/// standard error come back. No test assertion made in
/// the child counts.
ProcessResult RunScriptInChild(const std::string& dir, const std::string& script, const ScenarioOptions& opts = {},
                               unsigned limit_seconds = 20);

}  // namespace scenario
