/*
 * Puts a layer between SQLite and the system's own VFS that can make a chosen file call fail.
 * SQLite reaches the functions here through two tables, one for the VFS and one shared by its open
 * files. Opens, reads, writes, truncations, syncs and deletions ask the hook first and return an
 * error before the real call is made; the others pass straight on. An open file carries its owner
 * and short name, which is how a file call finds the hook. The HookedVfs must outlive the
 * connections opened through it, since their files point back to it.
 */
#include "history/hooked_vfs.h"

#include <sqlite3.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <memory>

namespace history {

namespace {

// An open file: SQLite's own file object follows it in the same block.
struct HookedFile {
  // Must stay the first member: SQLite holds a pointer to this base, and Of casts it back to the
  // whole struct.
  sqlite3_file base;
  const HookedVfs* owner;
  // A longer name is cut to 63 characters and the terminator.
  char name[64];
  sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

HookedFile* Of(sqlite3_file* file) { return reinterpret_cast<HookedFile*>(file); }

// A full disk is SQLITE_FULL whichever call meets it, even a read; another errno, such as EIO,
// becomes the code of the failing call.
int IoError(int error, int io_code) { return error == ENOSPC ? SQLITE_FULL : io_code; }

// The hook is not asked, so the real file is closed whatever the hook would answer.
int Close(sqlite3_file* f) {
  sqlite3_file* real = Of(f)->Real();
  return real->pMethods != nullptr ? real->pMethods->xClose(real) : SQLITE_OK;
}
int Read(sqlite3_file* f, void* out, int amount, sqlite3_int64 offset) {
  if (const int e = Of(f)->owner->Ask("read", Of(f)->name)) return IoError(e, SQLITE_IOERR_READ);
  return Of(f)->Real()->pMethods->xRead(Of(f)->Real(), out, amount, offset);
}
int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
  if (const int e = Of(f)->owner->Ask("write", Of(f)->name)) return IoError(e, SQLITE_IOERR_WRITE);
  return Of(f)->Real()->pMethods->xWrite(Of(f)->Real(), data, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
  if (const int e = Of(f)->owner->Ask("truncate", Of(f)->name)) return IoError(e, SQLITE_IOERR_TRUNCATE);
  return Of(f)->Real()->pMethods->xTruncate(Of(f)->Real(), size);
}
int Sync(sqlite3_file* f, int flags) {
  if (const int e = Of(f)->owner->Ask("fsync", Of(f)->name)) return IoError(e, SQLITE_IOERR_FSYNC);
  return Of(f)->Real()->pMethods->xSync(Of(f)->Real(), flags);
}
// The rest go straight through.
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Of(f)->Real()->pMethods->xFileSize(Of(f)->Real(), size); }
int Lock(sqlite3_file* f, int level) { return Of(f)->Real()->pMethods->xLock(Of(f)->Real(), level); }
int Unlock(sqlite3_file* f, int level) { return Of(f)->Real()->pMethods->xUnlock(Of(f)->Real(), level); }
int CheckReserved(sqlite3_file* f, int* out) { return Of(f)->Real()->pMethods->xCheckReservedLock(Of(f)->Real(), out); }
int FileControl(sqlite3_file* f, int op, void* arg) {
  return Of(f)->Real()->pMethods->xFileControl(Of(f)->Real(), op, arg);
}
// SQLite sees the real disk's traits, so it picks the same writes and syncs as it would without
// the hook.
int SectorSize(sqlite3_file* f) { return Of(f)->Real()->pMethods->xSectorSize(Of(f)->Real()); }
int Characteristics(sqlite3_file* f) { return Of(f)->Real()->pMethods->xDeviceCharacteristics(Of(f)->Real()); }
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  return Of(f)->Real()->pMethods->xShmMap(Of(f)->Real(), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return Of(f)->Real()->pMethods->xShmLock(Of(f)->Real(), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) { Of(f)->Real()->pMethods->xShmBarrier(Of(f)->Real()); }
int ShmUnmap(sqlite3_file* f, int remove) { return Of(f)->Real()->pMethods->xShmUnmap(Of(f)->Real(), remove); }
// No memory-mapped reads: every read is one the hook is asked about.
int Fetch(sqlite3_file*, sqlite3_int64, int, void** out) {
  *out = nullptr;
  // A null page with SQLITE_OK tells SQLite that no mapping is to be had, and it falls back on
  // xRead.
  return SQLITE_OK;
}
int Unfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

// Filled by position, in the order of sqlite3_io_methods; version 3 is the one that reaches xFetch
// and xUnfetch.
const sqlite3_io_methods kMethods = {
    3,        Close,         Read,        Write,      Truncate,        Sync,   FileSize, Lock,
    Unlock,   CheckReserved, FileControl, SectorSize, Characteristics, ShmMap, ShmLock,  ShmBarrier,
    ShmUnmap, Fetch,         Unfetch};

const HookedVfs* Owner(sqlite3_vfs* vfs) { return static_cast<const HookedVfs*>(vfs->pAppData); }

int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* out_flags) {
  auto* hooked = Of(file);
  // SQLite calls xClose only on a file whose pMethods is set, so a refusal by the hook below
  // leaves nothing to close.
  hooked->base.pMethods = nullptr;
  hooked->owner = Owner(vfs);
  // SQLite passes a null name for a temporary file, and the hook then gets an empty one.
  const char* base = name != nullptr ? std::strrchr(name, '/') : nullptr;
  std::snprintf(hooked->name, sizeof hooked->name, "%s", name == nullptr ? "" : base != nullptr ? base + 1 : name);
  if (const int e = hooked->owner->Ask("open", hooked->name)) return IoError(e, SQLITE_CANTOPEN);
  sqlite3_file* real = hooked->Real();
  // Zeroed so that the test of pMethods below finds null if the real open sets nothing.
  std::memset(real, 0, static_cast<std::size_t>(hooked->owner->real()->szOsFile));
  const int rc = hooked->owner->real()->xOpen(hooked->owner->real(), name, real, flags, out_flags);
  // Decided by the real file's methods and not by rc: a failed open that still set them must be
  // closed.
  if (real->pMethods != nullptr) hooked->base.pMethods = &kMethods;
  return rc;
}

int Delete(sqlite3_vfs* vfs, const char* name, int sync_dir) {
  const char* base = std::strrchr(name, '/');
  if (const int e = Owner(vfs)->Ask("unlink", base != nullptr ? base + 1 : name))
    return IoError(e, SQLITE_IOERR_DELETE);
  return Owner(vfs)->real()->xDelete(Owner(vfs)->real(), name, sync_dir);
}

int Access(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
  return Owner(vfs)->real()->xAccess(Owner(vfs)->real(), name, flags, out);
}
int FullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out) {
  return Owner(vfs)->real()->xFullPathname(Owner(vfs)->real(), name, size, out);
}
int Randomness(sqlite3_vfs* vfs, int size, char* out) {
  return Owner(vfs)->real()->xRandomness(Owner(vfs)->real(), size, out);
}
int Sleep(sqlite3_vfs* vfs, int micros) { return Owner(vfs)->real()->xSleep(Owner(vfs)->real(), micros); }
int CurrentTime(sqlite3_vfs* vfs, double* out) { return Owner(vfs)->real()->xCurrentTime(Owner(vfs)->real(), out); }
int LastError(sqlite3_vfs* vfs, int size, char* out) {
  return Owner(vfs)->real()->xGetLastError(Owner(vfs)->real(), size, out);
}
int CurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* out) {
  return Owner(vfs)->real()->xCurrentTimeInt64(Owner(vfs)->real(), out);
}

}  // namespace

HookedVfs::HookedVfs(pc::FaultHook hook) : hook_(std::move(hook)), real_(sqlite3_vfs_find(nullptr)) {
  // SQLite finds a VFS by its name, so two objects alive together need different ones.
  static std::atomic<int> count{0};
  name_ = "zantrel-hooked-" + std::to_string(++count);
  vfs_ = new sqlite3_vfs{};
  vfs_->iVersion = 2;
  // SQLite allocates this many bytes for each open file: HookedFile, then the real object that
  // Real points to.
  vfs_->szOsFile = static_cast<int>(sizeof(HookedFile)) + real_->szOsFile;
  vfs_->mxPathname = real_->mxPathname;
  // SQLite keeps this pointer and not a copy, so name_ must not change while the VFS is
  // registered.
  vfs_->zName = name_.c_str();
  vfs_->pAppData = this;
  vfs_->xOpen = Open;
  vfs_->xDelete = Delete;
  vfs_->xAccess = Access;
  vfs_->xFullPathname = FullPathname;
  vfs_->xDlOpen = real_->xDlOpen;
  vfs_->xDlError = real_->xDlError;
  vfs_->xDlSym = real_->xDlSym;
  vfs_->xDlClose = real_->xDlClose;
  vfs_->xRandomness = Randomness;
  vfs_->xSleep = Sleep;
  vfs_->xCurrentTime = CurrentTime;
  vfs_->xGetLastError = LastError;
  vfs_->xCurrentTimeInt64 = CurrentTimeInt64;
  // The zero leaves the default VFS as it was; a connection is hooked only when it asks for this
  // name.
  sqlite3_vfs_register(vfs_, 0);
}

HookedVfs::~HookedVfs() {
  // Must come before the delete, or SQLite's list would hold a pointer to freed memory.
  sqlite3_vfs_unregister(vfs_);
  delete vfs_;
}

int HookedVfs::Ask(const char* call, const char* path) const { return hook_ ? hook_(call, path) : 0; }

}  // namespace history
