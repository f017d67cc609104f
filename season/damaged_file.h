// A data file the program cannot trust: too short, a record missing, a value
// out of range where it is used, a name that matches two files. The program
// ends with a clear message naming the file and the fault and writes
// nothing more.
#pragma once

#include <string>
#include <utility>

#include "pc/error.h"

namespace season {

struct DamagedFile : pc::Error {
  DamagedFile(std::string file_in, std::string fault_in)
      : Error(file_in + ": " + fault_in), file(std::move(file_in)), fault(std::move(fault_in)) {}
  std::string file;   ///< "FOOTBALL.DAT"
  std::string fault;  ///< "record 30 is missing"
};

}  // namespace season
