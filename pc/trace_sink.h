// Where trace events go: one event a line, each stamped by the sink (the
// virtual PC stamps them with its time of day).
#pragma once

#include <string>

namespace pc {

class TraceSink {
 public:
  virtual void Trace(const std::string& event) = 0;

 protected:
  ~TraceSink() = default;
};

}  // namespace pc
