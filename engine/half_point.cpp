#include "engine/half_point.h"

#include <string>

#include "services/number_text.h"

namespace engine {

bool IsHalfPointLine(float line) {
  const std::string text = toolkit::NumberText(line);
  if (text.find('.') == std::string::npos) return true;
  return text.size() >= 2 && text.compare(text.size() - 2, 2, ".5") == 0;
}

}  // namespace engine
