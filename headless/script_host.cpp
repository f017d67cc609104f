/*
 * Checks a key script as a whole, then plays it against the virtual PC. ParseScript turns the text
 * into ScriptLine entries and stops at the first bad line. ScriptHost walks them with cursor_
 * inside RunPoint, which is entered from Begin, from an empty key read, and from the tick that
 * reaches deadline_. While a deadline is pending, key reads leave the script alone and only let
 * time pass, so lines are taken in the order written.
 */
#include "headless/script_host.h"

#include <cmath>
#include <cstdlib>
#include <ostream>
#include <sstream>

#include "pc/virtual_pc.h"
#include "services/quoted_text.h"
#include "services/screen.h"

namespace headless {

namespace {

// Splits a line into tokens: blanks separate, a quoted string is one token
// (with \" and \\ inside), and '#' at the start of a token begins a comment.
bool Tokenize(const std::string& line, std::vector<std::string>& tokens, std::string& error) {
  std::size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
      ++i;
      continue;
    }
    if (line[i] == '#') break;
    std::string token;
    // The quotes stay in the token so that ParseKeyTokens can tell a string from a name: F1 is one
    // key, "F1" in quotes is the two keys F and 1.
    if (line[i] == '"') {
      token.push_back('"');
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char c = line[i++];
        // The escape is copied with its backslash and decoded later by ParseKeyTokens. Here it
        // only has to keep an escaped quote from closing the string.
        if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
          token.push_back('\\');
          token.push_back(line[i++]);
        } else if (c == '"') {
          closed = true;
          break;
        } else {
          token.push_back(c);
        }
      }
      if (!closed) {
        error = "unterminated string";
        return false;
      }
      token.push_back('"');
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') token.push_back(line[i++]);
    }
    tokens.push_back(token);
  }
  return true;
}

constexpr double kMaxScriptSeconds = 1'000'000;  // about eleven and a half days

// strtod takes more than plain decimals, so the letter check refuses exponents, hex, inf and nan:
// 0.5 passes, 1e3 does not. The end pointer test refuses trailing text such as 2s.
bool ParseSeconds(const std::string& text, double& seconds) {
  if (text.empty()) return false;
  char* end = nullptr;
  seconds = std::strtod(text.c_str(), &end);
  return end != nullptr && *end == '\0' && std::isfinite(seconds) && seconds >= 0 &&
         text.find_first_of("eExXnN") == std::string::npos;
}

// The first tick at which at least `seconds` have passed since `from`.
std::uint64_t DeadlineTick(std::uint64_t from, double seconds) { return from + pc::TicksFor(seconds); }

// A script's own bytes as an error message shows them: control bytes and
// bytes past ASCII as \xNN, so that a bad script cannot drive the terminal
// the message is printed on (an ESC starting a control sequence).
std::string Shown(const std::string& text) {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : text) {
    if (c >= 32 && c < 127) {
      out.push_back(static_cast<char>(c));
    } else {
      out += "\\x";
      // The loop variable is unsigned, so the shift gives an index from 0 to 15 for bytes past 127
      // too: 0x9b becomes the digits 9 and b.
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    }
  }
  return out;
}

// A script's word as a message quotes it: a long one cut, so that a line of
// megabytes is not echoed whole, and no byte of it acts on the terminal.
std::string Quoted(const std::string& word) { return services::QuotedText(word, '\''); }

}  // namespace

// Keys are appended to `out`, so the tokens of one line add up to one key list. The size test
// keeps a lone quote character out of the string branch, where it would count as both opening and
// closing quote; it ends up as a single-character key.
bool ParseKeyTokens(const std::string& token, std::vector<ScriptKey>& out) {
  if (token.size() >= 2 && token.front() == '"' && token.back() == '"') {
    std::string body = token.substr(1, token.size() - 2);
    if (body.empty()) return false;
    for (std::size_t i = 0; i < body.size(); ++i) {
      char c = body[i];
      // Only \" and \\ are escapes; any other backslash is a key of its own.
      if (c == '\\' && i + 1 < body.size() && (body[i + 1] == '"' || body[i + 1] == '\\')) c = body[++i];
      out.push_back({static_cast<std::uint8_t>(c), 0});
    }
    return true;
  }
  // Names are compared exactly, including case: Enter is a key, enter is none.
  for (const auto& k : pc::kNamedKeys) {
    if (token == k.name) {
      out.push_back({k.key.ch, k.key.scan});
      return true;
    }
  }
  // The blank is left out of the range; a script writes it as Space or inside quotes.
  if (token.size() == 1 && static_cast<unsigned char>(token[0]) > 32 && static_cast<unsigned char>(token[0]) < 127) {
    out.push_back({static_cast<std::uint8_t>(token[0]), 0});
    return true;
  }
  return false;
}

bool ParseScript(const std::string& text, std::vector<ScriptLine>& lines, std::string& error) {
  std::istringstream in(text);
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    ++number;
    std::vector<std::string> tokens;
    std::string why;
    // Builds the message for the current line and returns false, so that each check can leave
    // ParseScript in one statement.
    auto fail = [&](const std::string& message) {
      error = "script line " + std::to_string(number) + ": " + Shown(message);
      return false;
    };
    if (!Tokenize(raw, tokens, why)) return fail(why);
    // Blank and comment lines produce no entry but have been counted, so the numbers in messages
    // match the script's text.
    if (tokens.empty()) continue;
    ScriptLine line;
    line.source_line = number;
    const std::string& verb = tokens[0];
    if (verb == "keys" || verb == "typeahead") {
      line.kind = verb == "keys" ? ScriptLine::Kind::kKeys : ScriptLine::Kind::kTypeahead;
      // RunPoint indexes the key list without testing for an empty one, so a keys line must hold
      // at least one key.
      if (tokens.size() < 2) return fail(verb + " needs at least one key");
      for (std::size_t i = 1; i < tokens.size(); ++i) {
        if (!ParseKeyTokens(tokens[i], line.keys)) return fail("unknown key " + Quoted(tokens[i]));
      }
    } else if (verb == "wait" || verb == "at") {
      line.kind = verb == "wait" ? ScriptLine::Kind::kWait : ScriptLine::Kind::kAt;
      if (tokens.size() != 2) return fail(verb + " needs one number of seconds");
      if (!ParseSeconds(tokens[1], line.seconds))
        return fail(verb + " needs a number of seconds in digits, such as 2 or 0.5, not " + Quoted(tokens[1]));
      // Virtual time runs tick by tick, so a deadline years away would keep
      // the run busy for hours (and past the tick counter's range).
      if (line.seconds > kMaxScriptSeconds) return fail(verb + " takes at most 1000000 seconds");
    } else if (verb == "screen" || verb == "attrs") {
      line.kind = verb == "screen" ? ScriptLine::Kind::kScreen : ScriptLine::Kind::kAttrs;
      if (tokens.size() != 1) return fail(verb + " takes nothing after it");
    } else if (verb == "printer") {
      if (tokens.size() != 2 || (tokens[1] != "on" && tokens[1] != "off")) return fail("printer needs on or off");
      line.kind = tokens[1] == "on" ? ScriptLine::Kind::kPrinterOn : ScriptLine::Kind::kPrinterOff;
    } else {
      return fail("unknown command " + Quoted(verb));
    }
    lines.push_back(std::move(line));
  }
  return true;
}

ScriptHost::ScriptHost(std::vector<ScriptLine> lines, std::ostream& out) : lines_(std::move(lines)), out_(out) {}

// Without this, a deadline at the top would only be set at the first empty key read, and a delay
// before that read would run past it. Other kinds of line stay where they are until that read.
void ScriptHost::Begin(pc::VirtualPc& pc) {
  if (cursor_ < lines_.size() &&
      (lines_[cursor_].kind == ScriptLine::Kind::kWait || lines_[cursor_].kind == ScriptLine::Kind::kAt)) {
    RunPoint(pc, false);
  }
}

std::string ScriptHost::ScreenDump(const pc::VirtualPc& pc, const std::string& header) {
  // Caps the column so that the header names one inside the screen.
  int col = pc.cursor().col > pc::kColumns ? pc::kColumns : pc.cursor().col;
  std::string out = "--- " + header + " t=" + pc.TimeStamp() + " cursor=" + std::to_string(pc.cursor().row) + "," +
                    std::to_string(col) + (pc.cursor().visible ? " on" : " off") + "\n";
  for (int row = 1; row <= pc::kRows; ++row) out += services::RowText(pc, row) + "\n";
  return out;
}

std::string ScriptHost::AttrsDump(const pc::VirtualPc& pc) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out = "--- attrs t=" + pc.TimeStamp() + "\n";
  for (int row = 1; row <= pc::kRows; ++row) {
    for (int col = 1; col <= pc::kColumns; ++col) {
      std::uint8_t a = pc.AttrAt(row, col);
      // Two hex digits a cell, high half first: attribute 0x47 prints as 47.
      out.push_back(kHex[a >> 4]);
      out.push_back(kHex[a & 15]);
    }
    out.push_back('\n');
  }
  return out;
}

// Takes lines until one ends the point. A `break` below leaves only the switch, so the loop goes
// on with the next line; a return ends the point and tells the caller why.
ScriptHost::PointEnd ScriptHost::RunPoint(pc::VirtualPc& pc, bool at_key_read) {
  for (;;) {
    if (cursor_ >= lines_.size()) return PointEnd::kExhausted;
    ScriptLine& line = lines_[cursor_];
    switch (line.kind) {
      case ScriptLine::Kind::kScreen:
        out_ << ScreenDump(pc, "screen");
        ++cursor_;
        break;
      case ScriptLine::Kind::kAttrs:
        out_ << AttrsDump(pc);
        ++cursor_;
        break;
      case ScriptLine::Kind::kPrinterOn:
      case ScriptLine::Kind::kPrinterOff:
        pc.SetPrinterOnline(line.kind == ScriptLine::Kind::kPrinterOn);
        ++cursor_;
        break;
      case ScriptLine::Kind::kKeys: {
        // The cursor stays on this line, so the next empty key read with no deadline pending finds
        // it again.
        if (!at_key_read) return PointEnd::kNeedKeyRead;
        // One key is handed out per call, and key_index_ remembers the place in the line. With
        // three keys it goes 1, 2, then back to 0 as the cursor moves on.
        const ScriptKey k = line.keys[key_index_++];
        if (key_index_ >= line.keys.size()) {
          key_index_ = 0;
          ++cursor_;
        }
        pc.KeyArrives(k.ch, k.scan);
        return PointEnd::kKeyDelivered;
      }
      case ScriptLine::Kind::kTypeahead:
        // The whole line is pushed at once, whether or not a key read is waiting. The point ends
        // here, so a following line is not taken in the same call.
        for (const auto& k : line.keys) pc.KeyArrives(k.ch, k.scan);
        ++cursor_;
        return PointEnd::kEnded;
      case ScriptLine::Kind::kWait:
      case ScriptLine::Kind::kAt: {
        // At tick 10, `wait 2` gives 10 + 37 = tick 47, while `at 2` gives tick 37 whatever the
        // time is now.
        std::uint64_t tick = line.kind == ScriptLine::Kind::kWait ? DeadlineTick(pc.ticks(), line.seconds)
                                                                  : DeadlineTick(0, line.seconds);
        // Moves on before the deadline is set, so that the point run at the deadline starts with
        // the line after this one.
        ++cursor_;
        if (tick <= pc.ticks()) break;  // already reached: the point goes on
        deadline_ = tick;
        return PointEnd::kEnded;
      }
    }
  }
}

void ScriptHost::Tick(pc::VirtualPc& pc) {
  pc.AdvanceTick();
  if (deadline_ && pc.ticks() >= *deadline_) {
    // Cleared before RunPoint, which may set the next deadline; clearing afterwards would wipe
    // that one out.
    deadline_.reset();
    RunPoint(pc, false);
  }
}

// Answers a read from the script when no deadline is pending. A trailing wait therefore does not
// stop the run at once: its ticks pass first, and the next empty read finds the script used up.
void ScriptHost::OnEmptyKeyRead(pc::VirtualPc& pc) {
  if (!deadline_) {
    PointEnd end = RunPoint(pc, true);
    if (end == PointEnd::kKeyDelivered) return;
    if (end == PointEnd::kExhausted && !deadline_ && pc.keyboard().Empty() && !pc.QuitPending()) {
      throw pc::ProgramEnd{kScriptExhaustedExit};
    }
    // A typeahead answered the read (or raised the quit request).
    if (end == PointEnd::kEnded && (!pc.keyboard().Empty() || pc.QuitPending())) return;
  }
  // Reached while a deadline is pending or has just been set. This tick is what brings a program
  // that keeps reading keys to its deadline.
  Tick(pc);
}

// Steps through Tick, not AdvanceTick directly, so that a deadline inside a delay fires on its own
// tick. A pending quit request cuts the delay short.
void ScriptHost::PassTime(pc::VirtualPc& pc, std::uint64_t until_tick) {
  while (pc.ticks() < until_tick && !pc.QuitPending()) Tick(pc);
}

void ScriptHost::Beep(pc::VirtualPc&) {}

// The exit code is not printed; the last screen is dumped in the same form as a `screen` line's.
void ScriptHost::Finish(pc::VirtualPc& pc, int) {
  out_ << ScreenDump(pc, "final screen");
  out_.flush();
}

}  // namespace headless
