// The bytes a terminal sends for keys, decoded. Pure, no I/O, no curses;
// time is an input.
//
// A terminal sends a key as one character (ASCII, or UTF-8 for the rest)
// or, for the function, cursor and editing keys, as an escape sequence:
//
//   form                 examples                      who sends it
//   ESC [ params final   ESC [ A, ESC [ 21 ~,           xterm, VT220, Linux
//                        ESC [ 1 ; 5 P, ESC [ 2 $      console, rxvt, tmux,
//                                                      screen
//   ESC O [digit] final  ESC O P, ESC O A, ESC O 2 Q    VT100 and application
//                                                      mode of the others
//   ESC [ [ letter       ESC [ [ A ... ESC [ [ E        Linux console F1-F5
//
// The sequences the terminal's description names (AddSequence) come
// first; the usual ones of the terminals above are known without it, so
// that F10 is F10 even under a description that lacks it. A sequence of a
// known form that names no key is one unknown report, never a burst of
// characters. An Esc followed by nothing within kSequenceTimeoutMs is the
// Esc key; the timeout counts from the last byte, so a sequence whose
// bytes trickle in over a slow line still decodes.
//
// Keys come out as the PC's keys (terminal_keys.h): Shift, Ctrl,
// Ctrl+Shift and Alt with a function key give the function key 12, 24, 36
// and 48 higher, as terminal descriptions number them, and with the other
// keys the key itself.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "terminal/private/terminal_keys.h"

namespace terminal {

class TerminalDecoder {
 public:
  static constexpr std::int64_t kSequenceTimeoutMs = 50;

  /// `utf8`: bytes of 128 and above form UTF-8 characters (broken ones are
  /// dropped); otherwise each byte is the character of its own number.
  explicit TerminalDecoder(bool utf8);

  /// A sequence the terminal's description gives a key. Only sequences
  /// that start with Esc matter: the rest are characters anyway.
  void AddSequence(std::string_view bytes, const TerminalInput& key);

  /// Decodes one byte that arrived at `now_ms` (any steady clock, in
  /// milliseconds); the keys it completes are appended to `out`, in order.
  void Feed(std::uint8_t byte, std::int64_t now_ms, std::vector<TerminalInput>& out);

  /// When a begun sequence is to be taken as it stands (nothing when none
  /// is begun).
  std::optional<std::int64_t> Deadline() const;

  /// At or after Deadline(): a lone Esc becomes the Esc key, a begun
  /// sequence one unknown report. Before it, nothing happens.
  void Expire(std::int64_t now_ms, std::vector<TerminalInput>& out);

 private:
  enum class Progress { kMore, kComplete, kBroken };

  void Start(std::uint8_t byte, std::int64_t now_ms, std::vector<TerminalInput>& out);
  void Continue(std::uint8_t byte, std::int64_t now_ms, std::vector<TerminalInput>& out);
  Progress Grammar() const;
  bool PrefixOfDescribed() const;
  TerminalInput Complete() const;

  bool utf8_;
  std::vector<std::pair<std::string, TerminalInput>> described_;
  std::string sequence_;  // from its Esc; empty when none is begun
  bool overlong_ = false;
  std::int64_t last_ms_ = 0;
  std::uint32_t code_point_ = 0;
  int continuation_bytes_ = 0;  // still to come for the UTF-8 character
};

}  // namespace terminal
