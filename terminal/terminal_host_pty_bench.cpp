// The program as a terminal sees it: the built binary runs in a
// pseudo-terminal of 80 x 25 (TERM=xterm-256color) and the benchmark types
// at it. What it reports:
//   bytes_per_key   the bytes the program sends back for one key
//   cpu_us_per_key  the program's own CPU time (its scheduler account) for
//                   one key, reading it and drawing the answer included
//   wakeups_per_s   on a clock screen, how often the idle program wakes
//   cpu_us_per_s    on a clock screen, the CPU it uses while idle
// The wall time of these runs says nothing (it is mostly waiting for the
// answer); the counters are the figures.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr const char* kEnter = "\r";
constexpr const char* kF1 = "\x1bOP";

// The program to run: the one built beside this benchmark, or another
// build's, to compare the two.
const char* Binary() {
  const char* other = std::getenv("ZANTREL_BENCH_BINARY");
  return other != nullptr && *other != '\0' ? other : ZANTREL_BINARY;
}

class ProgramInPty {
 public:
  ProgramInPty() {
    char pattern[] = "/tmp/zantrel-pty-bench-XXXXXX";
    if (mkdtemp(pattern) == nullptr) return;
    dir_ = pattern;
    const std::string make = std::string("'") + Binary() + "' new-season '" + dir_ + "/season' >/dev/null";
    if (std::system(make.c_str()) != 0) return;
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ == 0) {
      setenv("TERM", "xterm-256color", 1);
      setenv("LANG", "C.UTF-8", 1);
      unsetenv("LC_ALL");
      const std::string season = dir_ + "/season";
      execl(Binary(), Binary(), "--dir", season.c_str(), "--date", "1990-09-04", "--time", "10:00:00", "--silent",
            static_cast<char*>(nullptr));
      _exit(127);
    }
    if (pid_ > 0) fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  }

  ~ProgramInPty() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      Drain(200ms);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
    if (!dir_.empty()) std::system(("rm -rf '" + dir_ + "'").c_str());
  }

  bool Running() const { return pid_ > 0; }

  // Reads what the program sends until `text` has come (true) or the time
  // is up.
  bool WaitFor(const std::string& text, std::chrono::milliseconds timeout) {
    const auto end = Clock::now() + timeout;
    while (Clock::now() < end) {
      if (seen_.find(text) != std::string::npos) {
        seen_.clear();
        return true;
      }
      ReadSome(50ms);
    }
    return false;
  }

  // Sends keys and reads the answer: the first byte, then until the
  // program has been quiet for `quiet`. The bytes that came.
  std::size_t Type(const std::string& keys, std::chrono::milliseconds quiet = 5ms) {
    [[maybe_unused]] ssize_t n = write(master_, keys.data(), keys.size());
    const std::size_t before = bytes_;
    const auto end = Clock::now() + 1s;
    while (bytes_ == before && Clock::now() < end) ReadSome(10ms);
    while (ReadSome(quiet)) {
    }
    return bytes_ - before;
  }

  // Reads for a while, whatever comes.
  void Drain(std::chrono::milliseconds period) {
    const auto end = Clock::now() + period;
    while (Clock::now() < end) ReadSome(std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()));
  }

  std::size_t bytes() const { return bytes_; }

  // A cursor key as xterm sends it: in the mode the program asked for.
  std::string Arrow(char letter) const { return std::string(application_cursor_ ? "\x1bO" : "\x1b[") + letter; }

  // The program's time on a CPU so far, in nanoseconds.
  long long CpuNs() const {
    std::ifstream in("/proc/" + std::to_string(pid_) + "/schedstat");
    long long ns = 0;
    in >> ns;
    return ns;
  }

  // How often it went to sleep so far: each sleep ends in one wake-up.
  long long Sleeps() const {
    std::ifstream in("/proc/" + std::to_string(pid_) + "/status");
    std::string line;
    while (std::getline(in, line)) {
      if (line.rfind("voluntary_ctxt_switches:", 0) == 0) return std::atoll(line.substr(line.find(':') + 1).c_str());
    }
    return 0;
  }

 private:
  // One poll and read; false when nothing came within `timeout`.
  bool ReadSome(std::chrono::milliseconds timeout) {
    pollfd fd{master_, POLLIN, 0};
    if (poll(&fd, 1, static_cast<int>(timeout.count())) <= 0) return false;
    char buf[8192];
    const ssize_t n = read(master_, buf, sizeof buf);
    if (n <= 0) return false;
    bytes_ += static_cast<std::size_t>(n);
    // The cursor keys' mode: set by the program's keypad string, reset by
    // its end.
    const std::string data = tail_ + std::string(buf, static_cast<std::size_t>(n));
    const std::size_t set = data.rfind("\x1b[?1h"), reset = data.rfind("\x1b[?1l");
    if (set != std::string::npos || reset != std::string::npos) {
      application_cursor_ = set != std::string::npos && (reset == std::string::npos || set > reset);
    }
    tail_ = data.substr(data.size() > 5 ? data.size() - 5 : 0);
    seen_.append(buf, static_cast<std::size_t>(n));
    if (seen_.size() > 65536) seen_.erase(0, seen_.size() - 4096);
    return true;
  }

  std::string dir_;
  pid_t pid_ = -1;
  int master_ = -1;
  std::size_t bytes_ = 0;
  std::string seen_;
  std::string tail_;
  bool application_cursor_ = false;
};

// A fresh program for each benchmark, waiting in its date field.
std::unique_ptr<ProgramInPty> AtDateScreen() {
  auto p = std::make_unique<ProgramInPty>();
  if (!p->Running() || !p->WaitFor("Sunday", 20s)) return nullptr;
  p->Drain(300ms);
  return p;
}

// What a run of typing cost.
struct Typed {
  std::size_t bytes = 0;
  int keys = 0;
  long long cpu_ns = 0;
};

// Types the keys `keys_for(keys so far)` gives, once each iteration.
template <typename Keys>
Typed TypeEach(benchmark::State& state, ProgramInPty& p, Keys keys_for) {
  Typed typed;
  const long long cpu = p.CpuNs();
  for (auto _ : state) {
    for (const std::string& key : keys_for(typed.keys)) {
      typed.bytes += p.Type(key);
      ++typed.keys;
    }
  }
  typed.cpu_ns = p.CpuNs() - cpu;
  state.counters["bytes_per_key"] = static_cast<double>(typed.bytes) / typed.keys;
  state.counters["cpu_us_per_key"] = static_cast<double>(typed.cpu_ns) / 1000.0 / typed.keys;
  return typed;
}

// A cursor key in the date field: the cursor moves, no cell changes.
void BM_PtyCursorKey(benchmark::State& state) {
  auto program = AtDateScreen();
  if (!program) return state.SkipWithError("the program did not reach its date screen");
  ProgramInPty& p = *program;
  TypeEach(state, p, [&p](int n) { return std::vector<std::string>{p.Arrow(n % 2 == 0 ? 'C' : 'D')}; });
}
BENCHMARK(BM_PtyCursorKey)->Iterations(400)->UseRealTime()->Unit(benchmark::kMicrosecond);

// A digit typed into the date field and the cursor back onto it: one cell
// changes (the digits alternate) and the cursor moves twice.
void BM_PtyTypedDigit(benchmark::State& state) {
  auto program = AtDateScreen();
  if (!program) return state.SkipWithError("the program did not reach its date screen");
  ProgramInPty& p = *program;
  const Typed typed = TypeEach(state, p, [&p](int n) {
    return std::vector<std::string>{n % 4 == 0 ? "1" : "2", p.Arrow('D')};
  });
  state.counters["bytes_per_changed_cell"] = static_cast<double>(typed.bytes) / (typed.keys / 2);
}
BENCHMARK(BM_PtyTypedDigit)->Iterations(200)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The team choice of the data entry, idle, with its clock running.
void BM_PtyClockScreenIdle(benchmark::State& state) {
  auto program = AtDateScreen();
  if (!program) return state.SkipWithError("the program did not reach its date screen");
  ProgramInPty& p = *program;
  for (int i = 0; i < 5; ++i) {
    p.Type(kEnter, 300ms);
  }
  if (!p.WaitFor("Data Entry Section", 5s)) return state.SkipWithError("no main menu");
  p.Type(kF1, 300ms);
  p.Type(kEnter, 300ms);
  if (!p.WaitFor("Choose A Team", 5s)) return state.SkipWithError("no team choice");
  p.Drain(500ms);
  double seconds = 0;
  long long switches = 0, cpu = 0;
  std::size_t bytes = 0;
  for (auto _ : state) {
    const long long s0 = p.Sleeps(), c0 = p.CpuNs();
    const std::size_t b0 = p.bytes();
    const auto t0 = Clock::now();
    p.Drain(5s);
    seconds += std::chrono::duration<double>(Clock::now() - t0).count();
    switches += p.Sleeps() - s0;
    cpu += p.CpuNs() - c0;
    bytes += p.bytes() - b0;
  }
  state.counters["wakeups_per_s"] = static_cast<double>(switches) / seconds;
  state.counters["cpu_us_per_s"] = static_cast<double>(cpu) / 1000.0 / seconds;
  state.counters["bytes_per_s"] = static_cast<double>(bytes) / seconds;
}
BENCHMARK(BM_PtyClockScreenIdle)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
