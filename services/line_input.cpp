/*
 * Turns typed keys into a single. InputNumber prompts, takes a line from InputLine and hands it to
 * ParseNumberLine, repeating until that accepts it. InputLine changes its string and the echoed
 * cells together, so the text parsed is the text shown.
 */
#include "services/line_input.h"

#include <cmath>
#include <cstdlib>

#include "services/screen.h"

namespace services {

bool ParseNumberLine(const std::string& line, float& value) {
  const auto first = line.find_first_not_of(' ');
  if (first == std::string::npos) return false;
  const auto last = line.find_last_not_of(' ');
  const std::string text = line.substr(first, last - first + 1);
  std::size_t i = 0;
  if (text[i] == '+' || text[i] == '-') ++i;
  int digits = 0, points = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      ++digits;
    } else if (c == '.' && points == 0) {
      // A second point falls through to the refusal below, so "1.2.3" is no number.
      ++points;
    } else {
      return false;
    }
  }
  // A lone sign or point gets through the loop; "-" and "." are refused here.
  if (digits == 0) return false;
  // strtod reads exactly this form; a value beyond a single's range is no
  // number rather than an infinity.
  const double parsed = std::strtod(text.c_str(), nullptr);
  const auto single = static_cast<float>(parsed);
  if (!std::isfinite(parsed) || !std::isfinite(single)) return false;
  value = single == 0 ? 0.0f : single;  // "-0" is 0
  return true;
}

std::string InputLine(pc::VirtualPc& pc) {
  const bool was_visible = pc.cursor().visible;
  ShowCursor(pc, true);
  std::string line;
  for (;;) {
    const pc::Key key = pc.WaitKey();
    if (key.Is(pc::keys::kEnter)) break;
    if (key.Is(pc::keys::kBackspace)) {
      if (line.empty()) {
        pc.Beep();
        continue;
      }
      line.pop_back();
      auto& c = pc.cursor();
      // Stepping back first puts the blank over the character just removed, and the next one typed
      // lands there.
      --c.col;
      pc.SetCell(c.row, c.col, ' ', CurrentAttribute(pc));
      continue;
    }
    // Past column 80 a key is neither echoed nor stored; it falls to the beep.
    if (key.present && !key.Extended() && key.ch >= 32 && key.ch <= 126 && pc.cursor().col <= pc::kColumns) {
      line.push_back(static_cast<char>(key.ch));
      Print(pc, std::string(1, static_cast<char>(key.ch)));
      continue;
    }
    pc.Beep();
  }
  ShowCursor(pc, was_visible);
  LineBreak(pc);
  return line;
}

float InputNumber(pc::VirtualPc& pc) {
  for (;;) {
    Print(pc, "? ");
    float value = 0;
    if (ParseNumberLine(InputLine(pc), value)) return value;
    Print(pc, "Redo from start");
    LineBreak(pc);
  }
}

}  // namespace services
