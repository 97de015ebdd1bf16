/* Stops the game just before its Nth file replace in the data directory, for the kill test
 * (scripts/kill-test.py). Preloaded into the real game (LD_PRELOAD), it wraps rename(),
 * renameat() and renameat2(): the data files' atomic replace (a "<name>.tmp" renamed over the
 * file) and std::filesystem::rename both end in one of them. The game itself has no test hook.
 *
 *   KR_STOP_DATA_DIR        the data directory: only renames whose target lies in it count
 *   KR_STOP_BEFORE_REPLACE  N: the Nth counted rename raises SIGKILL instead of renaming
 *                           (unset or 0: every rename is done)
 *   KR_STOP_LOG             a file to which "N<TAB>target" is appended before each counted
 *                           rename (a reference run lists every replace of a campaign this way)
 *
 * Without KR_STOP_DATA_DIR every call goes straight through. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

typedef int (*RenameAtFn)(int, const char*, int, const char*);
typedef int (*RenameAt2Fn)(int, const char*, int, const char*, unsigned int);
typedef int (*RenameFn)(const char*, const char*);

static long replacesSeen = 0;

/* The directory `path` (relative to `dirFd`) names its entry in, resolved; 0 when it cannot be. */
static int ResolvedDirectory(int dirFd, const char* path, char* out) {
    char dir[PATH_MAX * 2];
    const char* slash = strrchr(path, '/');
    if (!slash) {
        strcpy(dir, ".");
    } else if (slash == path) {
        strcpy(dir, "/");
    } else {
        size_t n = (size_t)(slash - path);
        if (n >= PATH_MAX) return 0;
        memcpy(dir, path, n);
        dir[n] = '\0';
    }
    if (dir[0] != '/') {
        char base[PATH_MAX];
        if (dirFd == AT_FDCWD) {
            if (!getcwd(base, sizeof base)) return 0;
        } else {
            char link[64];
            snprintf(link, sizeof link, "/proc/self/fd/%d", dirFd);
            ssize_t len = readlink(link, base, sizeof base - 1);
            if (len < 0) return 0;
            base[len] = '\0';
        }
        char joined[PATH_MAX * 2];
        snprintf(joined, sizeof joined, "%s/%s", base, dir);
        strcpy(dir, joined);
    }
    return realpath(dir, out) != NULL;
}

/* Counts a rename whose target is in the data directory, logs it, and stops the process when it
 * is the one asked for. */
static void BeforeRename(int newDirFd, const char* newPath) {
    const char* dataDir = getenv("KR_STOP_DATA_DIR");
    if (!dataDir || !*dataDir || !newPath) return;
    char wanted[PATH_MAX], target[PATH_MAX];
    if (!realpath(dataDir, wanted) || !ResolvedDirectory(newDirFd, newPath, target)) return;
    if (strcmp(wanted, target) != 0) return;
    long n = ++replacesSeen;
    const char* logPath = getenv("KR_STOP_LOG");
    if (logPath && *logPath) {
        int fd = open(logPath, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
        if (fd >= 0) {
            dprintf(fd, "%ld\t%s\n", n, newPath);
            close(fd);
        }
    }
    const char* stopAt = getenv("KR_STOP_BEFORE_REPLACE");
    if (stopAt && atol(stopAt) == n) kill(getpid(), SIGKILL);
}

/* The next definition of each call (libc's). POSIX returns a function from dlsym through a void*. */
int rename(const char* oldPath, const char* newPath) {
    static RenameFn real = NULL;
    if (!real) *(void**)&real = dlsym(RTLD_NEXT, "rename");
    if (!real) return errno = ENOSYS, -1;
    BeforeRename(AT_FDCWD, newPath);
    return real(oldPath, newPath);
}

int renameat(int oldDirFd, const char* oldPath, int newDirFd, const char* newPath) {
    static RenameAtFn real = NULL;
    if (!real) *(void**)&real = dlsym(RTLD_NEXT, "renameat");
    if (!real) return errno = ENOSYS, -1;
    BeforeRename(newDirFd, newPath);
    return real(oldDirFd, oldPath, newDirFd, newPath);
}

int renameat2(int oldDirFd, const char* oldPath, int newDirFd, const char* newPath, unsigned int flags) {
    static RenameAt2Fn real = NULL;
    if (!real) *(void**)&real = dlsym(RTLD_NEXT, "renameat2");
    if (!real) return errno = ENOSYS, -1;
    BeforeRename(newDirFd, newPath);
    return real(oldDirFd, oldPath, newDirFd, newPath, flags);
}
