// A data file of fixed-length records, read whole when opened.
//
// Writes are staged in memory and land together at Commit as one atomic,
// durable unit (the DOS layer writes a temporary file, flushes it and
// renames it over the old one), so a unit that is cut short — a failing
// write, a quit, a crash — leaves the file on disk as it was. Each record
// of a committed unit is traced as `write FILE RECORD`, once per Write, in
// the order written (a record written twice in one unit is traced twice).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pc/dos_files.h"
#include "pc/trace_sink.h"
#include "season/damaged_file.h"
#include "season/records.h"

namespace pc {
class VirtualPc;
}

namespace season {

class RecordFile {
 public:
  /// Reads the file through `dos`; throws DamagedFile when it is missing
  /// ("is missing") or unreadable. Committed records are traced on `trace`
  /// (null: nowhere).
  RecordFile(pc::DosFiles& dos, pc::TraceSink* trace, std::string name, int record_length);
  /// The same on the PC's DOS files, traced in the PC's trace.
  RecordFile(pc::VirtualPc& pc, std::string name, int record_length);

  const std::string& name() const { return name_; }
  int record_length() const { return record_length_; }
  /// Whole records present (staged writes included).
  int RecordCount() const;
  /// The file's size in bytes (staged writes included).
  std::size_t Size() const { return pending_.size(); }
  /// Record r (1-based), with this unit's staged writes; throws DamagedFile
  /// ("record r is missing", "record r is too short") past the end.
  Record Read(int r) const;
  /// Stages record r; a record past the end extends the file (any gap is
  /// zero bytes).
  void Write(int r, const Record& record);
  /// True when writes are waiting for Commit.
  bool HasStagedWrites() const { return !staged_.empty(); }
  /// Writes every staged record as one unit and traces them. Throws
  /// WriteError on failure; the staged writes are then dropped and the
  /// file, on disk and here, is as it was. Nothing staged: nothing written.
  void Commit();

 private:
  pc::DosFiles& dos_;
  pc::TraceSink* trace_;
  std::string name_;
  int record_length_;
  std::vector<std::uint8_t> bytes_;    ///< as the file is on disk
  std::vector<std::uint8_t> pending_;  ///< bytes_ with the staged writes
  std::vector<int> staged_;            ///< record numbers in the order written
};

}  // namespace season
