// The headless host: virtual time and keys from a key script.
//
// A script is read and checked whole before anything runs. A cursor walks
// its lines. Script points are each key read that finds the keyboard buffer
// empty, and the tick at which a pending `wait`/`at` deadline is reached. At
// a point the cursor takes lines until one ends the point:
//   keys TOKEN...       one key at each empty-buffer key read (only at a key
//                       read; at a deadline tick the line waits for one)
//   typeahead TOKEN...  the keys go into the buffer at once
//   wait SECONDS        a deadline from now     at SECONDS   from the start
//   screen / attrs      dump the screen or its attributes, then go on
//   printer on|off      the printer becomes ready / not ready, then go on
// A key read that the script answers costs no time; an empty read that no
// line answers costs one tick. A key read with an empty buffer and nothing
// left in the script ends the run with exit code 3.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "pc/host.h"

namespace headless {

struct ScriptKey {
  std::uint8_t ch = 0;
  std::uint8_t scan = 0;
};

struct ScriptLine {
  enum class Kind { kKeys, kTypeahead, kWait, kAt, kScreen, kAttrs, kPrinterOn, kPrinterOff };
  Kind kind = Kind::kScreen;
  std::vector<ScriptKey> keys;
  double seconds = 0;
  int source_line = 0;
};

/// Parses a script; on a fault returns false with `error` naming the line.
bool ParseScript(const std::string& text, std::vector<ScriptLine>& lines, std::string& error);
/// Parses one key token (a name, a single character or a quoted string);
/// false when it is none.
bool ParseKeyTokens(const std::string& token, std::vector<ScriptKey>& out);

/// Exit code of a run whose script ran out while the program waited.
constexpr int kScriptExhaustedExit = 3;

class ScriptHost : public pc::Host {
 public:
  ScriptHost(std::vector<ScriptLine> lines, std::ostream& out);

  /// Takes the wait/at line at the top of the script, at time 0.
  void Begin(pc::VirtualPc& pc) override;

  void OnEmptyKeyRead(pc::VirtualPc& pc) override;
  void PassTime(pc::VirtualPc& pc, std::uint64_t until_tick) override;
  void Beep(pc::VirtualPc& pc) override;
  void Finish(pc::VirtualPc& pc, int exit_code) override;

  /// The dumps as the script's `screen` and `attrs` lines print them.
  static std::string ScreenDump(const pc::VirtualPc& pc, const std::string& header);
  static std::string AttrsDump(const pc::VirtualPc& pc);

 private:
  enum class PointEnd { kKeyDelivered, kEnded, kNeedKeyRead, kExhausted };
  PointEnd RunPoint(pc::VirtualPc& pc, bool at_key_read);
  void Tick(pc::VirtualPc& pc);

  std::vector<ScriptLine> lines_;
  std::ostream& out_;
  std::size_t cursor_ = 0;
  std::size_t key_index_ = 0;
  std::optional<std::uint64_t> deadline_;
};

}  // namespace headless
