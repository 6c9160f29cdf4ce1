#include "fsfaults.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <string>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

constexpr const char *kNames[] = {
    "VANTIL_FSFAULTS_NORENAME2",  "VANTIL_FSFAULTS_NOLINKS",   "VANTIL_FSFAULTS_KEEPNAMES",
    "VANTIL_FSFAULTS_HOLDMOVE",   "VANTIL_FSFAULTS_HOLDREAD",  "VANTIL_FSFAULTS_SIGNALS",
    "VANTIL_FSFAULTS_NOLOCKS",    "VANTIL_FSFAULTS_SYNCFIRST", "VANTIL_FSFAULTS_NOSPACE",
    "VANTIL_FSFAULTS_HOLDREMOVE", "VANTIL_FSFAULTS_NOLISTING", "VANTIL_FSFAULTS_UNSEEN"};
enum Setting {
    NoRename2,
    NoLinks,
    KeepNames,
    HoldMove,
    HoldRead,
    Signals,
    NoLocks,
    SyncFirst,
    NoSpace,
    HoldRemove,
    NoListing,
    Unseen,
    SettingCount
};
constexpr size_t kHeldBlock = 64 * 1024;

std::mutex settingsMutex;
std::string settings[SettingCount];
// Most calls find nothing set, and pass at once.
std::atomic<bool> anySet{false};

std::string setting(Setting which)
{
    if (!anySet)
        return {};
    const std::lock_guard<std::mutex> lock(settingsMutex);
    return settings[which];
}

bool holds(Setting which, const char *path)
{
    const std::string text = setting(which);
    return !text.empty() && path && std::strstr(path, text.c_str());
}

bool exists(const std::string &path)
{
    return access(path.c_str(), F_OK) == 0;
}

// Tells that the hold has begun, the first time. True while "go" is missing.
bool stillHeld()
{
    const std::string folder = setting(Signals);
    if (folder.empty())
        return false;
    const int saved = errno;
    const std::string held = folder + "/held";
    if (!exists(held)) {
        if (FILE *file = std::fopen(held.c_str(), "w"))
            std::fclose(file);
    }
    const bool waiting = !exists(folder + "/go");
    errno = saved;
    return waiting;
}

void waitWhileHeld()
{
    while (stillHeld())
        usleep(2000);
}

void holdRemoval(const char *path)
{
    if (!holds(HoldRemove, path))
        return;
    if (syscall(SYS_gettid) != getpid())
        return waitWhileHeld();
    const int saved = errno;
    for (const char *name : {"/main", "/held"}) {
        if (FILE *file = std::fopen((setting(Signals) + name).c_str(), "w"))
            std::fclose(file);
    }
    errno = saved;
}

template<typename Function>
Function *next(const char *name)
{
    return reinterpret_cast<Function *>(dlsym(RTLD_NEXT, name));
}

bool descriptorHolds(Setting which, int fd)
{
    if (setting(which).empty())
        return false;
    const int saved = errno;
    char link[64];
    char path[PATH_MAX] = {};
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t length = readlink(link, path, sizeof path - 1);
    errno = saved;
    return length > 0 && holds(which, path);
}

std::mutex syncedMutex;
// The real paths of the files whose data this process has synced.
std::set<std::string> synced;

std::string realPath(const char *path)
{
    const int saved = errno;
    char real[PATH_MAX];
    const bool found = realpath(path, real);
    errno = saved;
    return found ? real : "";
}

void noteSynced(int fd)
{
    if (setting(SyncFirst).empty())
        return;
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const std::string path = realPath(link);
    const std::lock_guard<std::mutex> lock(syncedMutex);
    synced.insert(path);
}

// True, with errno set, when the file would take a name that it may not have before it is synced.
bool namedUnsynced(const char *from, const char *to)
{
    if (!holds(SyncFirst, to))
        return false;
    const std::string path = realPath(from);
    const std::lock_guard<std::mutex> lock(syncedMutex);
    if (synced.count(path))
        return false;
    errno = EIO;
    return true;
}

struct FromEnvironment
{
    FromEnvironment()
    {
        for (int which = 0; which < SettingCount; ++which)
            fsfaults::set(kNames[which], std::getenv(kNames[which]));
        if (!setting(Unseen).empty())
            prctl(PR_SET_DUMPABLE, 0);
    }
} fromEnvironment;

} // namespace

void fsfaults::set(const char *name, const char *value)
{
    const std::lock_guard<std::mutex> lock(settingsMutex);
    for (int which = 0; which < SettingCount; ++which) {
        if (std::strcmp(name, kNames[which]) == 0)
            settings[which] = value ? value : "";
    }
    bool any = false;
    for (const std::string &each : settings)
        any |= !each.empty();
    anySet = any;
}

void fsfaults::reset()
{
    for (const char *name : kNames)
        set(name, nullptr);
}

extern "C" {

FSFAULTS_EXPORT int renameat2(int fromDir, const char *from, int toDir, const char *to,
                              unsigned int flags)
{
    if (holds(HoldMove, from))
        waitWhileHeld();
    if (namedUnsynced(from, to))
        return -1;
    if ((flags & RENAME_NOREPLACE) && !setting(NoRename2).empty()) {
        errno = EINVAL;
        return -1;
    }
    static const auto real =
        next<int(int, const char *, int, const char *, unsigned int)>("renameat2");
    return real(fromDir, from, toDir, to, flags);
}

FSFAULTS_EXPORT int rename(const char *from, const char *to)
{
    if (holds(HoldMove, from))
        waitWhileHeld();
    if (namedUnsynced(from, to))
        return -1;
    static const auto real = next<int(const char *, const char *)>("rename");
    return real(from, to);
}

FSFAULTS_EXPORT int link(const char *from, const char *to)
{
    if (holds(HoldMove, from))
        waitWhileHeld();
    if (namedUnsynced(from, to))
        return -1;
    if (!setting(NoLinks).empty()) {
        errno = EPERM;
        return -1;
    }
    static const auto real = next<int(const char *, const char *)>("link");
    return real(from, to);
}

FSFAULTS_EXPORT int unlink(const char *path)
{
    holdRemoval(path);
    if (holds(KeepNames, path)) {
        errno = EPERM;
        return -1;
    }
    static const auto real = next<int(const char *)>("unlink");
    return real(path);
}

FSFAULTS_EXPORT int rmdir(const char *path)
{
    holdRemoval(path);
    static const auto real = next<int(const char *)>("rmdir");
    return real(path);
}

FSFAULTS_EXPORT int flock(int fd, int operation)
{
    if (!setting(NoLocks).empty()) {
        errno = ENOLCK;
        return -1;
    }
    static const auto real = next<int(int, int)>("flock");
    return real(fd, operation);
}

FSFAULTS_EXPORT ssize_t write(int fd, const void *buffer, size_t count)
{
    if (descriptorHolds(NoSpace, fd)) {
        errno = ENOSPC;
        return -1;
    }
    static const auto real = next<ssize_t(int, const void *, size_t)>("write");
    return real(fd, buffer, count);
}

FSFAULTS_EXPORT int fdatasync(int fd)
{
    noteSynced(fd);
    static const auto real = next<int(int)>("fdatasync");
    return real(fd);
}

FSFAULTS_EXPORT int fsync(int fd)
{
    noteSynced(fd);
    static const auto real = next<int(int)>("fsync");
    return real(fd);
}

FSFAULTS_EXPORT DIR *fdopendir(int fd)
{
    if (descriptorHolds(NoListing, fd)) {
        errno = ENOMEM;
        return nullptr;
    }
    static const auto real = next<DIR *(int)>("fdopendir");
    return real(fd);
}

FSFAULTS_EXPORT ssize_t read(int fd, void *buffer, size_t count)
{
    if (descriptorHolds(HoldRead, fd) && stillHeld()) {
        usleep(1000);
        const size_t length = count < kHeldBlock ? count : kHeldBlock;
        std::memset(buffer, 0, length);
        return ssize_t(length);
    }
    static const auto real = next<ssize_t(int, void *, size_t)>("read");
    return real(fd, buffer, count);
}

} // extern "C"
