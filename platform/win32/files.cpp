#include "files.h"

#include <zorn/dirs.h>

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

static_assert(ERROR_NOT_SAME_DEVICE == EXDEV);

namespace {

QByteArray localName(LPCWSTR name)
{
    return QFile::encodeName(QString::fromWCharArray(name));
}

// Keeps errno as the failed call left it.
class ErrnoKeeper
{
public:
    ~ErrnoKeeper() { errno = m_errno; }

private:
    const int m_errno = errno;
};

// Held by one move at a time among the processes of one home, and let go when its process ends.
class MoveTurn
{
public:
    MoveTurn()
        : m_fd(open(QFile::encodeName(QDir(zorn::dirs::officeHome()).filePath("moves.lock")),
                    O_RDWR | O_CREAT | O_CLOEXEC, 0600))
    {
        while (m_fd >= 0 && flock(m_fd, LOCK_EX) != 0 && errno == EINTR) {}
    }
    ~MoveTurn()
    {
        const ErrnoKeeper keeper;
        if (m_fd >= 0)
            close(m_fd);
    }

    bool isTaken() const { return m_fd >= 0; }

private:
    const int m_fd;
};

// Where the file system has neither a rename that refuses to replace nor links, only the module's
// own processes name files in its folders, and they look and rename one at a time.
bool moveInTurn(const char *from, const char *to)
{
    const MoveTurn turn;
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
bool moveWithoutReplacing(const char *from, const char *to)
{
    if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    if (link(from, to) != 0)
        return errno == EPERM && moveInTurn(from, to);
    return unlink(from) == 0;
}

} // namespace

BOOL MoveFileExW(LPCWSTR existingName, LPCWSTR newName, DWORD flags)
{
    const QByteArray from = localName(existingName);
    const QByteArray to = localName(newName);
    if (flags & MOVEFILE_REPLACE_EXISTING)
        return rename(from.constData(), to.constData()) == 0;
    return moveWithoutReplacing(from.constData(), to.constData());
}
