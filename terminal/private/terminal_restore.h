// Giving the terminal back: on the normal end, and from signal handlers
// when the program is killed or crashes. No curses here: the terminal host
// hands over the bytes that leave curses' modes, and everything a signal
// handler does is async-signal-safe (write, tcsetattr, dup2, raise).
//
// The state lives in this file's statics because signal handlers can reach
// nothing else; there is one terminal per process.
//
// Order of a session:
//   Arm()            before curses starts: keep the terminal's modes, catch
//                    every signal whose default ends the program (SIGTERM,
//                    SIGHUP, SIGINT, the crash signals, SIGUSR1, SIGALRM,
//                    the real-time ones ...); their handlers give back and
//                    re-raise
//   Taken(reset)     curses has the terminal; standard error, when it is the
//                    terminal, is held back until the end (it would scribble
//                    over the screen and vanish with it)
//   CatchSignalsForHost() raw mode: SIGINT from outside now only asks to
//                    interrupt, as Ctrl-C does
//   SetScreenText()  after each drawing: the screen as text lines
//   Released()       curses has left (endwin): print the last screen and what
//                    standard error got, put the signal handlers back
#pragma once

#include <string>
#include <string_view>

namespace terminal::restore {

/// Keeps the modes of the terminal on `fd` and catches the signals that
/// end the program. False (nothing changed) when `fd` is no terminal.
bool Arm(int fd);

/// Curses has taken the terminal; `reset` leaves its modes (attributes off,
/// cursor normal, keypad off, alternate screen off).
void Taken(const std::string& reset);

/// From now on SIGINT is recorded (TakeInterrupt) and wakes the host
/// instead of ending the program. SIGWINCH wakes the host too, after the
/// handler curses installed for it.
void CatchSignalsForHost();

/// True once for each SIGINT recorded since the last call.
bool TakeInterrupt();

/// True once after the terminal changed its size (SIGWINCH), however often.
bool TakeResize();

/// Readable when a caught signal arrived (-1 when there is none).
int WakeFd();
/// Reads WakeFd empty, so that the next poll sleeps again.
void DrainWake();

/// The screen as UTF-8 text, one line per row; printed after the terminal
/// is given back. Keeps the first 16 KiB.
void SetScreenText(std::string_view text);

/// Normal end, after endwin: prints the last screen, then what standard
/// error got meanwhile, and puts the signal handlers back.
void Released();

}  // namespace terminal::restore
