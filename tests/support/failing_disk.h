#pragma once
// A disk that goes away under SQLite, as a network share or a USB disk does: a file system
// layer that forwards to the default one and, once the disk is lost, fails every read, write,
// sync and lock with SQLITE_IOERR. Files open at that moment stay broken after the disk is
// back (a stale handle); only a file opened again works. Installed as the default file system
// layer, so connections opened afterwards go through it.
#include <sqlite3.h>

#include <atomic>
#include <cstring>

namespace siq::testing {

class FailingDisk {
  public:
    // Goes between SQLite and the default layer (once per process; later calls do nothing).
    static void install() {
        static bool done = [] {
            real() = sqlite3_vfs_find(nullptr);
            static sqlite3_vfs vfs = *real();
            vfs.zName = "siq-failing-disk";
            vfs.szOsFile = static_cast<int>(sizeof(File)) + real()->szOsFile;
            vfs.xOpen = open;
            sqlite3_vfs_register(&vfs, 1);
            return true;
        }();
        (void)done;
    }
    // Every file open now breaks for good; new opens fail until the disk is back.
    static void lose() {
        ++generation();
        lost() = true;
    }
    static void bringBack() { lost() = false; }

  private:
    struct File {
        sqlite3_file base;
        int generation;
        sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };

    static sqlite3_vfs*& real() {
        static sqlite3_vfs* vfs = nullptr;
        return vfs;
    }
    static std::atomic<int>& generation() {
        static std::atomic<int> g{0};
        return g;
    }
    static std::atomic<bool>& lost() {
        static std::atomic<bool> l{false};
        return l;
    }
    static File* of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }
    static bool broken(sqlite3_file* f) { return lost() || of(f)->generation != generation(); }

    static int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags,
                    int* outFlags) {
        File* file = of(f);
        std::memset(file, 0, sizeof(File));
        if (lost()) return SQLITE_CANTOPEN;
        const int rc = real()->xOpen(real(), name, file->real(), flags, outFlags);
        if (rc != SQLITE_OK) return rc;
        file->generation = generation();
        file->base.pMethods = methods(file->real()->pMethods);
        return SQLITE_OK;
    }

    // The real file's methods with the failing ones put in front (all real files of the
    // default layer share one table).
    static const sqlite3_io_methods* methods(const sqlite3_io_methods* realMethods) {
        static const sqlite3_io_methods* from = nullptr;
        static sqlite3_io_methods wrapped;
        if (from != realMethods) {
            from = realMethods;
            wrapped = *realMethods;
            wrapped.xClose = [](sqlite3_file* f) {
                const int rc = of(f)->real()->pMethods->xClose(of(f)->real());
                f->pMethods = nullptr;
                return rc;
            };
            wrapped.xRead = [](sqlite3_file* f, void* out, int n, sqlite3_int64 at) {
                if (broken(f)) return SQLITE_IOERR_READ;
                return of(f)->real()->pMethods->xRead(of(f)->real(), out, n, at);
            };
            wrapped.xWrite = [](sqlite3_file* f, const void* in, int n, sqlite3_int64 at) {
                if (broken(f)) return SQLITE_IOERR_WRITE;
                return of(f)->real()->pMethods->xWrite(of(f)->real(), in, n, at);
            };
            wrapped.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
                if (broken(f)) return SQLITE_IOERR_TRUNCATE;
                return of(f)->real()->pMethods->xTruncate(of(f)->real(), size);
            };
            wrapped.xSync = [](sqlite3_file* f, int flags) {
                if (broken(f)) return SQLITE_IOERR_FSYNC;
                return of(f)->real()->pMethods->xSync(of(f)->real(), flags);
            };
            wrapped.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
                if (broken(f)) return SQLITE_IOERR_FSTAT;
                return of(f)->real()->pMethods->xFileSize(of(f)->real(), size);
            };
            wrapped.xLock = [](sqlite3_file* f, int level) {
                if (broken(f)) return SQLITE_IOERR_LOCK;
                return of(f)->real()->pMethods->xLock(of(f)->real(), level);
            };
            wrapped.xUnlock = [](sqlite3_file* f, int level) {
                return of(f)->real()->pMethods->xUnlock(of(f)->real(), level);
            };
            wrapped.xCheckReservedLock = [](sqlite3_file* f, int* out) {
                return of(f)->real()->pMethods->xCheckReservedLock(of(f)->real(), out);
            };
            wrapped.xFileControl = [](sqlite3_file* f, int op, void* arg) {
                return of(f)->real()->pMethods->xFileControl(of(f)->real(), op, arg);
            };
            wrapped.xSectorSize = [](sqlite3_file* f) {
                return of(f)->real()->pMethods->xSectorSize(of(f)->real());
            };
            wrapped.xDeviceCharacteristics = [](sqlite3_file* f) {
                return of(f)->real()->pMethods->xDeviceCharacteristics(of(f)->real());
            };
            if (realMethods->iVersion >= 2) {
                wrapped.xShmMap = [](sqlite3_file* f, int page, int size, int extend,
                                     void volatile** out) {
                    if (broken(f)) return SQLITE_IOERR_SHMMAP;
                    return of(f)->real()->pMethods->xShmMap(of(f)->real(), page, size, extend, out);
                };
                wrapped.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
                    if ((flags & SQLITE_SHM_LOCK) && broken(f)) return SQLITE_IOERR_SHMLOCK;
                    return of(f)->real()->pMethods->xShmLock(of(f)->real(), offset, n, flags);
                };
                wrapped.xShmBarrier = [](sqlite3_file* f) {
                    of(f)->real()->pMethods->xShmBarrier(of(f)->real());
                };
                wrapped.xShmUnmap = [](sqlite3_file* f, int drop) {
                    return of(f)->real()->pMethods->xShmUnmap(of(f)->real(), drop);
                };
            }
            if (realMethods->iVersion >= 3) {
                wrapped.xFetch = [](sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
                    *out = nullptr;  // no mapping: reads go through xRead
                    if (broken(f)) return SQLITE_OK;
                    return of(f)->real()->pMethods->xFetch(of(f)->real(), at, n, out);
                };
                wrapped.xUnfetch = [](sqlite3_file* f, sqlite3_int64 at, void* p) {
                    return of(f)->real()->pMethods->xUnfetch(of(f)->real(), at, p);
                };
            }
        }
        return &wrapped;
    }
};

}  // namespace siq::testing
