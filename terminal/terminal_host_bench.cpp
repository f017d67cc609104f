// How long the terminal host takes to draw: the whole screen new (a screen
// change), one row changed (a field typed into, the clock), the cursor
// moved alone. The host draws into a pseudo-terminal (TERM=xterm-256color)
// whose other side is read away; bytes_per_drawing is what it sent.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <thread>

#include "pc/virtual_pc.h"
#include "terminal/terminal_host.h"
#include "tests/support/pc_fixture.h"

namespace {

using pc::kColumns;
using pc::kRows;

class DrawingRig {
 public:
  DrawingRig() {
    winsize size{};
    size.ws_row = pc::kRows;
    size.ws_col = pc::kColumns;
    if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) return;
    setenv("TERM", "xterm-256color", 1);
    setenv("LANG", "C.UTF-8", 1);
    unsetenv("LC_ALL");
    reader_ = std::thread([this] {
      char buf[65536];
      while (!stop_) {
        pollfd fd{master_, POLLIN, 0};
        if (poll(&fd, 1, 20) <= 0) continue;
        const ssize_t n = read(master_, buf, sizeof buf);
        if (n <= 0) break;
        bytes_ += static_cast<std::size_t>(n);
      }
    });
    host_ = std::make_unique<terminal::TerminalHost>(slave_, slave_);
    pc_ = std::make_unique<scenario::TestPc>(scenario::PcOptions{.own_host = host_.get()});
    host_->Begin(pc_->pc);
    host_->Show(pc_->pc);
  }

  ~DrawingRig() {
    if (host_) host_->Finish(pc_->pc, 0);
    stop_ = true;
    if (reader_.joinable()) reader_.join();
    if (slave_ >= 0) close(slave_);
    if (master_ >= 0) close(master_);
  }

  bool Ok() const { return host_ != nullptr; }
  pc::VirtualPc& pc() { return pc_->pc; }
  void Show() { host_->Show(pc_->pc); }
  // The bytes sent so far, once the reader has caught up with them.
  std::size_t Bytes() {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return bytes_;
  }

 private:
  int master_ = -1, slave_ = -1;
  std::thread reader_;
  std::atomic<bool> stop_{false};
  std::atomic<std::size_t> bytes_{0};
  std::unique_ptr<terminal::TerminalHost> host_;
  std::unique_ptr<scenario::TestPc> pc_;  ///< on host_, over a scratch drive of its own
};

// Runs `change` then draws, each iteration; reports the bytes a drawing
// sent.
template <typename Change>
void Draw(benchmark::State& state, Change change) {
  DrawingRig rig;
  if (!rig.Ok()) return state.SkipWithError("no pseudo-terminal");
  const std::size_t before = rig.Bytes();
  int n = 0;
  for (auto _ : state) {
    change(rig.pc(), n++);
    rig.Show();
  }
  state.counters["bytes_per_drawing"] = static_cast<double>(rig.Bytes() - before) / n;
}

void BM_DrawWholeScreen(benchmark::State& state) {
  Draw(state, [](pc::VirtualPc& pc, int n) {
    for (int row = 1; row <= pc::kRows; ++row) {
      for (int col = 1; col <= pc::kColumns; ++col) {
        pc.SetCell(row, col, static_cast<std::uint8_t>('A' + (row + col + n) % 26),
                   static_cast<std::uint8_t>(n % 2 == 0 ? 0x17 : 0x1F));
      }
    }
  });
}
BENCHMARK(BM_DrawWholeScreen)->Unit(benchmark::kMicrosecond);

void BM_DrawChangedRow(benchmark::State& state) {
  Draw(state, [](pc::VirtualPc& pc, int n) {
    const int row = 1 + n % pc::kRows;
    for (int col = 1; col <= pc::kColumns; ++col) {
      pc.SetCell(row, col, static_cast<std::uint8_t>('a' + (col + n) % 26), 0x17);
    }
  });
}
BENCHMARK(BM_DrawChangedRow)->Unit(benchmark::kMicrosecond);

void BM_DrawCursorMove(benchmark::State& state) {
  Draw(state, [](pc::VirtualPc& pc, int n) {
    pc.cursor().visible = true;
    pc.cursor().row = 9;
    pc.cursor().col = 36 + n % 8;
  });
}
BENCHMARK(BM_DrawCursorMove)->Unit(benchmark::kMicrosecond);

}  // namespace
