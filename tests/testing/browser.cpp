/*
 * Starts external programs as child processes and turns what they leave behind into strings for
 * the tests. A browser look passes through Run, which builds the command line and hands it to
 * Spawn; Spawn waits for the child and reads its captured output back. PdfText sends pdftotext the
 * same way, while BodyText is pure string work on a DOM already dumped. Each run owns a scratch
 * directory that lives until its results are copied out, so runs share no state.
 */
#include "tests/testing/browser.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/testing/scenario.h"

// POSIX leaves this declaration to the program; the child is given our whole environment through
// it.
extern char** environ;

namespace scenario {

namespace {

constexpr auto kTimeLimit = std::chrono::seconds(60);

// When the start fails or the time runs out, ok stays false, out stays empty and err holds our own
// message instead of the child's.
struct Finished {
  bool ok = false;
  std::string out, err;
};

// Runs argv with standard output and error into files of `scratch`; kills
// it past the time limit so a hung browser fails the test instead of the
// whole run.
Finished Spawn(const std::vector<std::string>& argv, const TempDir& scratch) {
  Finished result;
  const std::string out_path = scratch.PathOf("stdout"), err_path = scratch.PathOf("stderr");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<char*> args;
  // The pointers borrow from argv, which outlives the posix_spawn call; the list must end with a
  // null pointer.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  // posix_spawn takes args[0] as a path and doesn't search PATH, which is why callers resolve
  // names with FindOnPath first. It returns an error number, zero on success.
  const int failed = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed) {
    result.err = "cannot start " + argv[0];
    return result;
  }
  const auto deadline = std::chrono::steady_clock::now() + kTimeLimit;
  int status = 0;
  // With WNOHANG, waitpid gives 0 as long as the child still runs.
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      // The killed child still has to be reaped, or it would stay a zombie.
      waitpid(pid, &status, 0);
      result.err = "timed out\n";
      return result;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // A child ended by a signal has no exit status, so both checks are needed.
  result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  result.out = scratch.ReadText("stdout");
  result.err = scratch.ReadText("stderr");
  return result;
}

}  // namespace

std::optional<std::string> FindOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "/usr/bin:/bin");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    // An empty PATH entry means the current directory.
    const std::string candidate = (dir.empty() ? "." : dir) + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return std::nullopt;
}

std::optional<Browser> Browser::Find() {
  // A variable that is set but names nothing executable gives no browser; PATH is not tried
  // instead.
  if (const char* chosen = std::getenv("ZANTREL_CHROMIUM"); chosen && *chosen) {
    if (access(chosen, X_OK) == 0) return Browser(chosen);
    return std::nullopt;
  }
  for (const char* name : {"chromium", "chromium-browser"})
    if (auto found = FindOnPath(name)) return Browser(*found);
  return std::nullopt;
}

BrowserRun Browser::Run(const std::string& html_path, const std::vector<std::string>& extra) const {
  TempDir scratch;
  std::vector<std::string> argv{path_,
                                "--headless",
                                "--disable-gpu",
                                "--disable-quic",
                                "--no-first-run",
                                "--disable-background-networking",
                                "--disable-component-update",
                                "--disable-sync",
                                "--user-data-dir=" + scratch.PathOf("profile"),
                                "--enable-logging=stderr",
                                "--v=0"};
  if (geteuid() == 0) argv.push_back("--no-sandbox");
  argv.insert(argv.end(), extra.begin(), extra.end());
  argv.push_back("file://" + html_path);
  Finished f = Spawn(argv, scratch);
  BrowserRun run;
  run.ok = f.ok;
  run.out = std::move(f.out);
  // Copied, not moved, because the line split below still reads f.err.
  run.log = f.err;
  std::stringstream lines(f.err);
  for (std::string line; std::getline(lines, line);)
    if (line.find("CONSOLE") != std::string::npos) run.console.push_back(line);
  return run;
}

BrowserRun Browser::DumpDom(const std::string& html_path) const { return Run(html_path, {"--dump-dom"}); }

BrowserRun Browser::Screenshot(const std::string& html_path, const std::string& png_path, int width,
                               int height) const {
  return Run(html_path, {"--hide-scrollbars", "--screenshot=" + png_path,
                         "--window-size=" + std::to_string(width) + "," + std::to_string(height)});
}

BrowserRun Browser::PrintToPdf(const std::string& html_path, const std::string& pdf_path) const {
  return Run(html_path, {"--no-pdf-header-footer", "--print-to-pdf=" + pdf_path});
}

std::string BodyText(const std::string& dom) {
  std::size_t start = dom.find("<body");
  const std::size_t end = dom.rfind("</body>");
  if (start == std::string::npos || end == std::string::npos || end < start) return "";
  std::string text;
  bool in_tag = false;
  // Starting at "<body" lets the tag filter drop the opening tag too. Each tag leaves a blank, so
  // "<td>1</td><td>2</td>" becomes " 1  2 " and, once collapsed, "1 2".
  for (std::size_t i = start; i < end; ++i) {
    const char c = dom[i];
    if (c == '<') in_tag = true;
    if (!in_tag) text += c;
    if (c == '>') {
      in_tag = false;
      text += ' ';
    }
  }
  // "&amp;" comes last so that text is decoded only once: "&amp;lt;" becomes "&lt;", not "<".
  const std::pair<const char*, const char*> entities[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&nbsp;", " "}, {"&amp;", "&"}};
  for (const auto& [entity, plain] : entities)
    for (std::size_t at = 0; (at = text.find(entity, at)) != std::string::npos; at += 1)
      text.replace(at, std::string_view(entity).size(), plain);
  std::string collapsed;
  for (char c : text) {
    const bool blank = c == ' ' || c == '\n' || c == '\t' || c == '\r';
    // Drops leading blanks and all but the first of a run, so at most one is left at the end.
    if (blank && (collapsed.empty() || collapsed.back() == ' ')) continue;
    collapsed += blank ? ' ' : c;
  }
  while (!collapsed.empty() && collapsed.back() == ' ') collapsed.pop_back();
  return collapsed;
}

std::optional<std::string> PdfText(const std::string& pdf_path) {
  const auto tool = FindOnPath("pdftotext");
  if (!tool) return std::nullopt;
  TempDir scratch;
  Finished f = Spawn({*tool, "-layout", pdf_path, scratch.PathOf("text")}, scratch);
  if (!f.ok) return std::nullopt;
  return scratch.ReadText("text");
}

}  // namespace scenario
