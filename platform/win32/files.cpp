#include "files.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

QByteArray localName(LPCWSTR name)
{
    return QFile::encodeName(QString::fromWCharArray(name));
}

// Where the file system cannot rename without replacing, a second link can still be made without
// replacing, as link refuses any name that is taken. Once it is made, the file is at its new name,
// whatever becomes of the old one.
bool moveWithoutReplacing(const char *from, const char *to)
{
    if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0)
        return true;
    if ((errno != EINVAL && errno != ENOSYS) || link(from, to) != 0)
        return false;
    unlink(from);
    return true;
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
