// A data file the program cannot trust: too short, a record missing, a value
// out of range where it is used, a name that matches two files. The program
// ends with a clear message naming the file and the fault and writes
// nothing more.
#pragma once

#include <string>

namespace season {

struct DamagedFile {
  std::string file;   ///< "FOOTBALL.DAT"
  std::string fault;  ///< "record 30 is missing"
  std::string Message() const { return file + ": " + fault; }
};

}  // namespace season
