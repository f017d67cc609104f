/*
 * Forks a child that runs the script and sends its result through a pipe as one text: the exit
 * code, a newline, then the error text. The parent reads to the end of the pipe, collects the
 * child's status, and splits the text at the first newline.
 */
#include "tests/testing/program_run.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include <gtest/gtest.h>

namespace scenario {

ProcessResult RunScriptInChild(const std::string& dir, const std::string& script, const ScenarioOptions& opts,
                               unsigned limit_seconds) {
  ProcessResult result;
  int fds[2];
  if (::pipe(fds) != 0) {
    ADD_FAILURE() << "pipe failed";
    return result;
  }
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    ::alarm(limit_seconds);
    const RunResult run = RunScript(dir, script, opts);
    const std::string report = std::to_string(run.exit_code) + "\n" + run.err;
    std::size_t done = 0;
    // A write to a pipe may take only part of the data, so the loop goes on from what was
    // accepted.
    while (done < report.size()) {
      const ssize_t n = ::write(fds[1], report.data() + done, report.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    ::_exit(0);
  }
  ::close(fds[1]);
  // Reading comes before waitpid because a child with a report larger than the pipe's buffer
  // blocks until someone reads it. The read ends only once every write end is closed, the parent's
  // own included.
  std::string report;
  char chunk[4096];
  ssize_t n = 0;
  while ((n = ::read(fds[0], chunk, sizeof chunk)) > 0) report.append(chunk, static_cast<std::size_t>(n));
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (WIFSIGNALED(status)) {
    result.signal = WTERMSIG(status);
    result.timed_out = result.signal == SIGALRM;
    return result;
  }
  // Without a newline no complete exit code arrived, so exit_code stays -1.
  const auto newline = report.find('\n');
  if (newline == std::string::npos) return result;
  result.exit_code = std::stoi(report.substr(0, newline));
  result.err = report.substr(newline + 1);
  return result;
}

}  // namespace scenario
