// Small DOS, BIOS and timer services: files, the drive, the keyboard
// buffer, lower case, the scrambler of the stored date, the on-screen clock.
#pragma once

#include <cstdint>
#include <string>

#include "pc/virtual_pc.h"
#include "services/scramble.h"

namespace services {

/// True when an ordinary file matches the name (wildcards honoured); false
/// for an empty name, one longer than 64 bytes, or a directory.
bool FileExists(pc::VirtualPc& pc, const std::string& name);
/// The current drive's letter ('C').
char CurrentDrive(pc::VirtualPc& pc);
/// True when a file can be created on the drive named by the text's first
/// letter (empty: the current drive). The probe LIKE-WOW.MAN is created
/// exclusively, holding kProbeMark, and deleted again; an existing file of
/// that name is never touched (another probe name is used then) unless it
/// holds exactly the mark: a probe an interrupted run left, removed first.
bool DiskWritable(pc::VirtualPc& pc, const std::string& drive);
/// Empties the type-ahead buffer (head = tail = 001Eh).
void FlushKeys(pc::VirtualPc& pc);
/// Replaces the buffer's contents by the keys of the text: an ordinary byte
/// is one key, a 0 byte and the next an extended key. At most 15 keys.
void StuffKeys(pc::VirtualPc& pc, const std::string& keys);
/// A-Z become a-z, in place.
void LowerCase(std::string& text);

/// The on-screen clock: mode 1 starts it at (row, col) in `attr`, mode 0
/// stops it, other modes do nothing. It runs from the tick hook and shows
/// hh:mm:ss am/pm, one second on every 18 ticks.
void ShowClock(pc::VirtualPc& pc, int row, int col, int attr, int mode);

}  // namespace services
