#include "terminal/terminal_host.h"

// The one file that sees curses.
#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <term.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "pc/cp437.h"
#include "pc/virtual_pc.h"
#include "terminal/private/terminal_colours.h"
#include "terminal/private/terminal_decoder.h"
#include "terminal/private/terminal_keys.h"
#include "terminal/private/terminal_restore.h"

namespace terminal {

namespace {

using Clock = std::chrono::steady_clock;

// Keys read but not yet in the BIOS buffer are held back up to this many
// (a paste of a whole page); past it they are lost with a beep.
constexpr std::size_t kMostWaitingKeys = 65536;

// The terminal description's names of the keys the decoder knows
// without it too.
// The keypad's corners are Home, PgUp, End and PgDn; its centre is no key.
struct DescribedKey {
  const char* name;
  TerminalInput key;
};
namespace bk = pc::bios_key;
// clang-format off
constexpr DescribedKey kDescribedKeys[] = {
    {"kcuu1", KeyInput(bk::kUp)},       {"kcud1", KeyInput(bk::kDown)},     {"kcub1", KeyInput(bk::kLeft)},
    {"kcuf1", KeyInput(bk::kRight)},    {"khome", KeyInput(bk::kHome)},     {"kend", KeyInput(bk::kEnd)},
    {"kich1", KeyInput(bk::kInsert)},   {"kdch1", KeyInput(bk::kDelete)},   {"kpp", KeyInput(bk::kPageUp)},
    {"knp", KeyInput(bk::kPageDown)},   {"kcbt", KeyInput(bk::kShiftTab)},  {"ka1", KeyInput(bk::kHome)},
    {"ka3", KeyInput(bk::kPageUp)},     {"kb2", {}},                        {"kc1", KeyInput(bk::kEnd)},
    {"kc3", KeyInput(bk::kPageDown)},   {"kent", KeyInput(bk::kEnter)},
};
// clang-format on

// A tick is 1 / 18.2 s = 5,000,000 / 91 microseconds.
std::uint64_t TicksIn(Clock::duration elapsed) {
  const auto us = std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count();
  return us <= 0 ? 0 : static_cast<std::uint64_t>(us) * 91 / 5'000'000;
}

// The moment tick `n` begins, from the origin (rounded up, so that
// TicksIn(StartOfTick(n)) is n).
Clock::duration StartOfTick(std::uint64_t n) { return std::chrono::microseconds((n * 5'000'000 + 90) / 91); }

std::string TerminalString(const char* name) {
  const char* s = tigetstr(const_cast<char*>(name));
  if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return {};
  return s;
}

// Where Emit's bytes go: the terminal the host draws on. tputs hands out
// one byte at a time through a plain function, hence a file-scope target.
FILE* g_emit_target = nullptr;

int EmitByte(int byte) { return std::fputc(byte, g_emit_target); }

// Sends a capability string of the terminal's description (padding
// honoured) at once.
void Emit(const std::string& capability) {
  if (capability.empty() || g_emit_target == nullptr) return;
  tputs(capability.c_str(), 1, EmitByte);
  std::fflush(g_emit_target);
}

}  // namespace

struct TerminalHost::Impl {
  bool active = false;
  bool utf8 = false;
  SCREEN* screen = nullptr;
  ColourDepth depth = ColourDepth::kMono;
  bool dim_available = true;
  Clock::time_point origin;
  std::uint64_t base_ticks = 0;

  int in_fd = STDIN_FILENO, out_fd = STDOUT_FILENO;
  FILE* in_file = nullptr;
  FILE* out_file = nullptr;

  // What the terminal shows, to draw only the cells that changed.
  std::array<std::uint8_t, pc::kVideoBytes> shown{};
  // The rows of the last screen as text, for the one printed at the end.
  std::array<std::string, pc::kRows> row_text;
  pc::VirtualPc::Cursor shown_cursor;
  bool redraw = true;
  bool notice_shown = false;
  int cursor_mode = -1;

  // Keys: the terminal's bytes decoded, then held back in order until the
  // BIOS buffer has room and the screen fits.
  std::optional<TerminalDecoder> decoder;
  std::vector<TerminalInput> reports;
  std::deque<std::pair<std::uint8_t, std::uint8_t>> waiting;
  // The terminal's cursor-shape strings (DECSCUSR), when it has them; the
  // shape is put back with `shape_reset` at the end.
  std::string shape_set, shape_reset;
  bool shape_changed = false;

  void Start(pc::VirtualPc& pc);
  void Stop();

  std::uint64_t TicksNow() const { return base_ticks + TicksIn(Clock::now() - origin); }
  void CatchUp(pc::VirtualPc& pc, std::uint64_t limit);
  void TakeSignals(pc::VirtualPc& pc);
  void ReadInput(pc::VirtualPc& pc);
  void TakeReport(pc::VirtualPc& pc, const TerminalInput& in);
  void FillKeyboard(pc::VirtualPc& pc);
  void Resize();
  bool Fits() const { return LINES >= pc::kRows && COLS >= pc::kColumns; }
  std::int64_t NowMs() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - origin).count();
  }
  void SleepUntil(std::optional<std::uint64_t> tick);
  std::optional<std::uint64_t> NextWake(const pc::VirtualPc& pc, std::optional<std::uint64_t> limit) const;

  void Render(const pc::VirtualPc& pc);
  void DrawCells(const pc::VirtualPc& pc, int row, int first_col, int last_col);
  void DrawChanges(const pc::VirtualPc& pc);
  void PlaceCursor(const pc::VirtualPc::Cursor& cursor);
  void SetCursorMode(int mode);
  void ShowSizeNotice();
  void UpdateScreenText(const pc::VirtualPc& pc, bool all);
};

void TerminalHost::Impl::Start(pc::VirtualPc& pc) {
  std::setlocale(LC_ALL, "");
  utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  if (!isatty(in_fd) || !isatty(out_fd)) {
    std::fprintf(stderr, "zantrel: the screen needs a terminal on standard input and output (or --script FILE)\n");
    std::exit(1);
  }
  restore::Arm(out_fd);
  if (out_fd == STDOUT_FILENO && in_fd == STDIN_FILENO) {
    out_file = stdout;
    in_file = stdin;
  } else {
    out_file = fdopen(dup(out_fd), "w");
    in_file = fdopen(dup(in_fd), "r");
  }
  screen = newterm(nullptr, out_file, in_file);
  // A terminal that cannot put the cursor on a cell (TERM=dumb, an editor's
  // shell buffer) would get the screens as one run-on line.
  if (screen != nullptr && TerminalString("cup").empty()) {
    endwin();
    delscreen(screen);
    screen = nullptr;
  }
  if (screen == nullptr) {
    restore::Released();
    const char* term = std::getenv("TERM");
    std::fprintf(stderr,
                 "zantrel: cannot use this terminal (TERM=%s); run it in one that can place the cursor, "
                 "or headless with --script FILE\n",
                 term ? term : "");
    std::exit(1);
  }
  raw();  // Ctrl-C, Ctrl-Z and Ctrl-S arrive as keys
  noecho();
  nonl();
  // The host decodes the key sequences itself (curses knows only those of
  // the terminal's description); the keypad is still put into the mode
  // the description's sequences are for.
  keypad(stdscr, FALSE);
  g_emit_target = out_file;
  Emit(TerminalString("smkx"));
  decoder.emplace(utf8);
  for (const DescribedKey& key : kDescribedKeys) decoder->AddSequence(TerminalString(key.name), key.key);
  for (int n = 1; n <= 63; ++n) {
    decoder->AddSequence(TerminalString(("kf" + std::to_string(n)).c_str()), KeyOfFunctionKey(n));
  }
  meta(stdscr, TRUE);
  nodelay(stdscr, TRUE);
  intrflush(stdscr, FALSE);
  typeahead(-1);  // finish each drawing even when keys are waiting

  if (has_colors()) {
    start_color();
    assume_default_colors(COLOR_WHITE, COLOR_BLACK);
  }
  depth = ChooseColourDepth(has_colors(), COLORS, COLOR_PAIRS);
  dim_available = !TerminalString("dim").empty();
  for (int pair = 1; pair < PairCount(depth); ++pair) {
    PairColours c = ColoursOfPair(pair, depth);
    init_pair(static_cast<short>(pair), static_cast<short>(c.foreground), static_cast<short>(c.background));
  }

  shape_set = TerminalString("Ss");
  shape_reset = TerminalString("Se");
  if (shape_reset.empty()) shape_set.clear();
  restore::Taken(TerminalString("sgr0") + TerminalString("cnorm") + shape_reset + TerminalString("rmkx") +
                 TerminalString("rmcup"));
  restore::CatchSignalsForHost();
  active = true;
  origin = Clock::now();
  base_ticks = pc.ticks();
  redraw = true;
}

void TerminalHost::Impl::Stop() {
  if (!active) return;
  active = false;
  curs_set(1);
  if (shape_changed) Emit(shape_reset);
  Emit(TerminalString("rmkx"));
  endwin();
  restore::Released();
  delscreen(screen);
  screen = nullptr;
  if (out_file != stdout) {
    std::fclose(out_file);
    std::fclose(in_file);
  }
  out_file = in_file = nullptr;
  g_emit_target = nullptr;
}

void TerminalHost::Impl::CatchUp(pc::VirtualPc& pc, std::uint64_t limit) {
  const std::uint64_t target = std::min(TicksNow(), limit);
  while (pc.ticks() < target) pc.AdvanceTick();
}

void TerminalHost::Impl::TakeSignals(pc::VirtualPc& pc) {
  while (restore::TakeInterrupt()) pc.Interrupt();
}

void TerminalHost::Impl::ReadInput(pc::VirtualPc& pc) {
  if (restore::TakeResize()) Resize();
  // Everything waiting is read at once: one read for a whole paste.
  const std::int64_t now = NowMs();
  reports.clear();
  decoder->Expire(now, reports);
  std::uint8_t buf[4096];
  for (;;) {
    pollfd fd{in_fd, POLLIN, 0};
    if (poll(&fd, 1, 0) <= 0 || !(fd.revents & POLLIN)) break;
    const ssize_t n = read(in_fd, buf, sizeof buf);
    if (n <= 0) break;
    for (ssize_t i = 0; i < n; ++i) decoder->Feed(buf[i], now, reports);
    if (static_cast<std::size_t>(n) < sizeof buf) break;
  }
  for (const TerminalInput& report : reports) TakeReport(pc, report);
  FillKeyboard(pc);
}

// F10 (once armed) and Ctrl-C act as soon as they are read, ahead of the
// keys still waiting; every other key waits its turn.
void TerminalHost::Impl::TakeReport(pc::VirtualPc& pc, const TerminalInput& in) {
  switch (in.kind) {
    case TerminalInput::Kind::kKey:
      if (in.key == pc::bios_key::F(10) && pc.QuitArmed() && Fits()) {
        pc.KeyArrives(in.key.ch, in.key.scan);
      } else if (waiting.size() < kMostWaitingKeys) {
        waiting.emplace_back(in.key.ch, in.key.scan);
      } else {
        beep();
      }
      break;
    case TerminalInput::Kind::kInterrupt: pc.Interrupt(); break;
    case TerminalInput::Kind::kUnknown: beep(); break;
    case TerminalInput::Kind::kNone: break;
  }
}

// Keys enter the BIOS buffer while it has room, never while the screen is
// too small to show what they do, and not after a quit request: those wait
// for the closing screen.
void TerminalHost::Impl::FillKeyboard(pc::VirtualPc& pc) {
  while (!waiting.empty() && !pc.QuitPending() && Fits() && pc.keyboard().Count() < pc::KeyboardBuffer::kCapacity) {
    const auto [ch, scan_code] = waiting.front();
    waiting.pop_front();
    pc.KeyArrives(ch, scan_code);
  }
}

void TerminalHost::Impl::Resize() {
  winsize size{};
  if (ioctl(out_fd, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    resizeterm(size.ws_row, size.ws_col);
  }
  redraw = true;
  clearok(curscr, TRUE);
}

std::optional<std::uint64_t> TerminalHost::Impl::NextWake(const pc::VirtualPc& pc,
                                                          std::optional<std::uint64_t> limit) const {
  std::optional<std::uint64_t> tick = limit;
  auto consider = [&tick](std::uint64_t t) { tick = tick ? std::min(*tick, t) : t; };
  const std::uint64_t next = pc.ticks() + 1;
  // The clock redraws itself from the tick hook, once a second: the ticks
  // between change nothing on the screen and are caught up at the wake.
  if (pc.HasTickHook()) consider(std::max(pc.TickHookDue(), next));
  // A timed wait's end; one already passed is taken as the next tick, so
  // that its waiter never sleeps until a key.
  if (pc.WakeTick() != 0) consider(std::max(pc.WakeTick(), next));
  return tick;
}

void TerminalHost::Impl::SleepUntil(std::optional<std::uint64_t> tick) {
  timespec timeout{};
  timespec* wait = nullptr;  // no deadline: until a key or a signal
  std::optional<Clock::time_point> until;
  if (tick) until = origin + StartOfTick(*tick - base_ticks);
  // A begun key sequence whose rest is late is taken as it stands.
  if (const auto deadline = decoder->Deadline()) {
    const Clock::time_point at = origin + std::chrono::milliseconds(*deadline);
    until = until ? std::min(*until, at) : at;
  }
  if (until) {
    const auto left = *until - Clock::now();
    if (left > Clock::duration::zero()) {
      const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
      timeout.tv_sec = static_cast<time_t>(ns / 1'000'000'000);
      timeout.tv_nsec = static_cast<long>(ns % 1'000'000'000);
    }
    wait = &timeout;
  }
  pollfd fds[2] = {{in_fd, POLLIN, 0}, {restore::WakeFd(), POLLIN, 0}};
  const int n = ppoll(fds, fds[1].fd >= 0 ? 2 : 1, wait, nullptr);
  if (n < 0) return;  // a signal: the caller looks again
  if (fds[1].revents & POLLIN) restore::DrainWake();
  if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {
    // The terminal is gone (its hang-up was ignored): nothing can answer
    // the program any more.
    Stop();
    std::fprintf(stderr, "zantrel: the terminal went away\n");
    throw pc::ProgramEnd{1};
  }
}

// Rebuilds the text of the rows that changed since the last drawing (all
// of them with `all`) and hands the whole screen to the restore.
void TerminalHost::Impl::UpdateScreenText(const pc::VirtualPc& pc, bool all) {
  const auto& video = pc.video();
  for (int row = 1; row <= pc::kRows; ++row) {
    const std::size_t at = static_cast<std::size_t>((row - 1) * pc::kRowStride);
    if (!all && std::memcmp(video.data() + at, shown.data() + at, pc::kRowStride) == 0) continue;
    std::string& line = row_text[row - 1];
    line.clear();
    for (int col = 1; col <= pc::kColumns; ++col) {
      const std::uint8_t ch = pc.CharAt(row, col);
      if (utf8) {
        line += pc::Cp437Glyph(ch);
      } else {
        line.push_back(pc::Cp437Ascii(ch));
      }
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
  }
  std::string text;
  for (const std::string& line : row_text) {
    text += line;
    text += '\n';
  }
  // Blank rows at the bottom would only push the rest off a small terminal.
  while (text.size() >= 2 && text[text.size() - 2] == '\n') text.pop_back();
  if (text == "\n") text.clear();
  restore::SetScreenText(text);
}

// Mode 0 hidden, 1 underline, 2 block. Showing always goes through the
// normal cursor first: a "very visible" cursor alone does not undo a hidden
// one on every terminal (tmux and screen only switch its blinking).
void TerminalHost::Impl::SetCursorMode(int mode) {
  if (mode == cursor_mode) return;
  cursor_mode = mode;
  if (mode == 0) {
    curs_set(0);
    return;
  }
  curs_set(1);
  if (!shape_set.empty()) {
    // Blinking block or blinking underline, as a PC's cursor blinks.
    Emit(tparm(shape_set.c_str(), mode == 2 ? 1 : 3));
    shape_changed = true;
  } else if (mode == 2) {
    curs_set(2);
  }
}

void TerminalHost::Impl::PlaceCursor(const pc::VirtualPc::Cursor& cursor) {
  if (!cursor.visible) {
    SetCursorMode(0);
    return;
  }
  // Column 81 is a pending wrap after printing into column 80.
  const int row = std::clamp(cursor.row, 1, pc::kRows);
  const int col = std::clamp(cursor.col, 1, pc::kColumns);
  move(row - 1, col - 1);
  SetCursorMode(cursor.start_line <= 3 ? 2 : 1);
}

void TerminalHost::Impl::DrawCells(const pc::VirtualPc& pc, int row, int first_col, int last_col) {
  std::array<cchar_t, pc::kColumns> cells{};
  for (int col = first_col; col <= last_col; ++col) {
    const CellLook look = LookOf(pc.AttrAt(row, col), depth, dim_available);
    const std::uint8_t ch = pc.CharAt(row, col);
    wchar_t glyph[2] = {L' ', L'\0'};
    if (!look.hidden) {
      glyph[0] = utf8 ? static_cast<wchar_t>(pc::Cp437CodePoint(ch)) : static_cast<wchar_t>(pc::Cp437Ascii(ch));
    }
    attr_t attrs = A_NORMAL;
    if (look.bold) attrs |= A_BOLD;
    if (look.dim) attrs |= A_DIM;
    if (look.blink) attrs |= A_BLINK;
    if (look.reverse) attrs |= A_REVERSE;
    setcchar(&cells[col - first_col], glyph, attrs, static_cast<short>(look.pair), nullptr);
  }
  // Writing a run of cells at once neither moves the cursor nor scrolls at
  // the bottom-right corner.
  mvadd_wchnstr(row - 1, first_col - 1, cells.data(), last_col - first_col + 1);
}

// Hands curses only the cells that differ from what it was last given: a
// key that moves the cursor passes no cell at all, and curses then
// compares only the rows it was handed.
void TerminalHost::Impl::DrawChanges(const pc::VirtualPc& pc) {
  const auto& video = pc.video();
  for (int row = 1; row <= pc::kRows; ++row) {
    const std::size_t at = static_cast<std::size_t>((row - 1) * pc::kRowStride);
    int first = 0, last = -1;
    if (redraw) {
      last = pc::kColumns - 1;
    } else {
      if (std::memcmp(video.data() + at, shown.data() + at, pc::kRowStride) == 0) continue;
      while (video[at + 2 * first] == shown[at + 2 * first] && video[at + 2 * first + 1] == shown[at + 2 * first + 1]) {
        ++first;
      }
      last = pc::kColumns - 1;
      while (video[at + 2 * last] == shown[at + 2 * last] && video[at + 2 * last + 1] == shown[at + 2 * last + 1]) {
        --last;
      }
    }
    DrawCells(pc, row, first + 1, last + 1);
  }
}

void TerminalHost::Impl::ShowSizeNotice() {
  if (notice_shown && !redraw) return;
  erase();
  attrset(A_NORMAL);
  // Word-wrapped to the width there is; a size ("80 x 25", written with
  // \x01 for its blanks here) stays on one line.
  char text[160];
  std::snprintf(text, sizeof text,
                "Zantrel needs a terminal of at least %d\x01x\x01%d; this one is %d\x01x\x01%d. Please enlarge it.",
                pc::kColumns, pc::kRows, COLS, LINES);
  const int width = std::max(COLS, 1);
  int row = 0;
  std::string line, word;
  auto flush_line = [&] {
    std::replace(line.begin(), line.end(), '\x01', ' ');
    if (row < LINES) mvaddnstr(row, 0, line.c_str(), width);
    ++row;
    line.clear();
  };
  for (const char* p = text;; ++p) {
    if (*p == ' ' || *p == '\0') {
      if (!line.empty() && static_cast<int>(line.size() + 1 + word.size()) > width) flush_line();
      if (!line.empty()) line += ' ';
      line += word;
      word.clear();
      if (*p == '\0') break;
    } else {
      word.push_back(*p);
    }
  }
  if (!line.empty()) flush_line();
  SetCursorMode(0);
  refresh();
  notice_shown = true;
  redraw = false;
}

void TerminalHost::Impl::Render(const pc::VirtualPc& pc) {
  const bool video_changed = pc.video() != shown;
  if (video_changed || redraw) UpdateScreenText(pc, redraw);
  if (LINES < pc::kRows || COLS < pc::kColumns) {
    ShowSizeNotice();
    return;
  }
  const auto& cursor = pc.cursor();
  const bool cursor_changed = cursor.row != shown_cursor.row || cursor.col != shown_cursor.col ||
                              cursor.visible != shown_cursor.visible || cursor.start_line != shown_cursor.start_line;
  if (notice_shown) {
    notice_shown = false;
    redraw = true;
  }
  if (!redraw && !video_changed && !cursor_changed) return;
  if (redraw) erase();  // the part of a larger terminal outside 80 x 25 stays blank
  DrawChanges(pc);
  PlaceCursor(cursor);
  refresh();
  shown = pc.video();
  shown_cursor = cursor;
  redraw = false;
}

TerminalHost::TerminalHost(int in_fd, int out_fd) : impl_(std::make_unique<Impl>()) {
  impl_->in_fd = in_fd;
  impl_->out_fd = out_fd;
}

TerminalHost::~TerminalHost() { impl_->Stop(); }

void TerminalHost::Begin(pc::VirtualPc& pc) { impl_->Start(pc); }

void TerminalHost::OnEmptyKeyRead(pc::VirtualPc& pc) {
  Impl& t = *impl_;
  const std::uint64_t start = pc.ticks();
  for (;;) {
    t.TakeSignals(pc);
    t.CatchUp(pc, UINT64_MAX);
    t.ReadInput(pc);
    // A key, a quit request or a passed tick: the program reads on.
    if (!pc.keyboard().Empty() || pc.QuitPending() || pc.ticks() > start) return;
    t.Render(pc);
    t.SleepUntil(t.NextWake(pc, std::nullopt));
  }
}

void TerminalHost::PassTime(pc::VirtualPc& pc, std::uint64_t until_tick) {
  Impl& t = *impl_;
  for (;;) {
    t.TakeSignals(pc);
    t.CatchUp(pc, until_tick);
    t.ReadInput(pc);
    if (pc.ticks() >= until_tick || pc.QuitPending()) return;
    t.Render(pc);
    t.SleepUntil(t.NextWake(pc, until_tick));
  }
}

void TerminalHost::Show(pc::VirtualPc& pc) {
  if (impl_->active) impl_->Render(pc);
}

void TerminalHost::DropWaitingKeys(pc::VirtualPc&) { impl_->waiting.clear(); }

void TerminalHost::Beep(pc::VirtualPc&) {
  if (impl_->active) beep();
}

void TerminalHost::Finish(pc::VirtualPc& pc, int) {
  if (!impl_->active) return;
  impl_->Render(pc);
  impl_->Stop();
}

}  // namespace terminal
