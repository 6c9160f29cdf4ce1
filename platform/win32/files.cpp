#include "files.h"

#include <zorn/dirs.h>

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cwchar>
#include <fcntl.h>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

static_assert(ERROR_NOT_SAME_DEVICE == EXDEV);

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

// Held by one move at a time among the processes of one home, and let go when its process ends.
class MoveTurn
{
public:
    MoveTurn()
        : m_fd(open(QFile::encodeName(QDir(zorn::dirs::officeHome()).filePath("moves.lock")),
                    O_RDWR | O_CREAT | O_CLOEXEC, 0600))
    {
        int result = -1;
        while (m_fd >= 0 && (result = flock(m_fd, LOCK_EX)) != 0 && errno == EINTR) {}
        // A file system that keeps no locks gives no turn either.
        m_taken = result == 0;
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
    bool m_taken = false;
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
