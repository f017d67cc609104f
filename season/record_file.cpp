/*
 * Keeps two images of a data file: the bytes as they are on disk and the same bytes with staged
 * writes applied. The constructor loads both, Read and Write work on the staged image, and Commit
 * hands that whole image to the DOS layer. Afterwards the two images agree again, whether the
 * commit succeeded or failed.
 */
#include "season/record_file.h"

#include <algorithm>
#include <cassert>

#include "pc/virtual_pc.h"

namespace season {

RecordFile::RecordFile(pc::VirtualPc& pc, std::string name, int record_length)
    : RecordFile(pc.dos(), &pc, std::move(name), record_length) {}

RecordFile::RecordFile(pc::DosFiles& dos, pc::TraceSink* trace, std::string name, int record_length)
    : dos_(dos), trace_(trace), name_(std::move(name)), record_length_(record_length) {
  assert(record_length_ > 0);
  using Status = pc::DosFiles::ReadStatus;
  switch (dos_.Read(name_, bytes_)) {
    case Status::kOk: break;
    case Status::kNotFound: throw DamagedFile{name_, "is missing"};
    case Status::kAmbiguous: throw DamagedFile{name_, "two files are named " + name_ + " but for case"};
    case Status::kNotAFile: throw DamagedFile{name_, "is " + dos_.NotAFile(name_) + ", not an ordinary file"};
    case Status::kCannotRead: {
      const std::string why = dos_.fs().LastError();
      throw DamagedFile{name_, why.empty() ? "cannot be read" : why};
    }
  }
  pending_ = bytes_;
}

int RecordFile::RecordCount() const {
  // The division drops a partial record at the end: 20 bytes in records of 8 count as 2.
  return static_cast<int>(pending_.size() / static_cast<std::size_t>(record_length_));
}

Record RecordFile::Read(int r) const {
  assert(r >= 1);
  const std::size_t start = static_cast<std::size_t>(r - 1) * static_cast<std::size_t>(record_length_);
  const std::size_t end = start + static_cast<std::size_t>(record_length_);
  // With records of 8 in a 20-byte file, record 3 spans bytes 16 to 24 and is too short, while
  // record 4 starts at 24 and is missing.
  if (pending_.size() < end) {
    throw DamagedFile{name_,
                      "record " + std::to_string(r) + (pending_.size() > start ? " is too short" : " is missing")};
  }
  Record record(record_length_);
  std::copy(pending_.begin() + static_cast<std::ptrdiff_t>(start), pending_.begin() + static_cast<std::ptrdiff_t>(end),
            record.bytes.begin());
  return record;
}

void RecordFile::Write(int r, const Record& record) {
  assert(r >= 1);
  assert(record.bytes.size() == static_cast<std::size_t>(record_length_));
  const std::size_t start = static_cast<std::size_t>(r - 1) * static_cast<std::size_t>(record_length_);
  if (pending_.size() < start + record.bytes.size()) pending_.resize(start + record.bytes.size(), 0);
  std::copy(record.bytes.begin(), record.bytes.end(), pending_.begin() + static_cast<std::ptrdiff_t>(start));
  staged_.push_back(r);
}

void RecordFile::Commit() {
  if (staged_.empty()) return;
  std::string error;
  if (!dos_.Write(name_, pending_, error)) {
    // The staged image is put back before throwing, so a caller that catches the error reads what
    // is on disk.
    pending_ = bytes_;
    staged_.clear();
    throw WriteError{name_, error};
  }
  bytes_ = pending_;
  // Traced only after the write has succeeded, so a failed unit leaves no events.
  if (trace_) {
    for (int r : staged_) trace_->Trace("write " + name_ + " " + std::to_string(r));
  }
  staged_.clear();
}

}  // namespace season
