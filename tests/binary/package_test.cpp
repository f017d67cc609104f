// The Debian package: built with CPack, installed on this machine with
// dpkg, used, and removed again. It changes /usr and the dpkg database, so
// it runs only when asked: ZANTREL_PACKAGE_TEST=1 (CI sets it) and root.
// Elsewhere it is skipped with a note, and so it is where a zantrel package
// is installed that this test did not install.
//
// Whatever ends the test, the package goes again: at the end of the test,
// on SIGINT, SIGTERM or SIGHUP, and, when the process was killed outright,
// on the next run (the machine-wide lock file records an install in
// progress until the package is removed).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "tests/testing/command.h"
#include "tests/testing/scenario.h"

namespace {

using scenario::RunCommand;
using scenario::ShellQuote;

constexpr const char* kLockPath = "/tmp/zantrel-package-test.lock";
constexpr const char* kInstalledMark = "installed by the zantrel package test\n";

bool OptedIn() {
  const char* value = std::getenv("ZANTREL_PACKAGE_TEST");
  return value != nullptr && std::strcmp(value, "1") == 0;
}

// Anything of the package left on the machine, a half-done install included.
bool PackageKnown() {
  const std::string status = RunCommand("dpkg-query -W -f='${db:Status-Status}' zantrel").out;
  return !status.empty() && status != "not-installed" && status != "config-files";
}

// Test runs of other checkouts on the same machine take turns at dpkg. The
// lock file's contents say whether this test left a package installed.
class MachineLock {
 public:
  MachineLock() : fd_(::open(kLockPath, O_RDWR | O_CREAT | O_CLOEXEC, 0666)) {
    if (fd_ >= 0) ::flock(fd_, LOCK_EX);
  }
  ~MachineLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  MachineLock(const MachineLock&) = delete;
  MachineLock& operator=(const MachineLock&) = delete;

  bool ok() const { return fd_ >= 0; }

  bool Marked() const {
    char buffer[128] = {};
    const ssize_t n = ::pread(fd_, buffer, sizeof buffer - 1, 0);
    return n > 0 && std::strcmp(buffer, kInstalledMark) == 0;
  }
  void Mark() {
    const auto size = static_cast<ssize_t>(std::strlen(kInstalledMark));
    if (::ftruncate(fd_, 0) != 0 || ::pwrite(fd_, kInstalledMark, size, 0) != size || ::fsync(fd_) != 0) {
      ADD_FAILURE() << "cannot mark " << kLockPath << ": " << std::strerror(errno);
    }
  }
  void Clear() {
    if (::ftruncate(fd_, 0) != 0) ADD_FAILURE() << "cannot clear " << kLockPath << ": " << std::strerror(errno);
  }

 private:
  int fd_;
};

// dpkg run as a child of this process (not through system(), which would
// hide SIGINT from the guard below). The running child's pid is kept so the
// guard can wait for it before removing the package.
volatile sig_atomic_t g_dpkg_child = 0;

int RunDpkg(const char* action, const char* argument) {
  const pid_t child = ::fork();
  if (child == 0) {
    const int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, STDIN_FILENO);
    ::dup2(null, STDOUT_FILENO);
    ::execlp("dpkg", "dpkg", action, argument, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  if (child < 0) return -1;
  g_dpkg_child = child;
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  g_dpkg_child = 0;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Only async-signal-safe calls: wait for an install in progress, remove
// the package, then die of the signal as before.
extern "C" void RemoveOnSignal(int sig) {
  const pid_t running = g_dpkg_child;
  if (running > 0) {
    int status = 0;
    while (::waitpid(running, &status, 0) < 0 && errno == EINTR) {
    }
  }
  const pid_t child = ::fork();
  if (child == 0) {
    const int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, STDIN_FILENO);
    ::dup2(null, STDOUT_FILENO);
    ::execlp("dpkg", "dpkg", "-r", "zantrel", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  if (child > 0) {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
  }
  // The mark stays: the next run checks the package is gone.
  ::signal(sig, SIG_DFL);
  ::raise(sig);
}

// Removes the package at the end of the test, however it ends, and while
// it lives, on the signals a user or a runner sends to stop a test.
class RemoveAtEnd {
 public:
  explicit RemoveAtEnd(MachineLock& lock) : lock_(lock) {
    struct sigaction action {};
    action.sa_handler = RemoveOnSignal;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < 3; ++i) ::sigaction(kSignals[i], &action, &previous_[i]);
    lock_.Mark();
  }
  ~RemoveAtEnd() {
    if (PackageKnown()) RunDpkg("-r", "zantrel");
    if (!PackageKnown()) lock_.Clear();
    for (int i = 0; i < 3; ++i) ::sigaction(kSignals[i], &previous_[i], nullptr);
  }
  RemoveAtEnd(const RemoveAtEnd&) = delete;
  RemoveAtEnd& operator=(const RemoveAtEnd&) = delete;

 private:
  static constexpr int kSignals[3] = {SIGINT, SIGTERM, SIGHUP};
  MachineLock& lock_;
  struct sigaction previous_[3];
};

TEST(Package, InstallsWithDpkgRunsAndIsRemovedCleanly) {
  if (!OptedIn()) {
    GTEST_SKIP() << "installs the package into /usr with dpkg; opt in with ZANTREL_PACKAGE_TEST=1 (as root; CI does)";
  }
  if (::geteuid() != 0) GTEST_SKIP() << "installing a package needs root; run the tests as root to try it";
  if (RunCommand("command -v dpkg").exit_code != 0) GTEST_SKIP() << "no dpkg on this machine";
  if (RunCommand("command -v dpkg-shlibdeps").exit_code != 0)
    GTEST_SKIP() << "dpkg-shlibdeps is not installed (Debian's dpkg-dev), which names the package's dependencies";
  MachineLock lock;
  ASSERT_TRUE(lock.ok()) << kLockPath << ": " << std::strerror(errno);
  if (lock.Marked() && PackageKnown()) {
    // An earlier run was killed before it could remove its package.
    ASSERT_EQ(RunDpkg("-r", "zantrel"), 0) << "removing the package an earlier run left";
  }
  if (!PackageKnown()) lock.Clear();
  if (PackageKnown()) GTEST_SKIP() << "a zantrel package this test did not install is on the machine; left alone";

  scenario::TempDir out;
  const auto built =
      RunCommand(std::string(ZANTREL_CPACK) + " --config " +
                 ShellQuote(std::string(ZANTREL_BUILD_DIR) + "/CPackConfig.cmake") + " -B " + ShellQuote(out.path()));
  ASSERT_EQ(built.exit_code, 0) << built.out << built.err;
  std::string deb;
  for (const auto& name : out.List()) {
    if (name.size() > 4 && name.substr(name.size() - 4) == ".deb") deb = out.PathOf(name);
  }
  ASSERT_FALSE(deb.empty()) << built.out;

  // What the package says of itself and holds.
  const auto depends = RunCommand("dpkg-deb -f " + ShellQuote(deb) + " Depends").out;
  EXPECT_NE(depends.find("libncursesw6"), std::string::npos) << depends;
  EXPECT_NE(depends.find("libc6"), std::string::npos) << depends;
  // The maintainer is the project, as the changelog's trailer names it.
  EXPECT_EQ(RunCommand("dpkg-deb -f " + ShellQuote(deb) + " Maintainer").out.rfind("The Zantrel project <", 0), 0u);
  EXPECT_NE(RunCommand("dpkg-deb -f " + ShellQuote(deb) + " Description").out.find("point spread"), std::string::npos);
  const auto contents = RunCommand("dpkg-deb -c " + ShellQuote(deb)).out;
  for (const char* path :
       {"./usr/bin/zantrel", "./usr/share/man/man1/zantrel.1.gz", "./usr/share/doc/zantrel/copyright",
        "./usr/share/doc/zantrel/changelog.gz", "./usr/share/zantrel/SCHEDULE.90", "./usr/share/zantrel/1989FOOT.DAT",
        "./usr/share/zantrel/totals-1990.csv"}) {
    EXPECT_NE(contents.find(path), std::string::npos) << path;
  }

  RemoveAtEnd remove(lock);
  ASSERT_EQ(RunDpkg("-i", deb.c_str()), 0) << "dpkg -i " << deb;

  EXPECT_EQ(RunCommand("/usr/bin/zantrel --version").out, std::string("zantrel ") + ZANTREL_VERSION + "\n");
  scenario::TempDir home;
  const auto made = RunCommand("cd / && /usr/bin/zantrel new-season " + ShellQuote(home.PathOf("season")));
  EXPECT_EQ(made.exit_code, 0) << made.err;
  EXPECT_EQ(scenario::ReadFileBytes(home.PathOf("season/SCHEDULE.90")),
            scenario::ReadFileBytes("/usr/share/zantrel/SCHEDULE.90"));

  EXPECT_EQ(RunDpkg("-r", "zantrel"), 0) << "dpkg -r zantrel";
  EXPECT_FALSE(std::filesystem::exists("/usr/bin/zantrel"));
  EXPECT_FALSE(std::filesystem::exists("/usr/share/zantrel"));
}

}  // namespace
