#include "files.h"

#include <zorn/dirs.h>

#include <QDir>
#include <QFile>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>

static_assert(ERROR_SHARING_VIOLATION == EWOULDBLOCK);
static_assert(ERROR_ALREADY_EXISTS == EEXIST);
static_assert(ERROR_NOT_SAME_DEVICE == EXDEV);
static_assert(ERROR_TIMEOUT == ETIME);
static_assert(ERROR_REQUEST_ABORTED == ECANCELED);

namespace {

// A wide character holds a whole code point here. QString::fromWCharArray takes those through a
// codec, which costs more than the move itself where many small files are moved.
QString fromCodePoints(LPCWSTR name)
{
    const size_t length = std::wcslen(name);
    // Each takes one or two units.
    QString text(int(2 * length), Qt::Uninitialized);
    QChar *unit = text.data();
    for (const auto point : std::wstring_view(name, length)) {
        if (char32_t(point) <= 0xFFFF) {
            *unit++ = QChar(char16_t(point));
        } else if (char32_t(point) <= QChar::LastValidCodePoint) {
            *unit++ = QChar(QChar::highSurrogate(char32_t(point)));
            *unit++ = QChar(QChar::lowSurrogate(char32_t(point)));
        } else {
            *unit++ = QChar(QChar::ReplacementCharacter);
        }
    }
    text.truncate(int(unit - text.constData()));
    return text;
}

QByteArray localName(LPCWSTR name)
{
    return QFile::encodeName(fromCodePoints(name));
}

// Keeps errno as the failed call left it.
class ErrnoKeeper
{
public:
    ~ErrnoKeeper() { errno = m_errno; }

private:
    const int m_errno = errno;
};

constexpr auto kTurnTry = std::chrono::milliseconds(10);
constexpr auto kTurnWait = std::chrono::seconds(10);

// What a move is told while it waits.
struct Progress
{
    LPPROGRESS_ROUTINE routine;
    void *data;

    bool isCancelled() const
    {
        return routine && routine({}, {}, {}, {}, 0, 0, nullptr, nullptr, data) == PROGRESS_CANCEL;
    }
};

// Only its removal mends what stands at the name where that is no file. Keeps errno as it was.
bool isNoFile(const QByteArray &path)
{
    const ErrnoKeeper keeper;
    struct stat entry;
    return lstat(path.constData(), &entry) == 0 && !S_ISREG(entry.st_mode);
}

// Never through a link, which could make a file outside the home, and never kept waiting by what is
// not a file: a FIFO there could hold the open.
int openTurnFile()
{
    const QByteArray path = QFile::encodeName(
        QDir(zorn::dirs::officeHome()).filePath(QString::fromWCharArray(MOVE_TURN_FILE_NAME)));
    const int fd =
        open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    struct stat file;
    if (fd >= 0 && fstat(fd, &file) == 0 && S_ISREG(file.st_mode))
        return fd;
    if (fd < 0 && !isNoFile(path))
        return -1;
    if (fd >= 0)
        close(fd);
    errno = ERROR_LOCK_FAILED;
    return -1;
}

// Another process may hold the turn for as long as its move takes, or for good once stopped.
bool waitForTurn(int fd, const Progress &progress)
{
    const auto end = std::chrono::steady_clock::now() + kTurnWait;
    while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // A file system that keeps no locks gives no turn either.
        if (errno != EWOULDBLOCK && errno != EINTR)
            return false;
        if (progress.isCancelled()) {
            errno = ECANCELED;
            return false;
        }
        if (std::chrono::steady_clock::now() >= end) {
            errno = ETIME;
            return false;
        }
        std::this_thread::sleep_for(kTurnTry);
    }
    return true;
}

// Held by one move at a time among the processes of one home, and let go when its process ends.
class MoveTurn
{
public:
    explicit MoveTurn(const Progress &progress)
        : m_fd(openTurnFile())
        , m_taken(m_fd >= 0 && waitForTurn(m_fd, progress))
    {
    }
    ~MoveTurn()
    {
        const ErrnoKeeper keeper;
        if (m_fd >= 0)
            close(m_fd);
    }

    bool isTaken() const { return m_taken; }

private:
    const int m_fd;
    const bool m_taken;
};

// Where the file system has neither a rename that refuses to replace nor links, only the module's
// own processes name files in its folders, and they look and rename one at a time.
bool moveInTurn(const char *from, const char *to, const Progress &progress)
{
    const MoveTurn turn(progress);
    if (!turn.isTaken())
        return false;
    struct stat taken;
    if (lstat(to, &taken) == 0) {
        errno = EEXIST;
        return false;
    }
    return errno == ENOENT && rename(from, to) == 0;
}

// Where the file system cannot rename without replacing, a second link can still be made without
// replacing, as link refuses any name that is taken.
bool moveWithoutReplacing(const char *from, const char *to, const Progress &progress)
{
    if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    if (link(from, to) != 0)
        return errno == EPERM && moveInTurn(from, to, progress);
    return unlink(from) == 0;
}

QByteArray folderOf(const QByteArray &path)
{
    const int slash = path.lastIndexOf('/');
    return slash < 0 ? "." : slash == 0 ? "/" : path.left(slash);
}

// Another volume is told at once, so that the data is not written out for a move that cannot be.
bool syncData(const QByteArray &from, const QByteArray &to)
{
    struct stat file;
    struct stat folder;
    if (stat(from.constData(), &file) == 0 && stat(folderOf(to).constData(), &folder) == 0
        && file.st_dev != folder.st_dev) {
        errno = EXDEV;
        return false;
    }
    const int fd = open(from.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    const bool synced = fdatasync(fd) == 0;
    const ErrnoKeeper keeper;
    close(fd);
    return synced;
}

bool isProcessId(const char *name)
{
    char *end = nullptr;
    return std::strtol(name, &end, 10) > 0 && *end == '\0';
}

// A line of what /proc tells of a process's state, without its key.
QByteArray statusField(const QByteArray &status, const QByteArray &key)
{
    const int start = status.indexOf('\n' + key + ':');
    if (start < 0)
        return {};
    const int end = status.indexOf('\n', start + 1);
    return status.mid(start + key.size() + 2, end - start - key.size() - 2).trimmed();
}

QByteArray statusOf(const QByteArray &process)
{
    QFile status("/proc/" + QFile::decodeName(process) + "/status");
    return status.open(QIODevice::ReadOnly) ? '\n' + status.readAll() : QByteArray();
}

// One that this process could look into, but that has made itself undumpable: one of this user
// with no privilege that this process lacks. One of another user, or a more privileged one, keeps
// what it has open to itself by right, and is not seen.
bool hidesByChoice(const char *process)
{
    const QByteArray own = statusOf("self");
    const QByteArray other = statusOf(process);
    if (other.isEmpty())
        return true;
    bool known = false;
    const quint64 privileges = statusField(other, "CapPrm").toULongLong(&known, 16);
    const quint64 ownPrivileges = statusField(own, "CapEff").toULongLong(nullptr, 16);
    return !known
        || (statusField(other, "Uid") == statusField(own, "Uid")
            && (privileges & ~ownPrivileges) == 0);
}

bool hasEnded()
{
    return errno == ENOENT || errno == ESRCH;
}

// Asks the look of each entry of the folder until one answers true, and closes it. True also where
// the folder cannot be read to its end.
template<typename Look>
bool anyEntry(DIR *folder, Look look)
{
    if (!folder)
        return true;
    bool found = false;
    while (!found) {
        errno = 0;
        const dirent *entry = readdir(folder);
        if (!entry) {
            found = errno != 0;
            break;
        }
        found = look(entry->d_name);
    }
    closedir(folder);
    return found;
}

// One that hides its open files by its own choice counts as having the file open. One that has
// ended in between has it open no more.
bool isOpenIn(const char *process, const struct stat &file)
{
    const QByteArray folder = QByteArray("/proc/") + process + "/fd/";
    DIR *descriptors = opendir(folder.constData());
    if (!descriptors && hasEnded())
        return false;
    bool seen = false;
    const bool stopped = anyEntry(descriptors, [&](const char *descriptor) {
        struct stat target;
        if (stat((folder + descriptor).constData(), &target) != 0)
            return !hasEnded();
        seen = target.st_dev == file.st_dev && target.st_ino == file.st_ino;
        return seen;
    });
    return seen || (stopped && hidesByChoice(process));
}

// Where the file system keeps no locks, only a process's open files tell that it holds one. Where
// the processes cannot be listed, any may.
bool isOpenOnThisHost(const struct stat &file)
{
    return anyEntry(opendir("/proc"),
                    [&](const char *name) { return isProcessId(name) && isOpenIn(name, file); });
}

// Takes the file's lock where there is one, and looks at the others' open files where there is
// none. The descriptor stays open while the lock is needed, and not while the others are looked at.
bool isHeld(int &fd)
{
    if (flock(fd, LOCK_EX | LOCK_NB) == 0)
        return false;
    if (errno != ENOLCK)
        return true;
    struct stat file;
    const bool known = fstat(fd, &file) == 0;
    close(std::exchange(fd, -1));
    return !known || isOpenOnThisHost(file);
}

} // namespace

BOOL MoveFileExW(LPCWSTR existingName, LPCWSTR newName, DWORD flags)
{
    return MoveFileWithProgressW(existingName, newName, nullptr, nullptr, flags);
}

BOOL MoveFileWithProgressW(LPCWSTR existingName, LPCWSTR newName, LPPROGRESS_ROUTINE routine,
                           void *data, DWORD flags)
{
    const QByteArray from = localName(existingName);
    const QByteArray to = localName(newName);
    if ((flags & MOVEFILE_WRITE_THROUGH) && !syncData(from, to))
        return false;
    if (flags & MOVEFILE_REPLACE_EXISTING)
        return rename(from.constData(), to.constData()) == 0;
    return moveWithoutReplacing(from.constData(), to.constData(), {routine, data});
}

BOOL DeleteFileW(LPCWSTR name)
{
    const QByteArray path = localName(name);
    struct stat entry;
    if (lstat(path.constData(), &entry) != 0)
        return false;
    if (S_ISLNK(entry.st_mode))
        return unlink(path.constData()) == 0;
    int fd = open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return false;
    const bool held = isHeld(fd);
    if (held)
        errno = EWOULDBLOCK;
    const bool removed = !held && unlink(path.constData()) == 0;
    const ErrnoKeeper keeper;
    if (fd >= 0)
        close(fd);
    return removed;
}
