/*
 * Starts headless Chromium in a forked child and turns what it printed into a BrowserRun. DumpDom,
 * Screenshot and PrintToPdf add their own switches and go through Run, which makes a scratch
 * folder, assembles the arguments and hands both to Spawn. Spawn sends the child's output to files
 * in that folder, waits up to the time limit and returns their text, from which Run picks the
 * page's console lines. PdfText runs pdftotext through the same Spawn, so it gets the same
 * environment and limit.
 */
#include "tests/testing/browser.h"

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/testing/scenario.h"

extern char** environ;

namespace scenario {

namespace {

constexpr auto kTimeLimit = std::chrono::seconds(60);

struct Finished {
  bool ok = false;
  std::string out, err;
};

// The environment of a browser run: HOME and the XDG folders in `scratch`
// (so nothing is written into the home of whoever runs the tests), and no
// proxy.
std::vector<std::string> IsolatedEnvironment(const TempDir& scratch) {
  // clang-format off
  const std::pair<const char*, const char*> folders[] = {
      {"HOME", "home"},           {"XDG_CONFIG_HOME", "config"}, {"XDG_CACHE_HOME", "cache"},
      {"XDG_DATA_HOME", "data"},  {"XDG_STATE_HOME", "state"},   {"XDG_RUNTIME_DIR", "runtime"}};
  // clang-format on
  std::vector<std::string> env;
  // Variables set further down are left out of the copy, since a name occurring twice in an
  // environment leaves it to the reader which value counts. Matching "proxy" in lower case catches
  // http_proxy and HTTPS_PROXY alike.
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    const std::string name = entry.substr(0, entry.find('='));
    std::string lower = name;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    bool replaced = lower.find("proxy") != std::string::npos || name == "DBUS_SESSION_BUS_ADDRESS";
    for (const auto& [variable, folder] : folders) replaced = replaced || name == variable;
    if (!replaced) env.push_back(entry);
  }
  for (const auto& [variable, folder] : folders) {
    // Mode 0700 is what the XDG specification asks of the runtime folder; the other folders simply
    // share it.
    const std::string dir = scratch.PathOf(folder);
    ::mkdir(dir.c_str(), 0700);
    env.push_back(std::string(variable) + "=" + dir);
  }
  // No session bus: nothing to talk to, and nothing started for it.
  env.push_back("DBUS_SESSION_BUS_ADDRESS=disabled:");
  return env;
}

// Runs argv with standard output and error into files of `scratch`, in the
// environment above; kills it past the time limit so a hung browser fails
// the test instead of the whole run. As root it runs in a network namespace
// of its own, where there is nothing to reach: no packet can leave.
Finished Spawn(const std::vector<std::string>& argv, const TempDir& scratch) {
  Finished result;
  const std::string out_path = scratch.PathOf("stdout"), err_path = scratch.PathOf("stderr");
  std::vector<char*> args;
  // These pointers lead into the strings of `argv`, which must stay unchanged until the child has
  // called execve. The cast only satisfies execve's signature; it does not write to the strings.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  // Kept in a named variable because `envp` points into its strings. Both arrays are built before
  // the fork, so the child has no memory to allocate between fork and execve.
  const std::vector<std::string> env = IsolatedEnvironment(scratch);
  std::vector<char*> envp;
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid == 0) {
    // The death signal covers only a parent that dies after this call. One that died earlier shows
    // as a changed parent pid, so the child leaves by itself instead of running on as an orphan.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(127);
    // Creating a network namespace takes a privilege that ordinary users lack, hence the test for
    // root.
    if (geteuid() == 0) unshare(CLONE_NEWNET);
    const int in = open("/dev/null", O_RDONLY);
    const int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || out < 0 || err < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(127);
    // execve does not search PATH, so argv[0] has to be a path, and it returns only when it
    // failed. Exit code 127 follows the shell's convention for a command that could not be run.
    execve(args[0], args.data(), envp.data());
    _exit(127);
  }
  if (pid < 0) {
    result.err = "cannot start " + argv[0];
    return result;
  }
  const auto deadline = std::chrono::steady_clock::now() + kTimeLimit;
  int status = 0;
  // With WNOHANG, waitpid gives 0 while the child is still running, so this polls every 20 ms and
  // can watch the deadline in between.
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      // The killed child still has to be reaped, or it would stay behind as a zombie. What it had
      // written so far is not returned.
      waitpid(pid, &status, 0);
      result.err = "timed out\n";
      return result;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  result.out = scratch.ReadText("stdout");
  result.err = scratch.ReadText("stderr");
  // A 127 without any message most likely comes from the child branch above, which prints nothing.
  // A program that explained itself keeps its own text.
  if (WIFEXITED(status) && WEXITSTATUS(status) == 127 && result.err.empty()) result.err = "cannot start " + argv[0];
  return result;
}

}  // namespace

// An empty entry in PATH means the current directory: "/a::/b" tries /a, then ".", then /b. The
// first executable match wins.
std::optional<std::string> FindOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "/usr/bin:/bin");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    const std::string candidate = (dir.empty() ? "." : dir) + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return std::nullopt;
}

// A non-empty variable is binding: if it names nothing executable, the answer is no browser rather
// than a different one from PATH. An empty variable counts as unset.
std::optional<Browser> Browser::Find() {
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
  // Nothing to reach and nothing to look up: every host name resolves to
  // nothing, no proxy, and none of the browser's own services (updates,
  // metrics, crash reports, safe browsing, translation, media routing).
  std::vector<std::string> argv{
      path_,
      "--headless",
      "--disable-gpu",
      "--disable-quic",
      "--no-first-run",
      "--no-default-browser-check",
      "--host-resolver-rules=MAP * ~NOTFOUND",
      "--no-proxy-server",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      "--disable-breakpad",
      "--disable-crash-reporter",
      "--disable-domain-reliability",
      "--disable-client-side-phishing-detection",
      "--disable-default-apps",
      "--disable-extensions",
      "--metrics-recording-only",
      "--safebrowsing-disable-auto-update",
      "--password-store=basic",
      "--use-mock-keychain",
      "--disable-features=Translate,MediaRouter,DialMediaRouteProvider,OptimizationHints,"
      "AutofillServerCommunication,CertificateTransparencyComponentUpdater,NetworkTimeServiceQuerying",
      "--user-data-dir=" + scratch.PathOf("profile"),
      "--crash-dumps-dir=" + scratch.PathOf("crashes"),
      "--enable-logging=stderr",
      "--v=0"};
  // Chromium refuses to start as root while its sandbox is on.
  if (geteuid() == 0) argv.push_back("--no-sandbox");
  argv.insert(argv.end(), extra.begin(), extra.end());
  argv.push_back("file://" + html_path);
  Finished f = Spawn(argv, scratch);
  BrowserRun run;
  run.ok = f.ok;
  run.out = std::move(f.out);
  // Copied, not moved like the output above, because the console lines are still to be read from
  // it.
  run.log = f.err;
  std::stringstream lines(f.err);
  // The browser's own pages (chrome://) log there too, under load ("slow
  // network is detected" while their fonts load): not the page's console.
  for (std::string line; std::getline(lines, line);)
    if (line.find("CONSOLE") != std::string::npos && line.find("source: chrome://") == std::string::npos)
      run.console.push_back(line);
  return run;
}

BrowserRun Browser::DumpDom(const std::string& html_path) const { return Run(html_path, {"--dump-dom"}); }

// The picture goes to `png_path`, not into the result's `out`. A size of 800 by 600 is passed as
// "--window-size=800,600".
BrowserRun Browser::Screenshot(const std::string& html_path, const std::string& png_path, int width, int height) const {
  return Run(html_path, {"--hide-scrollbars", "--screenshot=" + png_path,
                         "--window-size=" + std::to_string(width) + "," + std::to_string(height)});
}

BrowserRun Browser::PrintToPdf(const std::string& html_path, const std::string& pdf_path) const {
  return Run(html_path, {"--no-pdf-header-footer", "--print-to-pdf=" + pdf_path});
}

// Works in three passes: drop tags, decode entities, collapse blanks. "<body><p>a &lt;
// b</p></body>" first becomes "a &lt; b" with blanks around it, then "a < b" trimmed. Tags must go
// before decoding, or the decoded "<" would be taken for the start of one. Without a body the
// result is empty.
std::string BodyText(const std::string& dom) {
  std::size_t start = dom.find("<body");
  const std::size_t end = dom.rfind("</body>");
  if (start == std::string::npos || end == std::string::npos || end < start) return "";
  std::string text;
  bool in_tag = false;
  for (std::size_t i = start; i < end; ++i) {
    const char c = dom[i];
    if (c == '<') in_tag = true;
    if (!in_tag) text += c;
    if (c == '>') {
      in_tag = false;
      // The blank in place of each tag keeps neighbours apart: "<td>1</td><td>2</td>" reads "1 2",
      // not "12".
      text += ' ';
    }
  }
  // "&amp;" has to come last: "&amp;lt;" stands for the text "&lt;", and decoding the ampersand
  // first would turn it into "<". Each replacement is one character, so the search resumes right
  // behind it and never decodes its own result.
  const std::pair<const char*, const char*> entities[] = {{"&lt;", "<"},  {"&gt;", ">"},   {"&quot;", "\""},
                                                          {"&#39;", "'"}, {"&nbsp;", " "}, {"&amp;", "&"}};
  for (const auto& [entity, plain] : entities)
    for (std::size_t at = 0; (at = text.find(entity, at)) != std::string::npos; at += 1)
      text.replace(at, std::string_view(entity).size(), plain);
  std::string collapsed;
  for (char c : text) {
    const bool blank = c == ' ' || c == '\n' || c == '\t' || c == '\r';
    // Treating an empty result like one ending in a blank also drops the leading blanks.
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
  // The text file shares the folder with Spawn's "stdout" and "stderr", so its name must differ
  // from those.
  Finished f = Spawn({*tool, "-layout", pdf_path, scratch.PathOf("text")}, scratch);
  if (!f.ok) return std::nullopt;
  return scratch.ReadText("text");
}

}  // namespace scenario
