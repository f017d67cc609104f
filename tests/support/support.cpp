/*
 * Gives tests scratch directories, an in-memory file system and parsers for the text that the PC
 * and its script host print. Temporary directories nest under one root folder per process, which
 * is made on first use, after folders of dead processes have been swept away, and removed by the
 * process that made it. The parsers turn header lines and the rows below them into dumps, and
 * trace lines into events. Screen text is cut by UTF-8 code point, so columns match cells and not
 * bytes. Most problems are reported as test failures and the helper then returns something empty
 * or partial, so callers go on running.
 */
#include "tests/support/support.h"

#include <gtest/gtest.h>
#include <linux/magic.h>
#include <pthread.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "pc/virtual_pc.h"

namespace scenario {

namespace fs = std::filesystem;

// --- temporary directories -------------------------------------------------

namespace {

bool IsWritableTmpfs(const char* path) {
  struct statfs info {};
  // Making an entry in a directory needs both write and search permission, hence the two access
  // bits.
  return ::statfs(path, &info) == 0 && info.f_type == TMPFS_MAGIC && ::access(path, W_OK | X_OK) == 0;
}

// Where the scratch folders go: the caller's choice, else a tmpfs (so that
// the program's fsyncs cost nothing where the disk is not what a test is
// about), else the usual temporary folder.
std::string ScratchBase() {
  // A variable that is set but empty counts as unset; otherwise the folder names would start at
  // the file system's root.
  if (const char* chosen = std::getenv("ZANTREL_TEST_TMPDIR"); chosen != nullptr && *chosen != '\0') return chosen;
  if (IsWritableTmpfs("/dev/shm")) return "/dev/shm";
  if (const char* tmp = std::getenv("TMPDIR"); tmp != nullptr && *tmp != '\0') return tmp;
  return "/tmp";
}

// Both the making of a root and the sweep for old ones use this prefix; a root named differently
// would not be swept.
constexpr const char* kRootPrefix = "zantrel-test-";

// The folders of test processes that are gone (killed before they could
// remove their own): "zantrel-test-PID-XXXXXX" whose PID no longer runs.
void RemoveOrphanedRoots(const std::string& base) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(base, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(kRootPrefix, 0) != 0) continue;
    const std::string rest = name.substr(std::strlen(kRootPrefix));
    const auto dash = rest.find('-');
    // The first character that is not a digit must be the dash: "4711-AbCdEf" passes with both at
    // 4, while "47x-Ab" has them at 2 and 3 and is left alone.
    if (dash == std::string::npos || dash == 0 || rest.find_first_not_of("0123456789") != dash) continue;
    const long pid = std::strtol(rest.substr(0, dash).c_str(), nullptr, 10);
    // Signal 0 delivers nothing and only asks whether the process exists. Failure alone is no
    // proof that it is gone, since EPERM means it runs under another user; ESRCH is the answer
    // that allows removal. A PID that has been reused counts as running, so its folder stays for a
    // later sweep.
    if (pid <= 0 || ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
    std::error_code ignored;
    // Errors are dropped because another test process may be sweeping the same folder at the same
    // moment.
    if (entry.is_directory(ignored) && ::access(entry.path().c_str(), W_OK) == 0) fs::remove_all(entry.path(), ignored);
  }
}

// One folder per test process that holds every TempDir the process and its
// forked children make; the process removes it, with whatever a child
// killed mid-run left in it, when it ends. A child never removes it.
class ScratchRoot {
 public:
  static ScratchRoot& Get() {
    static ScratchRoot root;
    return root;
  }
  const std::string& path() const { return path_; }
  ~ScratchRoot() {
    // A forked child that exits normally runs this destructor on its own copy of the object. Its
    // PID differs from the stored one, so the parent's folder survives.
    if (path_.empty() || ::getpid() != owner_) return;
    std::error_code ec;
    fs::remove_all(path_, ec);
  }

 private:
  ScratchRoot() : owner_(::getpid()) {
    const std::string base = ScratchBase();
    RemoveOrphanedRoots(base);
    // mkdtemp overwrites the six X's in place, so the string must be writable and afterwards holds
    // the real path. For PID 4711 on /dev/shm it starts as "/dev/shm/zantrel-test-4711-XXXXXX". On
    // failure `path_` stays empty, which TempDir reads as having no root.
    std::string name = base + "/" + kRootPrefix + std::to_string(owner_) + "-XXXXXX";
    if (::mkdtemp(name.data()) == nullptr) {
      ADD_FAILURE() << "cannot make a scratch folder in " << base << ": " << std::strerror(errno);
      return;
    }
    path_ = name;
  }
  pid_t owner_;
  std::string path_;
};

// Made before any fork, so that children make their folders in their
// parent's.
[[maybe_unused]] const int kRootBeforeFork = ::pthread_atfork([] { ScratchRoot::Get(); }, nullptr, nullptr);

}  // namespace

const std::string& ScratchRootPath() { return ScratchRoot::Get().path(); }

TempDir::TempDir() {
  std::string name = ScratchRootPath() + "/XXXXXX";
  // The empty root is tested first; without that, mkdtemp would be asked for "/XXXXXX", a folder
  // in the file system's root. After a failure `path_` stays empty and the destructor removes
  // nothing.
  if (ScratchRootPath().empty() || ::mkdtemp(name.data()) == nullptr) {
    ADD_FAILURE() << "cannot make a scratch folder in " << ScratchRootPath() << ": " << std::strerror(errno);
    return;
  }
  path_ = name;
}

TempDir::~TempDir() {
  if (path_.empty()) return;
  // The error code overload reports failure without throwing, which matters in a destructor.
  std::error_code ec;
  fs::remove_all(path_, ec);
}

Bytes ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    ADD_FAILURE() << "cannot read " << path;
    return {};
  }
  // Stream buffer iterators take the bytes raw, so whitespace and zero bytes are kept.
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // This one check covers a failed open too: the stream is then already in a failed state and the
  // write does nothing.
  if (!out) ADD_FAILURE() << "cannot write " << path;
}

void TempDir::Write(const std::string& name, const Bytes& bytes) const { WriteFileBytes(PathOf(name), bytes); }

void TempDir::WriteText(const std::string& name, const std::string& text) const {
  WriteFileBytes(PathOf(name), Bytes(text.begin(), text.end()));
}

Bytes TempDir::Read(const std::string& name) const { return ReadFileBytes(PathOf(name)); }

std::string TempDir::ReadText(const std::string& name) const {
  Bytes bytes = Read(name);
  return std::string(bytes.begin(), bytes.end());
}

bool TempDir::Exists(const std::string& name) const {
  std::error_code ec;
  // A lookup that fails with an error gives false here, not an exception.
  return fs::exists(PathOf(name), ec);
}

std::vector<std::string> TempDir::List() const {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(path_, ec)) names.push_back(entry.path().filename().string());
  // Directory iteration has no specified order; sorting lets tests compare against a fixed list.
  std::sort(names.begin(), names.end());
  return names;
}

// --- file systems ------------------------------------------------------------

Bytes MemoryFileSystem::Get(const std::string& name) const {
  const auto it = files_.find(name);
  // A missing file and an empty one look the same here; Has tells them apart.
  return it == files_.end() ? Bytes{} : it->second;
}

std::vector<pc::FileSystem::Entry> MemoryFileSystem::List() {
  std::vector<Entry> entries;
  for (const auto& [name, bytes] : files_) entries.push_back({name, false, ""});
  return entries;
}

bool MemoryFileSystem::ReadAll(const std::string& name, std::vector<std::uint8_t>& out) {
  const auto it = files_.find(name);
  // `out` is left untouched when the file is missing.
  if (it == files_.end()) return false;
  out = it->second;
  return true;
}

bool MemoryFileSystem::ReplaceAtomically(const std::string& name, const std::vector<std::uint8_t>& bytes,
                                         std::string&) {
  files_[name] = bytes;
  return true;
}

bool MemoryFileSystem::CreateExclusive(const std::string& name) {
  const std::string mark = pc::kProbeMark;
  // emplace leaves an existing entry alone and returns false in `second`, which gives the
  // exclusive behaviour. A new file starts with the probe mark as its content, not empty.
  return files_.emplace(name, Bytes(mark.begin(), mark.end())).second;
}

// --- dumps and trace -----------------------------------------------------------

namespace {

// The cells of a UTF-8 row: one string per code point.
std::vector<std::string> Cells(const std::string& row) {
  std::vector<std::string> cells;
  for (std::size_t i = 0; i < row.size();) {
    // The lead byte gives the length of the sequence: "═A" starts with 0xE2, so three bytes form
    // the first cell, and 0x41 is a cell of one byte. If the row ends inside a sequence, substr
    // takes what is left and the loop ends.
    std::size_t n = 1;
    const auto lead = static_cast<unsigned char>(row[i]);
    if (lead >= 0xF0)
      n = 4;
    else if (lead >= 0xE0)
      n = 3;
    else if (lead >= 0xC0)
      n = 2;
    cells.push_back(row.substr(i, n));
    i += n;
  }
  return cells;
}

std::string RightTrimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// Reads "key=value" out of a header's words.
std::string HeaderValue(const std::string& header, const std::string& key) {
  // The leading space keeps a short key such as "t" from matching the end of a longer one. The 2
  // added below skips that space and the equals sign.
  const std::size_t at = header.find(" " + key + "=");
  if (at == std::string::npos) return "";
  const std::size_t start = at + key.size() + 2;
  // For the last word find returns npos; the count is then still larger than the remaining text,
  // and substr stops at the end.
  return header.substr(start, header.find(' ', start) - start);
}

}  // namespace

std::string ScreenDump::Row(int n) const {
  if (n < 1 || n > static_cast<int>(rows.size())) {
    ADD_FAILURE() << "no row " << n << " in the dump";
    return "";
  }
  return rows[static_cast<std::size_t>(n - 1)];
}

std::string ScreenDump::Text() const {
  std::string text;
  for (std::size_t i = 0; i < rows.size(); ++i) text += (i ? "\n" : "") + rows[i];
  return text;
}

std::string ScreenDump::Span(int row, int col, int width) const {
  std::vector<std::string> cells = Cells(Row(row));
  std::string text;
  for (int c = col; c < col + width; ++c) {
    // Columns outside the row are skipped, not padded: columns 79 to 82 of an 80-cell row give two
    // characters.
    if (c >= 1 && c <= static_cast<int>(cells.size())) text += cells[static_cast<std::size_t>(c - 1)];
  }
  return text;
}

std::string ScreenDump::Cell(int row, int col) const { return Span(row, col, 1); }

std::string ScreenDump::Region(int top, int left, int bottom, int right) const {
  std::string text;
  for (int row = top; row <= bottom; ++row) {
    // Both edges belong to the region, so columns 22 to 55 are 34 cells. Trailing blanks go from
    // each row just as in ScreenText, which lets the two strings be compared directly.
    text += (row > top ? "\n" : "") + RightTrimmed(Span(row, left, right - left + 1));
  }
  return text;
}

std::uint8_t AttrsDump::Attr(int row, int col) const {
  if (row < 1 || row > static_cast<int>(rows.size()) || col < 1 || col > pc::kColumns) {
    ADD_FAILURE() << "no cell " << row << "," << col << " in the attrs dump";
    return 0;
  }
  // Each cell takes two hex digits: column 3 starts at offset 4, and "1F" there gives 31.
  return static_cast<std::uint8_t>(
      std::stoi(rows[static_cast<std::size_t>(row - 1)].substr(static_cast<std::size_t>(col - 1) * 2, 2), nullptr, 16));
}

void ParseDumps(const std::string& out, std::vector<ScreenDump>& screens, std::vector<AttrsDump>& attrs) {
  std::istringstream in(out);
  std::string line;
  // Consumes the rows that follow a header, so their text is never tested as a header itself. It
  // reads into the shared `line`, so header values must be taken out before it is called.
  auto read_rows = [&](std::vector<std::string>& rows) {
    for (int r = 0; r < pc::kRows && std::getline(in, line); ++r) rows.push_back(line);
    if (rows.size() != static_cast<std::size_t>(pc::kRows)) ADD_FAILURE() << "a dump with " << rows.size() << " rows";
  };
  while (std::getline(in, line)) {
    if (line.rfind("--- attrs ", 0) == 0) {
      AttrsDump dump;
      dump.t = std::atof(HeaderValue(line, "t").c_str());
      read_rows(dump.rows);
      attrs.push_back(std::move(dump));
    } else if (line.rfind("--- screen ", 0) == 0 || line.rfind("--- final screen ", 0) == 0) {
      ScreenDump dump;
      dump.kind = line.rfind("--- final", 0) == 0 ? "final screen" : "screen";
      dump.t = std::atof(HeaderValue(line, "t").c_str());
      const std::string cursor = HeaderValue(line, "cursor");
      dump.cursor_row = std::atoi(cursor.c_str());
      // For "9,36" the atoi above stops at the comma and gives 9, and this one starts after it and
      // gives 36. With no cursor value, npos + 1 wraps to 0 and both come out as 0.
      dump.cursor_col = std::atoi(cursor.substr(cursor.find(',') + 1).c_str());
      dump.cursor_on = line.size() >= 3 && line.compare(line.size() - 3, 3, " on") == 0;
      read_rows(dump.rows);
      screens.push_back(std::move(dump));
    } else {
      ADD_FAILURE() << "unexpected line in the script output: " << line;
    }
  }
}

std::vector<TraceEvent> ParseTrace(const std::string& text) {
  std::vector<TraceEvent> events;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("t=", 0) != 0) {
      ADD_FAILURE() << "unexpected trace line: " << line;
      // A bad line fails the test but does not stop the parse, so later events are still returned.
      continue;
    }
    TraceEvent event;
    event.t = std::atof(line.c_str() + 2);
    const std::size_t name_at = line.find(' ');
    if (name_at != std::string::npos) {
      const std::size_t args_at = line.find(' ', name_at + 1);
      // In "t=1.5 write FOOTBALL.DAT 4" the spaces are at 5 and 11, so the name is the 5
      // characters between them and everything after the second space, inner spaces included,
      // becomes the arguments.
      event.name = line.substr(name_at + 1, args_at == std::string::npos ? std::string::npos : args_at - name_at - 1);
      if (args_at != std::string::npos) event.args = line.substr(args_at + 1);
    }
    events.push_back(std::move(event));
  }
  return events;
}

// --- screen literals ---------------------------------------------------------

std::string ScreenText(std::initializer_list<std::string> rows) {
  std::string text;
  bool first = true;
  for (const auto& row : rows) {
    // An empty row still adds its line break, so blank lines inside a region count in the
    // comparison.
    text += (first ? "" : "\n") + RightTrimmed(row);
    first = false;
  }
  return text;
}

}  // namespace scenario
