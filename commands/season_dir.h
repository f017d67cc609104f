// A season tool's session (session/session.h: the season directory and
// its DOS layer; a tool builds no PC), in the tools' voice: what it refuses is thrown as
// a Failure, and FOOTBALL.DAT is read through the same record files,
// checks and transactions as the screens (untraced).
#pragma once

#include <string>

#include "commands/command_line.h"
#include "pc/dos_files.h"
#include "season/record_file.h"
#include "session/session.h"

namespace commands {

class SeasonDir {
 public:
  /// Opens `path`; throws Failure (exit 2, "--dir: ...") when it is not a
  /// directory that can be opened.
  SeasonDir(const std::string& path, const session::DirectoryHooks& hooks = {});
  SeasonDir(const SeasonDir&) = delete;
  SeasonDir& operator=(const SeasonDir&) = delete;

  /// Takes the directory's lock as the program does for its whole run, and
  /// then removes temporary files an interrupted write left; throws Failure
  /// (exit 1) while another copy of the program holds it or when the lock
  /// call itself fails (the message says which). Readers never
  /// take it: every write renames a whole new file into place, so a reader
  /// sees the file as it was before a unit or after it, never between.
  void Lock();

  /// FOOTBALL.DAT, read whole and checked as the program checks it when
  /// first read. Throws Failure (exit 1) when the directory holds no
  /// season and DamagedFile when the file is damaged or its name is held
  /// by something that is not an ordinary file (a directory, a dangling
  /// link).
  season::RecordFile OpenSeasonFile();

  pc::DosFiles& dos() { return session_.dos(); }
  const std::string& path() const { return session_.dir(); }

 private:
  session::Session session_;
};

}  // namespace commands
