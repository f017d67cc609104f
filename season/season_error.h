// The season layer's one exception type: a data file that cannot be trusted
// (DamagedFile) or a unit that cannot be written (WriteError). Either ends
// the program with its message, shown like a fatal message and repeated on
// standard error; the frame catches the base once.
#pragma once

#include <stdexcept>
#include <string>

namespace season {

class SeasonError : public std::runtime_error {
 public:
  explicit SeasonError(const std::string& message) : std::runtime_error(message) {}
  /// The whole message, naming the file and the fault.
  std::string Message() const { return what(); }
};

}  // namespace season
