// The lowest layer of the test support, above the PC and its hosts only: temporary
// directories, a directory held in memory, the screen dumps and the trace
// parsed, screen literals (the fake file system over a directory is
// forwarding_files.h). The tests of the PC and its hosts use it; the
// scenario harness (tests/testing/) builds on it.
//
// Rows and columns count from 1, as on the screen.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "pc/file_system.h"
#include "pc/posix_files.h"

namespace scenario {

using Bytes = std::vector<std::uint8_t>;

// --- temporary directories -------------------------------------------------

/// A fresh directory, removed with everything in it when the object goes.
/// Files are written and read as bytes. Every TempDir of a test process
/// (and of the children it forks) is made in one folder of the process's
/// own, which the process removes when it ends: under $ZANTREL_TEST_TMPDIR
/// when set, else on /dev/shm (a tmpfs, so that fsyncs cost nothing), else
/// under $TMPDIR or /tmp. A later test process removes the folder of one
/// that was killed.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  /// The full path of a file in the directory.
  std::string PathOf(const std::string& name) const { return path_ + "/" + name; }

  void Write(const std::string& name, const Bytes& bytes) const;
  void WriteText(const std::string& name, const std::string& text) const;
  /// The file's bytes; empty (and a test failure) when it cannot be read.
  Bytes Read(const std::string& name) const;
  std::string ReadText(const std::string& name) const;
  bool Exists(const std::string& name) const;
  /// The names in the directory, sorted (hidden files included).
  std::vector<std::string> List() const;

 private:
  std::string path_;
};

/// The folder that holds this test process's TempDirs.
const std::string& ScratchRootPath();

/// Reads and writes whole files by path (for directories not made by a
/// TempDir). Read fails the test when the file cannot be read.
Bytes ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const Bytes& bytes);

// --- a directory in memory ---------------------------------------------------

/// A directory held in memory, for unit tests that need no real files: what
/// Put stores the DOS layer reads, what the program writes Get gives back.
/// Put a ForwardingFileSystem (forwarding_files.h) over it to make it fail.
class MemoryFileSystem : public pc::FileSystem {
 public:
  void Put(const std::string& name, Bytes bytes) { files_[name] = std::move(bytes); }
  /// The file's bytes; empty when there is no such file.
  Bytes Get(const std::string& name) const;
  bool Has(const std::string& name) const { return files_.count(name) > 0; }

  std::vector<Entry> List() override;
  bool ReadAll(const std::string& name, std::vector<std::uint8_t>& out) override;
  bool ReplaceAtomically(const std::string& name, const std::vector<std::uint8_t>& bytes, std::string& error) override;
  bool CreateExclusive(const std::string& name) override;
  bool Remove(const std::string& name) override { return files_.erase(name) > 0; }

 private:
  std::map<std::string, Bytes> files_;
};

/// Seconds after midnight.
constexpr int TimeOfDay(int hours, int minutes, int seconds) { return hours * 3600 + minutes * 60 + seconds; }

/// One `screen` dump (also the final one): its header and its 25 rows as
/// UTF-8 text of 80 characters each.
struct ScreenDump {
  std::string kind;  ///< "screen" or "final screen"
  double t = 0;      ///< seconds since the start
  int cursor_row = 0, cursor_col = 0;
  bool cursor_on = false;
  std::vector<std::string> rows;  ///< rows[0] is row 1

  /// Row n (1-25), 80 characters.
  std::string Row(int n) const;
  /// Every row, joined by "\n".
  std::string Text() const;
  /// The character of one cell, as UTF-8 ("═", "A", " ").
  std::string Cell(int row, int col) const;
  /// The text of cells col..col+width-1 of a row.
  std::string Span(int row, int col, int width) const;
  /// The rectangle's rows, trailing blanks dropped, joined by "\n"; compare
  /// with ScreenText.
  std::string Region(int top, int left, int bottom, int right) const;
};

/// One `attrs` dump.
struct AttrsDump {
  double t = 0;
  std::vector<std::string> rows;  ///< 160 hex digits a row

  /// The attribute byte of one cell.
  std::uint8_t Attr(int row, int col) const;
};

/// One trace line, `t=SECONDS NAME ARGS`.
struct TraceEvent {
  double t = 0;
  std::string name;  ///< "key", "beep", "tone", "write", "exit" ...
  std::string args;  ///< the rest of the line ("F10", "400 4", "FOOTBALL.DAT 29")
};

/// Parses the script host's output into dumps.
void ParseDumps(const std::string& out, std::vector<ScreenDump>& screens, std::vector<AttrsDump>& attrs);
/// Parses a trace.
std::vector<TraceEvent> ParseTrace(const std::string& text);

/// Rows of a screen region as a test writes them, one argument a row:
/// joined by "\n" with trailing blanks dropped, as Region gives them.
std::string ScreenText(std::initializer_list<std::string> rows);
template <typename... Rows>
std::string ScreenText(const Rows&... rows) {
  return ScreenText({std::string(rows)...});
}

}  // namespace scenario
