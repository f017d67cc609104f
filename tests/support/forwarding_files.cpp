/*
 * Stands in front of another file system, failing calls on demand and recording the writes that
 * succeed. Both kinds of write take one path: the switches and then the refusal hook are asked,
 * the real call is made, and only its success is counted, listed and reported. Creating and
 * removing heed write protection alone and are not recorded.
 */
#include "tests/support/forwarding_files.h"

namespace scenario {

bool ForwardingFileSystem::ReadAll(const std::string& name, Bytes& out) {
  if (faults.fail_read) return false;
  return real_.ReadAll(name, out);
}

bool ForwardingFileSystem::MayWrite(const FileWrite& write, std::string& error) {
  if (faults.write_protected) {
    error = "the disk is write-protected";
    return false;
  }
  if (faults.fail_replace || faults.replaces_before_failure == 0) {
    error = "no space left on the disk";
    return false;
  }
  if (refuse_write) {
    if (auto why = refuse_write(write)) {
      error = *why;
      return false;
    }
  }
  return true;
}

void ForwardingFileSystem::Wrote(const FileWrite& write) {
  // Starting from 2, two writes bring this to 0 and MayWrite refuses the third; -1 is left alone
  // and never reaches 0.
  if (faults.replaces_before_failure > 0) --faults.replaces_before_failure;
  written.push_back(write.name);
  // Runs last because the hook may throw, by which time the count and list are up to date.
  if (write_done) write_done(write);
}

bool ForwardingFileSystem::ReplaceAtomically(const std::string& name, const Bytes& bytes, std::string& error) {
  const FileWrite write{name, bytes};
  if (!MayWrite(write, error) || !real_.ReplaceAtomically(name, bytes, error)) return false;
  Wrote(write);
  return true;
}

bool ForwardingFileSystem::WriteInPlace(const std::string& name, std::uint64_t offset, const Bytes& bytes, bool durable,
                                        std::string& error) {
  const FileWrite write{name, bytes, true, offset};
  if (!MayWrite(write, error) || !real_.WriteInPlace(name, offset, bytes, durable, error)) return false;
  Wrote(write);
  return true;
}

bool ForwardingFileSystem::CreateExclusive(const std::string& name) {
  return !faults.write_protected && real_.CreateExclusive(name);
}

bool ForwardingFileSystem::Remove(const std::string& name) { return !faults.write_protected && real_.Remove(name); }

WriteDone KeepEachReplacement(const std::string& name, std::vector<std::vector<std::uint8_t>>& states) {
  // `states` is captured by reference, so it must outlive the hook.
  return [name, &states](const FileWrite& write) {
    if (!write.in_place && write.name == name) states.push_back(write.bytes);
  };
}

}  // namespace scenario
