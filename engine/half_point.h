// The half-point rule: a line is taken only as a whole number of points or
// one ending in a half, judged by the text the screens show for it (seven
// significant digits), so a value the screens would print as "3" is whole.
#pragma once

namespace engine {

/// True when the line's number text has no decimal point or ends in ".5".
bool IsHalfPointLine(float line);

}  // namespace engine
