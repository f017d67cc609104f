/*
 * Carries out file operations relative to one directory descriptor, opened in the constructor and
 * held until the destructor, so they stay with that directory even if its path is renamed. A file
 * is replaced by writing a temporary beside it and renaming that over the old name. Listing hides
 * such temporaries, and RemoveStaleTemporaries deletes those left over. The lock sits on the same
 * descriptor.
 */
#include "toolkit/posix_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

namespace toolkit {

namespace {
constexpr char kTempPrefix[] = ".zantrel-";
constexpr char kTempSuffix[] = ".tmp";

// A write may take fewer bytes than asked, so each turn goes on from what is done; an interrupted
// call is repeated.
bool WriteFully(int fd, const std::vector<std::uint8_t>& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// The names in the directory but "." and "..". The stream reads a duplicate
// of the directory's descriptor, which shares its read position: rewound
// first, so that every listing starts at the beginning.
std::vector<std::string> EntryNames(int dir_fd) {
  std::vector<std::string> names;
  // closedir closes the descriptor it reads from, so a duplicate is given up and the caller's
  // stays open.
  int fd = ::dup(dir_fd);
  if (fd < 0) return names;
  DIR* dir = ::fdopendir(fd);
  if (dir == nullptr) {
    ::close(fd);
    return names;
  }
  ::rewinddir(dir);
  while (dirent* e = ::readdir(dir)) {
    std::string name = e->d_name;
    if (name != "." && name != "..") names.push_back(std::move(name));
  }
  ::closedir(dir);
  return names;
}
}  // namespace

PosixDirectory::PosixDirectory(std::string path) : path_(std::move(path)) {
  dir_fd_ = ::open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir_fd_ < 0) error_ = path_ + ": " + std::strerror(errno);
}

PosixDirectory::~PosixDirectory() {
  if (dir_fd_ >= 0) ::close(dir_fd_);
}

// Returns at once instead of waiting when the lock is taken. Closing the duplicates made by
// EntryNames does not release it.
bool PosixDirectory::Lock() { return dir_fd_ >= 0 && ::flock(dir_fd_, LOCK_EX | LOCK_NB) == 0; }

bool PosixDirectory::IsTemporaryName(const std::string& name) {
  const std::size_t p = sizeof(kTempPrefix) - 1, s = sizeof(kTempSuffix) - 1;
  // The middle must not be empty: with 9 and 4 characters around it, a name needs at least 14.
  return name.size() > p + s && name.compare(0, p, kTempPrefix) == 0 &&
         name.compare(name.size() - s, s, kTempSuffix) == 0;
}

// Call this with the lock held: the process number in a name is not checked, so another copy's
// unfinished file would go too.
void PosixDirectory::RemoveStaleTemporaries() {
  for (const auto& name : EntryNames(dir_fd_)) {
    if (IsTemporaryName(name)) ::unlinkat(dir_fd_, name.c_str(), 0);
  }
}

std::vector<FileSystem::Entry> PosixDirectory::List() {
  std::vector<Entry> entries;
  for (const auto& name : EntryNames(dir_fd_)) {
    if (IsTemporaryName(name)) continue;
    struct stat st {};
    bool is_dir = ::fstatat(dir_fd_, name.c_str(), &st, 0) == 0 && S_ISDIR(st.st_mode);
    entries.push_back({name, is_dir});
  }
  return entries;
}

bool PosixDirectory::ReadAll(const std::string& name, std::vector<std::uint8_t>& out) {
  int fd = ::openat(dir_fd_, name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return false;
  }
  // Cleared only now, so a file that cannot be opened leaves the caller's bytes alone; a read
  // error later leaves a partial result.
  out.clear();
  std::uint8_t chunk[4096];
  for (;;) {
    ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    out.insert(out.end(), chunk, chunk + n);
  }
  ::close(fd);
  return true;
}

bool PosixDirectory::ReplaceAtomically(const std::string& name, const std::vector<std::uint8_t>& bytes,
                                       std::string& error) {
  mode_t mode = 0644;
  struct stat st {};
  if (::fstatat(dir_fd_, name.c_str(), &st, 0) == 0) mode = st.st_mode & 07777;

  std::random_device rd;
  std::string temp;
  int fd = -1;
  for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
    temp = std::string(kTempPrefix) + std::to_string(::getpid()) + "-" + std::to_string(rd() % 1000000) +
           kTempSuffix;
    fd = ::openat(dir_fd_, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    error = std::string("cannot create a temporary file: ") + std::strerror(errno);
    return false;
  }
  // Flushed before the rename, so that after a crash the name does not lead to a file whose
  // contents never reached the disk.
  bool ok = WriteFully(fd, bytes) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
  // Kept because close and unlinkat may change errno before the message is built.
  int saved = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    saved = errno;
  }
  if (ok && ::renameat(dir_fd_, temp.c_str(), dir_fd_, name.c_str()) != 0) {
    ok = false;
    saved = errno;
  }
  if (!ok) {
    ::unlinkat(dir_fd_, temp.c_str(), 0);
    error = std::string("cannot write ") + name + ": " + std::strerror(saved);
    return false;
  }
  // The rename is durable only once the directory itself is flushed.
  ::fsync(dir_fd_);
  return true;
}

bool PosixDirectory::CreateExclusive(const std::string& name) {
  int fd = ::openat(dir_fd_, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

bool PosixDirectory::Remove(const std::string& name) { return ::unlinkat(dir_fd_, name.c_str(), 0) == 0; }

std::string ExecutableDir() {
  char buf[4096];
  const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf);
  // readlink adds no terminating zero and cuts silently, so a full buffer counts as a failure.
  if (n <= 0 || static_cast<std::size_t>(n) >= sizeof buf) return "";
  std::string path(buf, static_cast<std::size_t>(n));
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return "";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace toolkit
