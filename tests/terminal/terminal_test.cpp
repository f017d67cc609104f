// The program in a real terminal: tmux runs it in a private server, the
// test types keys with send-keys and reads the screen with capture-pane.
// The server (and with it the program) ends with the test, even when the
// test process is killed: a child of the test's kills it then.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "season/new_season.h"
#include "tests/support/support.h"
#include "tests/testing/season_fixture.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string Quote(const std::string& text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'') {
      out += "'\\''";
    } else {
      out += c;
    }
  }
  return out + "'";
}

// Runs a shell command; its standard output (and error) as text.
std::string Shell(const std::string& command) {
  std::string out;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return out;
  char buf[4096];
  std::size_t n = 0;
  while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
  pclose(pipe);
  return out;
}

bool TmuxInstalled() { return std::system("command -v tmux >/dev/null 2>&1") == 0; }

// A child that waits for this process to die, however it dies, and then
// runs `command` (with /bin/sh); ended without running it by EndReaper.
pid_t StartReaper(const std::string& command) {
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid != 0) return pid;
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTERM);
  sigprocmask(SIG_BLOCK, &set, nullptr);
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  if (getppid() == parent) {
    int sig = 0;
    sigwait(&set, &sig);
  }
  execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
  _exit(127);
}

void EndReaper(pid_t pid) {
  if (pid <= 0) return;
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

// A temporary season directory and a tmux server of its own.
class TerminalRun : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
    scratch_ = std::make_unique<scenario::TempDir>();
    root_ = scratch_->path();
    season_ = root_ / "season";
    std::ostringstream err;
    if (season::MakeNewSeason(season_.string(), err) != 0) {
      // No season maker yet: the start-up only looks for the two files.
      fs::create_directories(season_);
      std::ofstream(season_ / "FOOTBALL.DAT") << "";
      std::ofstream(season_ / "SCHEDULE.90") << "";
    }
    ASSERT_TRUE(fs::exists(season_ / "FOOTBALL.DAT")) << err.str();
    // The server's socket in the scratch folder, so that it goes with it.
    socket_ = (root_ / "tmux.sock").string();
    reaper_ = StartReaper(TmuxCommand("kill-server") + " >/dev/null 2>&1");
    std::ofstream(root_ / "tmux.conf") << "set -g status off\n";
  }

  void TearDown() override {
    EndReaper(reaper_);
    if (!socket_.empty()) Tmux("kill-server");
  }

  std::string TmuxCommand(const std::string& args) const {
    return "env -u LC_ALL LANG=C.UTF-8 tmux -u -S " + Quote(socket_) + " -f " + Quote((root_ / "tmux.conf").string()) +
           " " + args;
  }
  std::string Tmux(const std::string& args) { return Shell(TmuxCommand(args)); }

  // Starts the program in a new session of the given size. The pane's shell
  // writes the program's process id and, after it ends, its exit code, and
  // then stays, so that what the program left on the terminal can be read.
  void Start(int width, int height, const std::string& environment = "") {
    const std::string program = "echo $$ > " + Quote((root_ / "pid").string()) + "; exec env -u LC_ALL LANG=C.UTF-8 " +
                                environment + " " + Quote(ZANTREL_BINARY) + " --dir " + Quote(season_.string()) +
                                " --date 1990-09-04 --silent";
    // The terminal's modes are kept before and after, as `stty -g` prints
    // them; no core file is left behind by the signals that dump one.
    const std::string pane = "ulimit -c 0; stty -g > " + Quote((root_ / "stty-before").string()) + "; sh -c " +
                             Quote(program) + "; code=$?; stty -g > " + Quote((root_ / "stty-after").string()) +
                             "; echo \"zantrel exited with $code\"; exec sleep 600";
    Tmux("new-session -d -x " + std::to_string(width) + " -y " + std::to_string(height) + " " + Quote(pane));
  }

  std::string Screen() { return Tmux("capture-pane -p"); }
  std::string Coloured() { return Tmux("capture-pane -p -e"); }
  std::string Pane(const std::string& format) { return Tmux("display-message -p " + Quote(format)); }
  void Keys(const std::string& keys) { Tmux("send-keys " + keys); }

  // Polls the screen until `text` shows; false after `timeout`.
  bool WaitFor(const std::string& text, std::chrono::seconds timeout = 30s) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
      if (Screen().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(100ms);
    }
    return false;
  }

  std::string ReadText(const std::string& name) {
    std::ifstream in(root_ / name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  int ProgramPid() {
    int pid = 0;
    std::ifstream(root_ / "pid") >> pid;
    return pid;
  }

  // From the title to the main menu: every screen of the week set-up is
  // answered with Enter (the found date, the found week, YES, the vig, the
  // previous season's statistics).
  bool ReachMenu() {
    const auto end = std::chrono::steady_clock::now() + 40s;
    std::string last;
    auto last_change = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() < end) {
      const std::string screen = Screen();
      if (screen.find("Data Entry Section") != std::string::npos) return true;
      if (screen.find("zantrel exited") != std::string::npos) return false;
      const auto now = std::chrono::steady_clock::now();
      if (screen != last) {
        last = screen;
        last_change = now;
      } else if (screen.find("Zantrel") == std::string::npos && now - last_change > 700ms) {
        Keys("Enter");
        last_change = now;
      }
      std::this_thread::sleep_for(100ms);
    }
    return false;
  }

  std::unique_ptr<scenario::TempDir> scratch_;
  fs::path root_, season_;
  std::string socket_;
  pid_t reaper_ = 0;
};

TEST_F(TerminalRun, RunsToTheMenuAndLeavesTheClosingScreenBehind) {
  Start(80, 25);
  ASSERT_TRUE(WaitFor("Zantrel")) << Screen();
  // Code page 437 frames appear as their glyphs.
  EXPECT_NE(Screen().find("┌───────────────────────────────┐"), std::string::npos) << Screen();
  // The date field shows the terminal's cursor on its first digit (row 9,
  // column 36), coming from the title, where it was hidden.
  ASSERT_TRUE(WaitFor("Please Enter This Sunday's Date")) << Screen();
  EXPECT_EQ(Pane("#{cursor_flag} #{cursor_x},#{cursor_y}"), "1 35,8\n");
  ASSERT_TRUE(ReachMenu()) << Screen();
  // The menu is light grey on blue inside a red frame.
  const std::string coloured = Coloured();
  EXPECT_NE(coloured.find("\x1b[44m"), std::string::npos);
  EXPECT_NE(coloured.find("\x1b[41m"), std::string::npos);
  EXPECT_NE(Screen().find("║ F1  ║    ║   Data Entry Section    ║"), std::string::npos) << Screen();

  Keys("F10");
  ASSERT_TRUE(WaitFor("Thank You.", 10s)) << Screen();
  Keys("Enter");
  ASSERT_TRUE(WaitFor("zantrel exited with 0", 10s)) << Screen();
  // The terminal is back in its own mode, cursor shown, and the last screen
  // stays readable above the prompt.
  const std::string after = Screen();
  EXPECT_NE(after.find("║      Thank You For Using Zantrel To Play The Spread      ║"), std::string::npos) << after;
  EXPECT_NE(after.find("Press  ◄─┘  To End"), std::string::npos) << after;
  EXPECT_EQ(Pane("#{alternate_on} #{cursor_flag}"), "0 1\n");
}

TEST_F(TerminalRun, SmallTerminalShowsANoticeUntilEnlarged) {
  Start(60, 20);
  ASSERT_TRUE(WaitFor("Zantrel needs a terminal of at least 80 x 25", 10s)) << Screen();
  EXPECT_NE(Screen().find("60 x 20"), std::string::npos) << Screen();
  Tmux("resize-window -x 80 -y 25");
  ASSERT_TRUE(WaitFor("│            Zantrel            │", 10s)) << Screen();
  EXPECT_EQ(Screen().find("needs a terminal"), std::string::npos) << Screen();
  // Ctrl-C comes through raw mode as a key; before the week set-up it ends
  // the program at once.
  Keys("C-c");
  ASSERT_TRUE(WaitFor("zantrel exited with 0", 10s)) << Screen();
  EXPECT_EQ(Pane("#{alternate_on} #{cursor_flag}"), "0 1\n");
}

TEST_F(TerminalRun, ATerminalThatCannotPlaceTheCursorIsRefused) {
  Start(80, 25, "TERM=dumb");
  ASSERT_TRUE(WaitFor("zantrel exited with 1", 10s)) << Screen();
  EXPECT_NE(Screen().find("zantrel: cannot use this terminal (TERM=dumb)"), std::string::npos) << Screen();
  EXPECT_EQ(Screen().find("Zantrel "), std::string::npos) << Screen();
}

TEST_F(TerminalRun, KilledProgramGivesTheTerminalBack) {
  Start(80, 25);
  ASSERT_TRUE(WaitFor("│            Zantrel            │", 10s)) << Screen();
  const int pid = ProgramPid();
  ASSERT_GT(pid, 0);
  ASSERT_EQ(kill(pid, SIGTERM), 0);
  ASSERT_TRUE(WaitFor("zantrel exited with 143", 10s)) << Screen();
  const std::string after = Screen();
  EXPECT_NE(after.find("│            Zantrel            │"), std::string::npos) << after;
  EXPECT_EQ(Pane("#{alternate_on} #{cursor_flag}"), "0 1\n");
}

// Bytes as tmux's send-keys -H takes them: two hex digits each.
std::string Hex(const std::string& bytes) {
  std::string out;
  char buf[4];
  for (unsigned char c : bytes) {
    std::snprintf(buf, sizeof buf, "%02x ", c);
    out += buf;
  }
  return out;
}

TEST_F(TerminalRun, APasteOfFortyKeysReachesTheStatisticsFormWhole) {
  Start(80, 25);
  ASSERT_TRUE(ReachMenu()) << Screen();
  Keys("F1");
  ASSERT_TRUE(WaitFor("In This Section", 10s)) << Screen();
  Keys("Enter");
  ASSERT_TRUE(WaitFor("Choose A Team", 10s)) << Screen();
  // All at once: the 49ers, their six values, YES, then the Bears and
  // five of theirs; far more than the 15 keys the BIOS buffer holds.
  const std::string paste = "a123\r456\r789\r321\r654\r987\r\rb11\r22\r33\r44\r5\r";
  ASSERT_EQ(paste.size(), 41u);
  Keys("-H " + Hex(paste));
  ASSERT_TRUE(WaitFor("Points Scored Against [ 0 ]?", 10s)) << Screen();
  const std::string screen = Screen();
  EXPECT_NE(screen.find("BEARS"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Points Scored For     [ 0 ]? 5"), std::string::npos) << screen;
  const season::TeamStats stats = scenario::SeasonFile(season_.string()).Team(1).stats;
  EXPECT_EQ(stats.RYF, 123);
  EXPECT_EQ(stats.PYF, 456);
  EXPECT_EQ(stats.RYA, 789);
  EXPECT_EQ(stats.PYA, 321);
  EXPECT_EQ(stats.PTF, 654);
  EXPECT_EQ(stats.PTA, 987);
}

TEST_F(TerminalRun, FTenIsOneKeyUnderADescriptionWithoutIt) {
  // The VT100 description names no F10; tmux still sends ESC [ 2 1 ~.
  Start(80, 25, "TERM=vt100");
  ASSERT_TRUE(WaitFor("Please Enter This Sunday's Date")) << Screen();
  Keys("F10");
  ASSERT_TRUE(WaitFor("Thank You.", 10s)) << Screen();
}

TEST_F(TerminalRun, AnUnknownSequenceIsOneBeepAndTypesNothing) {
  Start(80, 25);
  ASSERT_TRUE(WaitFor("Please Enter This Sunday's Date")) << Screen();
  std::this_thread::sleep_for(300ms);
  const std::string before = Screen();
  const std::string output = (root_ / "output").string();
  Tmux("pipe-pane -O " + Quote("cat > " + Quote(output)));
  Keys("-H " + Hex("\x1b[99~"));
  std::this_thread::sleep_for(700ms);
  Tmux("pipe-pane");
  EXPECT_EQ(Screen(), before);
  const std::string sent = ReadText("output");
  EXPECT_EQ(std::count(sent.begin(), sent.end(), '\a'), 1) << sent;
}

TEST_F(TerminalRun, AKeyPressedUnderTheNoticeActsOnceTheScreenFits) {
  Start(80, 25);
  ASSERT_TRUE(ReachMenu()) << Screen();
  Tmux("resize-window -x 60 -y 20");
  ASSERT_TRUE(WaitFor("Please enlarge it.", 10s)) << Screen();
  Keys("F1");
  std::this_thread::sleep_for(500ms);
  Tmux("resize-window -x 80 -y 25");
  ASSERT_TRUE(WaitFor("In This Section, Enter The YEAR TO", 10s)) << Screen();
}

TEST_F(TerminalRun, KeysWaitWhileTheTerminalIsTooSmall) {
  Start(80, 25);
  ASSERT_TRUE(ReachMenu()) << Screen();
  Tmux("resize-window -x 60 -y 20");
  ASSERT_TRUE(WaitFor("Please enlarge it.", 10s)) << Screen();
  Keys("F1");
  std::this_thread::sleep_for(1s);
  // Ended under the notice, the program prints the screen it had: still
  // the menu, the key never reached it.
  ASSERT_EQ(kill(ProgramPid(), SIGTERM), 0);
  ASSERT_TRUE(WaitFor("zantrel exited with 143", 10s)) << Screen();
  const std::string after = Tmux("capture-pane -p -S -200");
  EXPECT_NE(after.find("Game Selection Section"), std::string::npos) << after;
  EXPECT_EQ(after.find("In This Section"), std::string::npos) << after;
}

// Every signal whose default ends a program, sent while the title shows:
// the shell gets its terminal back as it was (main screen, cursor shown,
// the same modes), with the last screen above the prompt. The crash
// signals take the same way as a fault of the program's own.
struct FatalSignal {
  const char* name;
  int number;
};
void PrintTo(const FatalSignal& signal, std::ostream* out) { *out << "SIG" << signal.name; }

class TerminalRestore : public TerminalRun, public ::testing::WithParamInterface<FatalSignal> {};

TEST_P(TerminalRestore, EachFatalSignalGivesTheTerminalBack) {
  const FatalSignal signal = GetParam();
  Start(80, 25);
  ASSERT_TRUE(WaitFor("│            Zantrel            │", 10s)) << Screen();
  ASSERT_EQ(Pane("#{alternate_on} #{cursor_flag}"), "1 0\n");
  const int pid = ProgramPid();
  ASSERT_GT(pid, 0);
  ASSERT_EQ(kill(pid, signal.number), 0);
  // SIGINT from outside is Ctrl-C, which ends the program at the title.
  const int code = signal.number == SIGINT ? 0 : 128 + signal.number;
  ASSERT_TRUE(WaitFor("zantrel exited with " + std::to_string(code), 10s)) << Screen();
  EXPECT_EQ(Pane("#{alternate_on} #{cursor_flag}"), "0 1\n");
  const std::string before = ReadText("stty-before");
  EXPECT_FALSE(before.empty());
  EXPECT_EQ(ReadText("stty-after"), before);
  EXPECT_NE(Screen().find("│            Zantrel            │"), std::string::npos) << Screen();
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Signals, TerminalRestore, ::testing::Values(
    FatalSignal{"TERM", SIGTERM}, FatalSignal{"HUP", SIGHUP}, FatalSignal{"INT", SIGINT},
    FatalSignal{"QUIT", SIGQUIT}, FatalSignal{"PIPE", SIGPIPE}, FatalSignal{"SEGV", SIGSEGV},
    FatalSignal{"ABRT", SIGABRT}, FatalSignal{"BUS", SIGBUS}, FatalSignal{"FPE", SIGFPE},
    FatalSignal{"ILL", SIGILL}, FatalSignal{"TRAP", SIGTRAP}, FatalSignal{"SYS", SIGSYS},
    FatalSignal{"USR1", SIGUSR1}, FatalSignal{"USR2", SIGUSR2}, FatalSignal{"ALRM", SIGALRM},
    FatalSignal{"VTALRM", SIGVTALRM}, FatalSignal{"PROF", SIGPROF}, FatalSignal{"XCPU", SIGXCPU},
    FatalSignal{"XFSZ", SIGXFSZ}, FatalSignal{"POLL", SIGPOLL}, FatalSignal{"PWR", SIGPWR},
    FatalSignal{"STKFLT", SIGSTKFLT}, FatalSignal{"RTMIN", SIGRTMIN}, FatalSignal{"RTMAX", SIGRTMAX}),
    [](const ::testing::TestParamInfo<FatalSignal>& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
