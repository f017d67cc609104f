// DOS file services on one directory.
//
// The program sees only names of the 8.3 form ("FOOTBALL.DAT"), with an
// optional "C:" in front (the season directory is drive C). A name is found
// by its exact case first, else by its single case-insensitive match; two
// such matches make the directory ambiguous and are reported as damage. A
// rewrite keeps the name as it is on disk. "*" and "?" match as DOS matches
// them. A path is refused.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "pc/file_system.h"

namespace pc {

class DosFiles {
 public:
  explicit DosFiles(FileSystem& fs) : fs_(fs) {}

  /// The letter of the current drive.
  char CurrentDrive() const { return 'C'; }

  /// True for a DOS file name: 1-8 characters, optionally a dot and 1-3
  /// more, none of them blank, a path separator or a DOS-reserved character.
  /// Wildcards are allowed only when `allow_wildcards`.
  static bool IsDosName(const std::string& name, bool allow_wildcards = false);
  /// DOS matching of an 8.3 pattern against a name (case-insensitive).
  static bool Matches(const std::string& pattern, const std::string& name);

  /// Strips a leading "C:" (any case). False for another drive or a path.
  bool ToLocalName(const std::string& dos_name, std::string& local) const;

  /// The name on disk of an existing ordinary file. Returns nullopt when
  /// there is none; `ambiguous` is set when two names match but for case.
  /// Every look-up lists the directory; a listing that fails throws
  /// DirectoryError (a file is never called missing for it).
  std::optional<std::string> Resolve(const std::string& dos_name, bool* ambiguous = nullptr);
  /// True when an ordinary file matches the name or pattern.
  bool AnyFileMatches(const std::string& pattern);
  /// What holds the name when it is not an ordinary file: "a directory",
  /// "a FIFO", "a dangling link" ...; empty when nothing does or an
  /// ordinary file does.
  std::string NotAFile(const std::string& dos_name);

  /// Why a read found no bytes.
  enum class ReadStatus {
    kOk,
    kNotFound,    ///< no ordinary file of the name
    kAmbiguous,   ///< two names match but for case, neither exactly
    kNotAFile,    ///< a directory, a FIFO, a dangling link ... holds the name (NotAFile says which)
    kCannotRead,  ///< the file is there but its bytes cannot be read (fs().LastError() may say why)
  };
  /// Reads a whole file by its DOS name into `bytes`.
  ReadStatus Read(const std::string& dos_name, std::vector<std::uint8_t>& bytes);
  /// Writes a whole file as one unit under its name on disk (a new file gets
  /// the name as given). On failure nothing changes and `error` says why.
  bool Write(const std::string& dos_name, const std::vector<std::uint8_t>& bytes, std::string& error);
  /// Creates an empty file that must not exist yet (a probe).
  bool CreateNew(const std::string& dos_name);
  bool Delete(const std::string& dos_name);

  FileSystem& fs() { return fs_; }

 private:
  /// The directory's entries; throws DirectoryError when it cannot be listed.
  std::vector<FileSystem::Entry> Entries();

  FileSystem& fs_;
};

}  // namespace pc
