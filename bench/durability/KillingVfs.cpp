/*
 * Puts a thin layer over SQLite's default file system that forwards calls to it and kills the
 * process at a chosen write or sync. Installing it copies the default VFS, replaces the open call
 * and registers the copy as the new default. Each file opened afterwards carries the layer's
 * method table, whose write and sync go through one shared countdown. The countdown covers the
 * whole process, not one file, so it has to be installed before the store is opened.
 */
#include "KillingVfs.h"

#include <csignal>
#include <cstring>
#include <sqlite3.h>

namespace hp::durability {
namespace {

int gLeft = 0;
bool gAfter = false;
sqlite3_vfs* gBase = nullptr;
sqlite3_vfs gVfs;
sqlite3_io_methods gIo;

// SQLite sees only the sqlite3_file at the start, so base must stay the first member for the casts
// between the two types to hold.
struct File {
    sqlite3_file base;
    sqlite3_file* real; // the base layer's file, right after this struct
};

sqlite3_file* real(sqlite3_file* f) {
    return reinterpret_cast<File*>(f)->real;
}

// Counts one write or sync; kills the process when it is the chosen one.
template <class Op> int counted(Op op) {
    // With gLeft at 3, two operations pass and the third brings it to 0. Truncating, locking and
    // shared memory calls are forwarded without counting.
    const bool last = --gLeft == 0;
    // SIGKILL cannot be caught, so the chosen operation never reaches the base layer in this case.
    // Otherwise it completes first and its result is never returned to SQLite.
    if (last && !gAfter) raise(SIGKILL);
    const int rc = op();
    if (last) raise(SIGKILL);
    return rc;
}

int close(sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); }
int read(sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return real(f)->pMethods->xRead(real(f), b, n, o); }
int write(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
    return counted([&] { return real(f)->pMethods->xWrite(real(f), b, n, o); });
}
int truncate(sqlite3_file* f, sqlite3_int64 s) { return real(f)->pMethods->xTruncate(real(f), s); }
int sync(sqlite3_file* f, int flags) {
    return counted([&] { return real(f)->pMethods->xSync(real(f), flags); });
}
int fileSize(sqlite3_file* f, sqlite3_int64* s) { return real(f)->pMethods->xFileSize(real(f), s); }
int lock(sqlite3_file* f, int l) { return real(f)->pMethods->xLock(real(f), l); }
int unlock(sqlite3_file* f, int l) { return real(f)->pMethods->xUnlock(real(f), l); }
int checkReserved(sqlite3_file* f, int* r) { return real(f)->pMethods->xCheckReservedLock(real(f), r); }
int fileControl(sqlite3_file* f, int op, void* a) { return real(f)->pMethods->xFileControl(real(f), op, a); }
int sectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
int device(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }
int shmMap(sqlite3_file* f, int i, int s, int e, void volatile** p) {
    return real(f)->pMethods->xShmMap(real(f), i, s, e, p);
}
int shmLock(sqlite3_file* f, int o, int n, int flags) { return real(f)->pMethods->xShmLock(real(f), o, n, flags); }
void shmBarrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
int shmUnmap(sqlite3_file* f, int d) { return real(f)->pMethods->xShmUnmap(real(f), d); }
int fetch(sqlite3_file* f, sqlite3_int64 o, int n, void** p) { return real(f)->pMethods->xFetch(real(f), o, n, p); }
int unfetch(sqlite3_file* f, sqlite3_int64 o, void* p) { return real(f)->pMethods->xUnfetch(real(f), o, p); }

int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    auto* file = reinterpret_cast<File*>(f);
    // The memory behind this struct belongs to the same block, which SQLite allocates from the
    // szOsFile set in killAtWrite.
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    const int rc = gBase->xOpen(gBase, name, file->real, flags, outFlags);
    // A file the base layer did not open gets no methods, so SQLite will not close it.
    file->base.pMethods = file->real->pMethods ? &gIo : nullptr;
    return rc;
}

} // namespace

void killAtWrite(int k, bool afterIt) {
    gLeft = k;
    gAfter = afterIt;
    // Looked up before the layer is registered; afterwards the default would be gVfs itself, and
    // open would call itself without end. For the same reason this runs once per process.
    gBase = sqlite3_vfs_find(nullptr);
    gVfs = *gBase;
    gVfs.zName = "killing";
    // Room for both structs in one block: the wrapper first, then whatever the base layer needs
    // for its own file.
    gVfs.szOsFile = static_cast<int>(sizeof(File)) + gBase->szOsFile;
    gVfs.xOpen = open;
    gVfs.pNext = nullptr;
    // Version 3 of the method table includes the shared memory calls and fetch and unfetch, so the
    // base layer's files must provide them as well.
    gIo = sqlite3_io_methods{3,        close,      read,   write,       truncate,   sync,     fileSize,
                             lock,     unlock,     checkReserved, fileControl, sectorSize, device, shmMap,
                             shmLock,  shmBarrier, shmUnmap, fetch, unfetch};
    sqlite3_vfs_register(&gVfs, 1);
}

} // namespace hp::durability
