/*
 * Maps DOS names onto the entries of one directory and works on the files found there. A name
 * first passes ToLocalName, which takes off the drive, and then IsDosName; Resolve compares it
 * with a fresh listing and gives the spelling on disk that Read, Write and Delete hand to the file
 * system. No listing is kept between calls, so each call sees files made or removed since the
 * last.
 */
#include "pc/dos_files.h"

#include <cctype>

namespace pc {

namespace {

// Taking an unsigned char matters: bytes from 128 up are accepted, where a signed char would make
// them negative and fail the first test.
bool IsNameChar(unsigned char c, bool allow_wildcards) {
  if (c <= 32 || c == 127) return false;
  if (c == '*' || c == '?') return allow_wildcards;
  // The dot is listed because callers split at the first one; a second dot, as in "A.B.C", ends up
  // in the extension and is refused here.
  static const std::string kReserved = "\"/\\[]:|<>+=;,.";
  return kReserved.find(static_cast<char>(c)) == std::string::npos;
}

// The 11-character form a DOS directory search compares: the name padded to
// 8, the extension to 3; "*" fills the rest of its part with "?".
std::string FcbForm(const std::string& name) {
  std::string base = name, ext;
  if (auto dot = name.find('.'); dot != std::string::npos) {
    base = name.substr(0, dot);
    ext = name.substr(dot + 1);
  }
  auto field = [](const std::string& part, std::size_t width) {
    std::string out;
    for (char c : part) {
      if (out.size() == width) break;
      if (c == '*') {
        out.append(width - out.size(), '?');
        break;
      }
      out.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    }
    out.append(width - out.size(), ' ');
    return out;
  };
  return field(base, 8) + field(ext, 3);
}

}  // namespace

bool DosFiles::IsDosName(const std::string& name, bool allow_wildcards) {
  auto dot = name.find('.');
  std::string base = dot == std::string::npos ? name : name.substr(0, dot);
  std::string ext = dot == std::string::npos ? "" : name.substr(dot + 1);
  if (base.empty() || base.size() > 8 || ext.size() > 3) return false;
  // "A." is refused although "A" is accepted.
  if (dot != std::string::npos && ext.empty()) return false;
  for (unsigned char c : base)
    if (!IsNameChar(c, allow_wildcards)) return false;
  for (unsigned char c : ext)
    if (!IsNameChar(c, allow_wildcards)) return false;
  return true;
}

bool DosFiles::Matches(const std::string& pattern, const std::string& name) {
  std::string p = FcbForm(pattern), n = FcbForm(name);
  // Both forms are 11 characters long, so one index serves both. A "?" also accepts the blank
  // padding of a shorter name.
  for (std::size_t i = 0; i < p.size(); ++i) {
    if (p[i] != '?' && p[i] != n[i]) return false;
  }
  return true;
}

bool DosFiles::ToLocalName(const std::string& dos_name, std::string& local) const {
  // The output is written even when the result is false, so callers use it only after a true
  // result.
  local = dos_name;
  if (local.size() >= 2 && local[1] == ':') {
    if (std::toupper(static_cast<unsigned char>(local[0])) != CurrentDrive()) return false;
    local = local.substr(2);
  }
  return local.find('/') == std::string::npos && local.find('\\') == std::string::npos;
}

std::vector<FileSystem::Entry> DosFiles::Entries() {
  auto entries = fs_.List();
  // An empty list may mean an empty directory or a failed listing; only LastError tells them
  // apart.
  if (entries.empty()) {
    std::string error = fs_.LastError();
    if (!error.empty()) throw DirectoryError(error);
  }
  return entries;
}

std::optional<std::string> DosFiles::Resolve(const std::string& dos_name, bool* ambiguous) {
  if (ambiguous) *ambiguous = false;
  std::string local;
  if (!ToLocalName(dos_name, local) || !IsDosName(local)) return std::nullopt;
  std::optional<std::string> found;
  int folded_matches = 0;
  for (const auto& e : Entries()) {
    if (e.directory || !e.special.empty() || !IsDosName(e.name)) continue;
    // An exact match wins at once, however many case variants were counted before it.
    if (e.name == local) return e.name;
    if (FcbForm(e.name) == FcbForm(local)) {
      ++folded_matches;
      found = e.name;
    }
  }
  if (folded_matches > 1) {
    if (ambiguous) *ambiguous = true;
    return std::nullopt;
  }
  return found;
}

bool DosFiles::AnyFileMatches(const std::string& pattern) {
  std::string local;
  if (!ToLocalName(pattern, local) || !IsDosName(local, true)) return false;
  for (const auto& e : Entries()) {
    if (!e.directory && e.special.empty() && IsDosName(e.name) && Matches(local, e.name)) return true;
  }
  return false;
}

std::string DosFiles::NotAFile(const std::string& dos_name) {
  std::string local;
  if (!ToLocalName(dos_name, local) || !IsDosName(local)) return "";
  for (const auto& e : Entries()) {
    if (!IsDosName(e.name) || FcbForm(e.name) != FcbForm(local)) continue;
    if (e.directory) return "a directory";
    if (!e.special.empty()) return e.special;
  }
  return "";
}

DosFiles::ReadStatus DosFiles::Read(const std::string& dos_name, std::vector<std::uint8_t>& bytes) {
  bool ambiguous = false;
  auto on_disk = Resolve(dos_name, &ambiguous);
  if (ambiguous) return ReadStatus::kAmbiguous;
  // Resolve passes over directories and special entries, so a second look-up tells a name held by
  // one of them from a name nobody holds.
  if (!on_disk) return NotAFile(dos_name).empty() ? ReadStatus::kNotFound : ReadStatus::kNotAFile;
  if (!fs_.ReadAll(*on_disk, bytes)) return ReadStatus::kCannotRead;
  return ReadStatus::kOk;
}

bool DosFiles::Write(const std::string& dos_name, const std::vector<std::uint8_t>& bytes, std::string& error) {
  std::string local;
  if (!ToLocalName(dos_name, local) || !IsDosName(local)) {
    error = "not a DOS file name: " + dos_name;
    return false;
  }
  bool ambiguous = false;
  auto on_disk = Resolve(local, &ambiguous);
  if (ambiguous) {
    error = "two files are named " + dos_name + " but for case";
    return false;
  }
  // An existing file keeps its spelling on disk; only a new one takes the caller's, without the
  // drive.
  return fs_.ReplaceAtomically(on_disk ? *on_disk : local, bytes, error);
}

bool DosFiles::CreateNew(const std::string& dos_name) {
  std::string local;
  if (!ToLocalName(dos_name, local) || !IsDosName(local)) return false;
  // A file that differs only in case is the same file to DOS.
  if (Resolve(local)) return false;
  return fs_.CreateExclusive(local);
}

bool DosFiles::Delete(const std::string& dos_name) {
  // An ambiguous name resolves to nothing, so neither file is deleted.
  auto on_disk = Resolve(dos_name);
  return on_disk && fs_.Remove(*on_disk);
}

}  // namespace pc
