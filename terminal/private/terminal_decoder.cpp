#include "terminal/private/terminal_decoder.h"

#include <algorithm>

namespace terminal {

namespace {

using Kind = TerminalInput::Kind;
namespace bk = pc::bios_key;

constexpr std::uint8_t kEsc = 0x1B;
// Longer sequences are read to their end but name no key.
constexpr std::size_t kLongestSequence = 16;

TerminalInput Character(std::uint32_t code) { return KeyOfCharacter(code); }
constexpr TerminalInput kUnknown{Kind::kUnknown, {}};

// A key a sequence names: a function key by its number (its modifiers
// move the number), or another key, which its modifiers leave as it is.
struct Named {
  int function = 0;
  TerminalInput key;
};
constexpr Named Fn(int n) { return {n, {}}; }
constexpr Named Key(pc::BiosKey key) { return {0, KeyInput(key)}; }
// The keypad's centre: the PC has no key for it.
constexpr Named kNoKey{0, {Kind::kNone, {}}};

// The number of a "~" sequence and its key (VT220, xterm, the Linux
// console and rxvt agree on these).
struct TildeKey {
  int number;
  Named key;
};
// clang-format off
constexpr TildeKey kTildeKeys[] = {
    {1, Key(bk::kHome)}, {2, Key(bk::kInsert)}, {3, Key(bk::kDelete)}, {4, Key(bk::kEnd)},
    {5, Key(bk::kPageUp)}, {6, Key(bk::kPageDown)}, {7, Key(bk::kHome)}, {8, Key(bk::kEnd)},
    {11, Fn(1)},  {12, Fn(2)},  {13, Fn(3)},  {14, Fn(4)},  {15, Fn(5)},  {17, Fn(6)},  {18, Fn(7)},
    {19, Fn(8)},  {20, Fn(9)},  {21, Fn(10)}, {23, Fn(11)}, {24, Fn(12)}, {25, Fn(13)}, {26, Fn(14)},
    {28, Fn(15)}, {29, Fn(16)}, {31, Fn(17)}, {32, Fn(18)}, {33, Fn(19)}, {34, Fn(20)},
};
// clang-format on

// The final letter of a cursor-style sequence (ESC [ x or ESC O x) and
// its key; rxvt sends its shifted and controlled arrows in lower case.
struct LetterKey {
  char letter;
  Named key;
};
// clang-format off
constexpr LetterKey kLetterKeys[] = {
    {'A', Key(bk::kUp)},   {'B', Key(bk::kDown)}, {'C', Key(bk::kRight)},    {'D', Key(bk::kLeft)},
    {'H', Key(bk::kHome)}, {'F', Key(bk::kEnd)},  {'E', kNoKey},             {'P', Fn(1)},
    {'Q', Fn(2)},          {'R', Fn(3)},          {'S', Fn(4)},              {'Z', Key(bk::kShiftTab)},
    {'a', Key(bk::kUp)},   {'b', Key(bk::kDown)}, {'c', Key(bk::kRight)},    {'d', Key(bk::kLeft)},
};
// clang-format on

// The numeric keypad in application mode (ESC O x): its characters.
constexpr char kKeypadFirst = 'j';
constexpr char kKeypadCharacters[] = "*+,-./0123456789";  // ESC O j ... ESC O y

constexpr int kLastFunctionKey = 63;

// A key with the modifier parameter of xterm's form (1 none, 2 Shift,
// 3 Alt, 5 Ctrl, 6 Ctrl+Shift, 4 Alt+Shift); kUnknown for a combination
// with a function key that terminals do not number.
TerminalInput WithModifier(const Named& named, int modifier) {
  if (named.function == 0) return named.key;
  if (modifier <= 1) return KeyOfFunctionKey(named.function);
  int step = 0;
  switch (modifier) {
    case 2: step = 12; break;
    case 5: step = 24; break;
    case 6: step = 36; break;
    case 3: step = 48; break;
    case 4: step = 60; break;
    default: return kUnknown;
  }
  const int shifted = named.function + step;
  return shifted <= kLastFunctionKey && named.function <= 12 ? KeyOfFunctionKey(shifted) : kUnknown;
}

// The numbers of a parameter string "n;m" (missing ones 0); false for
// anything else.
bool Numbers(std::string_view params, int& first, int& second) {
  first = second = 0;
  int* target = &first;
  for (char c : params) {
    if (c == ';') {
      if (target == &second) return false;
      target = &second;
    } else if (c >= '0' && c <= '9') {
      *target = std::min(*target * 10 + (c - '0'), 1000);
    } else {
      return false;
    }
  }
  return true;
}

TerminalInput LetterKeyOf(char letter, int modifier) {
  for (const LetterKey& k : kLetterKeys) {
    if (k.letter == letter) return WithModifier(k.key, modifier);
  }
  return kUnknown;
}

// ESC [ params final.
TerminalInput ControlSequence(std::string_view body) {
  if (body.size() == 2 && body[0] == '[') {  // the Linux console's F1-F5
    if (body[1] >= 'A' && body[1] <= 'E') return KeyOfFunctionKey(1 + body[1] - 'A');
    return kUnknown;
  }
  const char final = body.back();
  int first = 0, second = 0;
  if (!Numbers(body.substr(0, body.size() - 1), first, second)) return kUnknown;
  switch (final) {
    case '~':
    case '$':    // rxvt: with Shift
    case '^':    // rxvt: with Ctrl
    case '@': {  // rxvt: with Ctrl+Shift
      int modifier = second;
      if (final == '$') modifier = 2;
      if (final == '^') modifier = 5;
      if (final == '@') modifier = 6;
      for (const TildeKey& k : kTildeKeys) {
        if (k.number == first) return WithModifier(k.key, modifier);
      }
      return kUnknown;
    }
    default:
      // ESC [ A, and xterm's ESC [ 1 ; 5 A with a modifier.
      if (first > 1) return kUnknown;
      return LetterKeyOf(final, second);
  }
}

// ESC O [modifier] final.
TerminalInput SingleShift(std::string_view body) {
  const char final = body.back();
  int modifier = 0, unused = 0;
  if (!Numbers(body.substr(0, body.size() - 1), modifier, unused) || unused != 0) return kUnknown;
  if (final == 'M') return Character('\r');
  if (final >= kKeypadFirst && final < kKeypadFirst + static_cast<int>(sizeof kKeypadCharacters) - 1) {
    return Character(static_cast<std::uint8_t>(kKeypadCharacters[final - kKeypadFirst]));
  }
  return LetterKeyOf(final, modifier);
}

}  // namespace

TerminalDecoder::TerminalDecoder(bool utf8) : utf8_(utf8) {}

void TerminalDecoder::AddSequence(std::string_view bytes, const TerminalInput& key) {
  if (bytes.size() < 2 || static_cast<std::uint8_t>(bytes[0]) != kEsc) return;
  described_.emplace_back(std::string(bytes), key);
}

std::optional<std::int64_t> TerminalDecoder::Deadline() const {
  if (sequence_.empty()) return std::nullopt;
  return last_ms_ + kSequenceTimeoutMs;
}

void TerminalDecoder::Expire(std::int64_t now_ms, std::vector<TerminalInput>& out) {
  if (sequence_.empty() || now_ms < last_ms_ + kSequenceTimeoutMs) return;
  out.push_back(sequence_.size() == 1 ? Character(kEsc) : kUnknown);
  sequence_.clear();
  overlong_ = false;
}

void TerminalDecoder::Feed(std::uint8_t byte, std::int64_t now_ms, std::vector<TerminalInput>& out) {
  Expire(now_ms, out);
  if (sequence_.empty()) {
    Start(byte, now_ms, out);
  } else {
    Continue(byte, now_ms, out);
  }
}

void TerminalDecoder::Start(std::uint8_t byte, std::int64_t now_ms, std::vector<TerminalInput>& out) {
  if (continuation_bytes_ > 0) {
    if ((byte & 0xC0) == 0x80) {
      code_point_ = (code_point_ << 6) | (byte & 0x3F);
      // Past U+10FFFF is no character: dropped like any broken one.
      if (--continuation_bytes_ == 0 && code_point_ <= 0x10FFFF) out.push_back(Character(code_point_));
      return;
    }
    continuation_bytes_ = 0;  // a broken character is dropped; this byte starts afresh
  }
  if (byte == kEsc) {
    sequence_.assign(1, static_cast<char>(byte));
    last_ms_ = now_ms;
    return;
  }
  if (!utf8_ || byte < 0x80) {
    out.push_back(Character(byte));
    return;
  }
  if (byte >= 0xC2 && byte <= 0xDF) {
    code_point_ = byte & 0x1F;
    continuation_bytes_ = 1;
  } else if (byte >= 0xE0 && byte <= 0xEF) {
    code_point_ = byte & 0x0F;
    continuation_bytes_ = 2;
  } else if (byte >= 0xF0 && byte <= 0xF4) {
    code_point_ = byte & 0x07;
    continuation_bytes_ = 3;
  }
}

void TerminalDecoder::Continue(std::uint8_t byte, std::int64_t now_ms, std::vector<TerminalInput>& out) {
  if (sequence_.size() < kLongestSequence) {
    sequence_.push_back(static_cast<char>(byte));
  } else {
    overlong_ = true;
    sequence_.back() = static_cast<char>(byte);  // only the final byte matters from here on
  }
  last_ms_ = now_ms;
  for (const auto& [bytes, key] : described_) {
    if (!overlong_ && bytes == sequence_) {
      out.push_back(key);
      sequence_.clear();
      return;
    }
  }
  switch (Grammar()) {
    case Progress::kMore: return;
    case Progress::kComplete:
      out.push_back(overlong_ ? kUnknown : Complete());
      sequence_.clear();
      overlong_ = false;
      return;
    case Progress::kBroken: break;
  }
  if (PrefixOfDescribed()) return;
  // Esc and a byte that starts no sequence: the Esc key, then the byte as
  // itself. Anything else broken off is one unknown key, and the byte that
  // broke it starts afresh.
  const bool lone_esc = sequence_.size() == 2;
  out.push_back(lone_esc ? Character(kEsc) : kUnknown);
  sequence_.clear();
  overlong_ = false;
  Start(byte, now_ms, out);
}

TerminalDecoder::Progress TerminalDecoder::Grammar() const {
  const char introducer = sequence_[1];
  if (introducer != '[' && introducer != 'O') return Progress::kBroken;
  if (sequence_.size() == 2) return Progress::kMore;
  const auto last = static_cast<std::uint8_t>(sequence_.back());
  if (introducer == '[' && sequence_[2] == '[') {  // ESC [ [ letter
    if (sequence_.size() == 3) return Progress::kMore;
    return last >= 0x40 && last <= 0x7E ? Progress::kComplete : Progress::kBroken;
  }
  if (last >= 0x30 && last <= 0x3F) return Progress::kMore;  // parameters
  if (last == '$') return introducer == '[' ? Progress::kComplete : Progress::kBroken;
  if (last >= 0x20 && last <= 0x2F) return Progress::kMore;  // intermediates
  if (last >= 0x40 && last <= 0x7E) return Progress::kComplete;
  return Progress::kBroken;
}

bool TerminalDecoder::PrefixOfDescribed() const {
  return std::any_of(described_.begin(), described_.end(), [this](const auto& entry) {
    return entry.first.size() > sequence_.size() && entry.first.compare(0, sequence_.size(), sequence_) == 0;
  });
}

TerminalInput TerminalDecoder::Complete() const {
  const std::string_view body = std::string_view(sequence_).substr(2);
  return sequence_[1] == '[' ? ControlSequence(body) : SingleShift(body);
}

}  // namespace terminal
