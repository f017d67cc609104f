/*
 * Runs a function in a forked child and brings its string back through a pipe, with an alarm to
 * end a child that hangs. RunScriptInChild builds on this by packing the exit code and error text
 * into that one string and splitting it again in the parent.
 */
#include "tests/testing/program_run.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace scenario {

ChildResult RunInChild(const std::function<std::string()>& body, unsigned limit_seconds) {
  ChildResult result;
  int fds[2];
  if (::pipe(fds) != 0) {
    ADD_FAILURE() << "pipe failed";
    return result;
  }
  const pid_t parent = ::getpid();
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // Catches a parent that died before the death signal was set.
    if (::getppid() != parent) ::_exit(1);
    ::alarm(limit_seconds);
    const std::string report = body();
    std::size_t done = 0;
    // A write may take only part of the report, so it goes on from where the last one stopped.
    while (done < report.size()) {
      const ssize_t n = ::write(fds[1], report.data() + done, report.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    ::_exit(0);
  }
  ::close(fds[1]);
  if (pid < 0) {
    ::close(fds[0]);
    ADD_FAILURE() << "fork failed";
    return result;
  }
  // The pipe is read to its end before waiting: a child with a report larger than the pipe holds
  // would block in write and never exit. The end is seen only because the parent closed its own
  // write side.
  char chunk[4096];
  ssize_t n = 0;
  while ((n = ::read(fds[0], chunk, sizeof chunk)) > 0) result.report.append(chunk, static_cast<std::size_t>(n));
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (WIFSIGNALED(status)) {
    result.signal = WTERMSIG(status);
    result.timed_out = result.signal == SIGALRM;
  } else if (WIFEXITED(status)) {
    result.exit_code = WEXITSTATUS(status);
  }
  return result;
}

ProcessResult RunScriptInChild(const std::string& dir, const std::string& script, const ScenarioOptions& opts,
                               unsigned limit_seconds) {
  const ChildResult child = RunInChild(
      [&] {
        const RunResult run = RunScript(dir, script, opts);
        // "2\nbad script" comes back as exit code 2 and the text "bad script". Only the first
        // newline separates, so the error text may have several lines.
        return std::to_string(run.exit_code) + "\n" + run.err;
      },
      limit_seconds);
  ProcessResult result;
  result.signal = child.signal;
  result.timed_out = child.timed_out;
  if (child.signal != 0 || child.exit_code != 0) return result;
  const auto newline = child.report.find('\n');
  if (newline == std::string::npos) return result;
  result.exit_code = std::stoi(child.report.substr(0, newline));
  result.err = child.report.substr(newline + 1);
  return result;
}

}  // namespace scenario
