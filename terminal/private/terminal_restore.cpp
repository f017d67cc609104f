#include "terminal/private/terminal_restore.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace terminal::restore {

namespace {

// Signals whose default ends the program: each gives the terminal back
// first. SIGINT is among them until raw mode makes it a request. The
// real-time signals end it too; their range is known only at run time.
constexpr int kFixedEndingSignals[] = {
    SIGTERM,   SIGHUP,  SIGQUIT, SIGINT,  SIGPIPE,   SIGSEGV, SIGABRT, SIGBUS,  SIGFPE,  SIGILL, SIGTRAP,
    SIGSYS,    SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ, SIGPOLL, SIGPWR,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};
constexpr int kFixedCount = sizeof kFixedEndingSignals / sizeof kFixedEndingSignals[0];
constexpr int kMaxSignals = kFixedCount + 64;

int g_ending_signals[kMaxSignals];
int g_signal_count = 0;

void ListEndingSignals() {
  g_signal_count = 0;
  for (int sig : kFixedEndingSignals) g_ending_signals[g_signal_count++] = sig;
  for (int sig = SIGRTMIN; sig <= SIGRTMAX && g_signal_count < kMaxSignals; ++sig) {
    g_ending_signals[g_signal_count++] = sig;
  }
}

struct sigaction g_old_actions[kMaxSignals];
struct sigaction g_old_winch;
bool g_armed = false;
bool g_host_signals = false;

int g_fd = -1;  // the terminal curses writes to
struct termios g_modes;
volatile sig_atomic_t g_taken = 0;
volatile sig_atomic_t g_given_back = 0;

char g_reset[512];
std::size_t g_reset_len = 0;

// The last screen, twice: the host writes the spare copy and then flips
// g_current, so a handler always finds a whole screen.
constexpr std::size_t kTextBytes = 16384;
char g_text[2][kTextBytes];
std::size_t g_text_len[2] = {0, 0};
volatile sig_atomic_t g_current = -1;

// Standard error held back while curses has the screen.
int g_saved_stderr = -1;
int g_held_stderr = -1;

int g_wake[2] = {-1, -1};
volatile sig_atomic_t g_interrupts = 0;
volatile sig_atomic_t g_resized = 0;

alignas(16) char g_alt_stack[64 * 1024];

void WriteAll(int fd, const char* data, std::size_t len) {
  while (len > 0) {
    ssize_t n = write(fd, data, len);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    data += n;
    len -= static_cast<std::size_t>(n);
  }
}

// Puts standard error back and copies what it got meanwhile.
void ReleaseStderr() {
  if (g_saved_stderr < 0) return;
  dup2(g_saved_stderr, STDERR_FILENO);
  close(g_saved_stderr);
  g_saved_stderr = -1;
  if (g_held_stderr < 0) return;
  if (lseek(g_held_stderr, 0, SEEK_SET) == 0) {
    char buf[4096];
    for (;;) {
      ssize_t n = read(g_held_stderr, buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      WriteAll(STDERR_FILENO, buf, static_cast<std::size_t>(n));
    }
  }
  close(g_held_stderr);
  g_held_stderr = -1;
}

// Everything after the terminal's modes are back: the screen, then the
// held-back standard error. Async-signal-safe.
void PrintLastScreen() {
  const int current = g_current;
  if (current >= 0) WriteAll(g_fd >= 0 ? g_fd : STDOUT_FILENO, g_text[current], g_text_len[current]);
  ReleaseStderr();
}

// Gives the terminal back from a handler or at exit. Async-signal-safe.
void GiveBack() {
  if (g_given_back) return;
  g_given_back = 1;
  if (g_taken) {
    g_taken = 0;
    WriteAll(g_fd, g_reset, g_reset_len);
    tcsetattr(g_fd, TCSANOW, &g_modes);
    PrintLastScreen();
  } else {
    ReleaseStderr();
  }
}

void OnEndingSignal(int sig) {
  const int saved_errno = errno;
  GiveBack();
  // The handler was installed with SA_RESETHAND | SA_NODEFER: the default
  // action is back and the signal not blocked, so this ends the program
  // as the signal would have.
  raise(sig);
  errno = saved_errno;
}

void Wake() {
  if (g_wake[1] < 0) return;
  const char byte = 1;
  [[maybe_unused]] ssize_t n = write(g_wake[1], &byte, 1);
}

void OnInterrupt(int) {
  const int saved_errno = errno;
  g_interrupts = g_interrupts + 1;
  Wake();
  errno = saved_errno;
}

void OnResize(int sig, siginfo_t* info, void* context) {
  const int saved_errno = errno;
  if (g_old_winch.sa_flags & SA_SIGINFO) {
    if (g_old_winch.sa_sigaction) g_old_winch.sa_sigaction(sig, info, context);
  } else if (g_old_winch.sa_handler != SIG_DFL && g_old_winch.sa_handler != SIG_IGN) {
    g_old_winch.sa_handler(sig);
  }
  g_resized = 1;
  Wake();
  errno = saved_errno;
}

void AtExit() { GiveBack(); }

int IndexOf(int sig) {
  for (int i = 0; i < g_signal_count; ++i) {
    if (g_ending_signals[i] == sig) return i;
  }
  return -1;
}

}  // namespace

bool Arm(int fd) {
  if (g_armed) return true;
  if (tcgetattr(fd, &g_modes) != 0) return false;
  g_fd = fd;
  if (g_wake[0] < 0 && pipe2(g_wake, O_CLOEXEC | O_NONBLOCK) != 0) g_wake[0] = g_wake[1] = -1;

  stack_t stack{};
  stack.ss_sp = g_alt_stack;
  stack.ss_size = sizeof g_alt_stack;
  sigaltstack(&stack, nullptr);  // so that a stack overflow still restores

  ListEndingSignals();
  for (int i = 0; i < g_signal_count; ++i) {
    struct sigaction action {};
    action.sa_handler = OnEndingSignal;
    action.sa_flags = SA_RESETHAND | SA_NODEFER | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    sigaction(g_ending_signals[i], nullptr, &g_old_actions[i]);
    // A signal the caller ignores (nohup, a shell's SIGPIPE) stays ignored.
    if (g_old_actions[i].sa_handler == SIG_IGN && !(g_old_actions[i].sa_flags & SA_SIGINFO)) continue;
    sigaction(g_ending_signals[i], &action, nullptr);
  }
  static bool at_exit_registered = false;
  if (!at_exit_registered) {
    std::atexit(AtExit);
    at_exit_registered = true;
  }
  g_given_back = 0;
  g_armed = true;
  return true;
}

void Taken(const std::string& reset) {
  g_reset_len = reset.size() < sizeof g_reset ? reset.size() : sizeof g_reset;
  std::memcpy(g_reset, reset.data(), g_reset_len);
  if (isatty(STDERR_FILENO) && g_saved_stderr < 0) {
    const int held = memfd_create("zantrel-stderr", MFD_CLOEXEC);
    const int saved = held >= 0 ? fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3) : -1;
    if (saved >= 0 && dup2(held, STDERR_FILENO) >= 0) {
      g_held_stderr = held;
      g_saved_stderr = saved;
    } else {
      if (saved >= 0) close(saved);
      if (held >= 0) close(held);
    }
  }
  g_taken = 1;
}

void CatchSignalsForHost() {
  const struct sigaction& old_int = g_old_actions[IndexOf(SIGINT)];
  if (old_int.sa_handler != SIG_IGN || (old_int.sa_flags & SA_SIGINFO)) {
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    action.sa_flags = SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
  }

  struct sigaction resize {};
  resize.sa_sigaction = OnResize;
  resize.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&resize.sa_mask);
  sigaction(SIGWINCH, &resize, &g_old_winch);
  g_host_signals = true;
}

bool TakeInterrupt() {
  if (g_interrupts == 0) return false;
  g_interrupts = g_interrupts - 1;
  return true;
}

bool TakeResize() {
  if (g_resized == 0) return false;
  g_resized = 0;
  return true;
}

int WakeFd() { return g_wake[0]; }

void DrainWake() {
  if (g_wake[0] < 0) return;
  char buf[64];
  while (read(g_wake[0], buf, sizeof buf) > 0) {
  }
}

void SetScreenText(std::string_view text) {
  const int spare = g_current == 0 ? 1 : 0;
  const std::size_t len = text.size() < kTextBytes ? text.size() : kTextBytes;
  std::memcpy(g_text[spare], text.data(), len);
  g_text_len[spare] = len;
  g_current = spare;
}

void Released() {
  if (!g_armed) return;
  if (!g_given_back) {
    g_given_back = 1;
    if (g_taken) {
      g_taken = 0;
      PrintLastScreen();
    } else {
      ReleaseStderr();
    }
  }
  for (int i = 0; i < g_signal_count; ++i) sigaction(g_ending_signals[i], &g_old_actions[i], nullptr);
  if (g_host_signals) {
    sigaction(SIGWINCH, &g_old_winch, nullptr);
    g_host_signals = false;
  }
  g_armed = false;
}

}  // namespace terminal::restore
