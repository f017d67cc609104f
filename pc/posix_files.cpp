/*
 * Performs file operations relative to one directory descriptor, opened in the constructor and
 * closed in the destructor. Whole-file replacement goes through a flushed temporary file that is
 * then renamed, while in-place writes change the existing bytes directly. File calls first ask the
 * fault hook through Faulted, which sets errno, so an injected failure takes the same path as a
 * real one. Failures are reported through return values and message strings, and errno is saved
 * wherever cleanup could overwrite it.
 */
#include "pc/posix_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <random>

namespace pc {

namespace {
// WriteTemporary builds names from this prefix and suffix, and the cleanup methods parse them
// again. The process id is read straight after the prefix, so the layout must change in both
// places together.
constexpr char kTempPrefix[] = ".zantrel-";
constexpr char kTempSuffix[] = ".tmp";

std::string ErrnoText(int error) { return std::strerror(error); }

// What a stat says the entry is, for those the DOS layer does not see.
std::string SpecialKind(const struct stat& st) {
  if (S_ISFIFO(st.st_mode)) return "a FIFO";
  if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "a device";
  if (S_ISSOCK(st.st_mode)) return "a socket";
  return "not an ordinary file";
}
}  // namespace

PosixDirectory::PosixDirectory(std::string path, FaultHook fault_hook)
    : path_(std::move(path)), fault_hook_(std::move(fault_hook)) {
  if (Faulted("open", path_)) {
    error_ = path_ + ": " + ErrnoText(errno);
    return;
  }
  // O_DIRECTORY makes the open fail for anything but a directory. On failure the descriptor stays
  // -1, which is what Ok() tests.
  dir_fd_ = ::open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir_fd_ < 0) error_ = path_ + ": " + ErrnoText(errno);
}

PosixDirectory::~PosixDirectory() {
  if (dir_fd_ >= 0) ::close(dir_fd_);
}

// Meant to stand before the real call in a short-circuit test: when the hook gives an error, the
// real call is skipped and the caller finds the reason in errno as usual.
bool PosixDirectory::Faulted(const char* call, const std::string& name) const {
  if (!fault_hook_) return false;
  const int error = fault_hook_(call, name);
  if (error == 0) return false;
  errno = error;
  return true;
}

bool PosixDirectory::Lock() {
  locked_elsewhere_ = false;
  if (dir_fd_ < 0) return false;
  // LOCK_NB makes a held lock fail at once with EWOULDBLOCK instead of waiting. The lock lasts as
  // long as the open directory does, so this object must outlive the work it protects.
  if (!Faulted("lock", "") && ::flock(dir_fd_, LOCK_EX | LOCK_NB) == 0) return true;
  if (errno == EWOULDBLOCK) {
    locked_elsewhere_ = true;
  } else {
    error_ = "cannot lock " + path_ + ": " + ErrnoText(errno);
  }
  return false;
}

bool PosixDirectory::IsTemporaryName(const std::string& name) {
  // sizeof counts the closing NUL, hence the minus one: p is 9 and s is 4. A name needs at least
  // 14 characters, so something must stand between prefix and suffix.
  const std::size_t p = sizeof(kTempPrefix) - 1, s = sizeof(kTempSuffix) - 1;
  return name.size() > p + s && name.compare(0, p, kTempPrefix) == 0 &&
         name.compare(name.size() - s, s, kTempSuffix) == 0;
}

// The stream reads a duplicate of the directory's descriptor, which shares
// its read position: rewound first, so that every listing starts at the
// beginning.
bool PosixDirectory::EntryNames(std::vector<std::string>& names) {
  names.clear();
  if (Faulted("list", "")) return false;
  // closedir also closes the descriptor it was given, so the stream gets a duplicate and dir_fd_
  // stays open. Closing the duplicate does not release the flock either, because the original
  // still refers to the same open directory.
  int fd = ::dup(dir_fd_);
  if (fd < 0) return false;
  DIR* dir = ::fdopendir(fd);
  if (dir == nullptr) {
    const int saved = errno;
    ::close(fd);
    errno = saved;
    return false;
  }
  ::rewinddir(dir);
  // readdir returns null both at the end and on an error; only an errno that was zero beforehand
  // tells them apart.
  errno = 0;
  while (dirent* e = ::readdir(dir)) {
    std::string name = e->d_name;
    if (name != "." && name != "..") names.push_back(std::move(name));
  }
  const int saved = errno;
  ::closedir(dir);
  errno = saved;
  return saved == 0;
}

// Ignores which process wrote a file, so without the directory's lock it could unlink a temporary
// that another writer is still filling.
void PosixDirectory::RemoveStaleTemporaries() {
  std::vector<std::string> names;
  EntryNames(names);
  for (const auto& name : names) {
    if (IsTemporaryName(name) && !Faulted("unlink", name)) ::unlinkat(dir_fd_, name.c_str(), 0);
  }
}

void PosixDirectory::RemoveTemporariesOfEndedProcesses() {
  std::vector<std::string> names;
  EntryNames(names);
  for (const auto& name : names) {
    if (!IsTemporaryName(name)) continue;
    // ".zantrel-PID-N.tmp": a name whose writer cannot be told is left.
    const std::size_t from = sizeof(kTempPrefix) - 1, dash = name.find('-', from);
    pid_t pid = 0;
    const auto [end, ec] =
        std::from_chars(name.data() + from, name.data() + (dash == std::string::npos ? from : dash), pid);
    // For ".zantrel-1234-567.tmp" the digits run from index 9 to the dash at 13 and give 1234. A
    // missing dash makes the range empty and the parse fails; stray characters stop it short of
    // the dash. Zero is refused because kill would take it as the caller's own process group.
    if (ec != std::errc() || end != name.data() + dash || pid <= 0) continue;
    // Signal 0 delivers nothing and only tests for the process. A failure with EPERM means it
    // exists under another user, so only ESRCH counts as ended. If the id has been reused, the
    // file is kept.
    const bool ended = ::kill(pid, 0) != 0 && errno == ESRCH;
    if (ended && !Faulted("unlink", name)) ::unlinkat(dir_fd_, name.c_str(), 0);
  }
}

// An empty result can mean an empty directory or a failed listing; LastError() is empty only in
// the first case. An entry that cannot be examined is still listed, with the reason in its special
// field.
std::vector<FileSystem::Entry> PosixDirectory::List() {
  last_error_.clear();
  std::vector<std::string> names;
  if (!EntryNames(names)) {
    last_error_ = "cannot list the directory " + path_ + ": " + ErrnoText(errno);
    return {};
  }
  std::vector<Entry> entries;
  for (const auto& name : names) {
    if (IsTemporaryName(name)) continue;
    Entry entry{name, false, ""};
    struct stat st {};
    // Follows symbolic links, so a link to an ordinary file is listed as an ordinary file.
    if (::fstatat(dir_fd_, name.c_str(), &st, 0) == 0) {
      entry.directory = S_ISDIR(st.st_mode);
      if (!entry.directory && !S_ISREG(st.st_mode)) entry.special = SpecialKind(st);
    } else if (::fstatat(dir_fd_, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode)) {
      entry.special = "a dangling link";
    } else {
      entry.special = "not readable (" + ErrnoText(errno) + ")";
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

bool PosixDirectory::ReadAll(const std::string& name, std::vector<std::uint8_t>& out) {
  last_error_.clear();
  // The messages leave out the file's name and start with a verb, so a caller can put the name in
  // front.
  auto fail = [&](int error) {
    last_error_ = "cannot be read: " + ErrnoText(error);
    return false;
  };
  // Checked before it is opened, and opened without waiting, so that a
  // FIFO put in the file's place between the two never blocks either.
  struct stat st {};
  if (Faulted("stat", name) || ::fstatat(dir_fd_, name.c_str(), &st, 0) != 0) return fail(errno);
  if (!S_ISREG(st.st_mode)) {
    last_error_ =
        "is " + (S_ISDIR(st.st_mode) ? std::string("a directory") : SpecialKind(st)) + ", not an ordinary file";
    return false;
  }
  if (Faulted("open", name)) return fail(errno);
  int fd = ::openat(dir_fd_, name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return fail(errno);
  // Error 0 stands for a file that opened well but is not an ordinary one, where errno has nothing
  // to report.
  auto close_and_fail = [&](int error) {
    ::close(fd);
    if (error == 0) {
      last_error_ = "is not an ordinary file";
      return false;
    }
    return fail(error);
  };
  // Checks the opened file itself, because the name may have come to mean something else since the
  // first stat.
  if (::fstat(fd, &st) != 0) return close_and_fail(errno);
  if (!S_ISREG(st.st_mode)) return close_and_fail(0);
  // Earlier failures leave the caller's bytes untouched; a read error after this point leaves out
  // holding what was read so far.
  out.clear();
  std::uint8_t chunk[4096];
  for (;;) {
    if (Faulted("read", name)) return close_and_fail(errno);
    ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      return close_and_fail(errno);
    }
    if (n == 0) break;
    out.insert(out.end(), chunk, chunk + n);
  }
  ::close(fd);
  return true;
}

bool PosixDirectory::WriteTemporary(const std::string& name, const std::vector<std::uint8_t>& bytes, mode_t mode,
                                    std::string& temp) {
  std::random_device rd;
  int fd = -1;
  // O_EXCL refuses a name already in use, and only that failure earns another random number, up to
  // 16 tries. Any other error returns at once with errno intact.
  for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
    temp = std::string(kTempPrefix) + std::to_string(::getpid()) + "-" + std::to_string(rd() % 1000000) + kTempSuffix;
    if (Faulted("open", name)) return false;
    // The file is private to its owner while it is being filled; fchmod sets the final mode
    // afterwards, unaffected by the umask.
    fd = ::openat(dir_fd_, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0 && errno != EEXIST) return false;
  }
  if (fd < 0) return false;
  bool ok = true;
  std::size_t done = 0;
  while (ok && done < bytes.size()) {
    if (Faulted("write", name)) {
      ok = false;
      break;
    }
    // A write may take fewer bytes than asked: if 4096 of 10000 are taken, the next pass offers
    // the remaining 5904.
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
    } else {
      done += static_cast<std::size_t>(n);
    }
  }
  ok = ok && !Faulted("fchmod", name) && ::fchmod(fd, mode) == 0;
  ok = ok && !Faulted("fsync", name) && ::fsync(fd) == 0;
  // Kept before close and unlink can change errno. A close error replaces it only when everything
  // before went well, so the caller learns of the first failure.
  int saved = errno;
  if (Faulted("close", name) || ::close(fd) != 0) {
    if (ok) saved = errno;
    ok = false;
  }
  if (!ok) {
    if (!Faulted("unlink", name)) ::unlinkat(dir_fd_, temp.c_str(), 0);
    errno = saved;
  }
  return ok;
}

bool PosixDirectory::ReplaceAtomically(const std::string& name, const std::vector<std::uint8_t>& bytes,
                                       std::string& error) {
  auto fail = [&](const std::string& what, int saved) {
    error = what + ": " + ErrnoText(saved);
    return false;
  };
  mode_t mode = 0644;
  struct stat st {};
  // The replacement keeps the old file's permission bits, so 0640 stays 0640. A failed stat is no
  // error here; the default 0644 is used.
  if (!Faulted("stat", name) && ::fstatat(dir_fd_, name.c_str(), &st, 0) == 0) mode = st.st_mode & 07777;

  std::string temp;
  if (!WriteTemporary(name, bytes, mode, temp)) return fail("cannot write " + name, errno);
  // The rename swaps the name in one step, so a reader opening it gets either the old file or the
  // complete new one. The bytes must already be flushed by then, which WriteTemporary has done.
  if (Faulted("rename", name) || ::renameat(dir_fd_, temp.c_str(), dir_fd_, name.c_str()) != 0) {
    const int saved = errno;
    if (!Faulted("unlink", name)) ::unlinkat(dir_fd_, temp.c_str(), 0);
    return fail("cannot write " + name, saved);
  }
  // The rename is durable only once the directory itself is flushed; a
  // write that cannot be made durable is no write (the new bytes may or
  // may not survive a crash, so the unit is reported as not saved).
  if (Faulted("fsync", name) || ::fsync(dir_fd_) != 0) return fail("cannot write " + name + " to disk", errno);
  return true;
}

// Unlike ReplaceAtomically, a failure partway leaves the bytes written so far in the file.
bool PosixDirectory::WriteInPlace(const std::string& name, std::uint64_t offset, const std::vector<std::uint8_t>& bytes,
                                  bool durable, std::string& error) {
  auto fail = [&](const std::string& what, int saved) {
    error = what + ": " + ErrnoText(saved);
    return false;
  };
  if (Faulted("open", name)) return fail("cannot write " + name, errno);
  bool made = true;
  // Trying an exclusive create first tells for certain whether the file is new. That matters at
  // the end, where a new file has its directory flushed even when durable is false.
  int fd = ::openat(dir_fd_, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0 && errno == EEXIST) {
    made = false;
    // O_NOFOLLOW refuses a symbolic link under this name, and O_NONBLOCK keeps the open from
    // waiting on a special file before the type check below.
    fd = ::openat(dir_fd_, name.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  }
  if (fd < 0) return fail("cannot write " + name, errno);
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return fail("cannot write " + name, EISDIR);
  }
  std::size_t done = 0;
  while (done < bytes.size()) {
    if (Faulted("pwrite", name)) {
      const int saved = errno;
      ::close(fd);
      return fail("cannot write " + name, saved);
    }
    // Each pass gives its own absolute position: if 100 of 128 bytes at offset 512 are taken, the
    // next pass writes 28 at 612.
    const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int saved = errno;
      ::close(fd);
      return fail("cannot write " + name, saved);
    }
    done += static_cast<std::size_t>(n);
  }
  if (durable && (Faulted("fdatasync", name) || ::fdatasync(fd) != 0)) {
    const int saved = errno;
    ::close(fd);
    return fail("cannot write " + name + " to disk", saved);
  }
  ::close(fd);
  // A file made here exists for good only once its directory is on disk.
  if (made && (Faulted("fsync", name) || ::fsync(dir_fd_) != 0))
    return fail("cannot write " + name + " to disk", errno);
  return true;
}

bool PosixDirectory::CreateExclusive(const std::string& name) {
  const std::string mark = kProbeMark;
  std::string temp;
  if (!WriteTemporary(name, std::vector<std::uint8_t>(mark.begin(), mark.end()), 0644, temp)) return false;
  // A link fails when the name exists: the probe appears whole or not at
  // all, and an existing file of that name is never touched.
  bool linked = !Faulted("link", name) && ::linkat(dir_fd_, temp.c_str(), dir_fd_, name.c_str(), 0) == 0;
  const int link_error = linked ? 0 : errno;
  // The temporary name goes in either case; after a successful link the probe's own name still
  // holds the file.
  if (!Faulted("unlink", name)) ::unlinkat(dir_fd_, temp.c_str(), 0);
  // With these errors the in-place attempt below could not help, so the result stands. Other link
  // errors fall through to it.
  if (linked || link_error == EEXIST || link_error == ENOSPC || link_error == EIO || link_error == EROFS) return linked;
  // A file system without links: the probe is created in place and marked
  // at once.
  if (Faulted("open", name)) return false;
  const int fd = ::openat(dir_fd_, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  linked = !Faulted("write", name) && ::write(fd, mark.data(), mark.size()) == static_cast<ssize_t>(mark.size());
  ::close(fd);
  // The exclusive create proved that this call made the file, so removing an incompletely marked
  // probe cannot delete someone else's.
  if (!linked && !Faulted("unlink", name)) ::unlinkat(dir_fd_, name.c_str(), 0);
  return linked;
}

bool PosixDirectory::Remove(const std::string& name) {
  return !Faulted("unlink", name) && ::unlinkat(dir_fd_, name.c_str(), 0) == 0;
}

std::string ExecutableDir() {
  char buf[4096];
  const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf);
  // readlink cuts a long path silently and adds no NUL, so a completely filled buffer is treated
  // as unknown.
  if (n <= 0 || static_cast<std::size_t>(n) >= sizeof buf) return "";
  std::string path(buf, static_cast<std::size_t>(n));
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return "";
  // A program directly under the root has its only slash at index 0, where the plain substring
  // would be empty.
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace pc
