#include "regularfile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool zorn::openRegularFile(QFile &file, QIODevice::OpenMode mode)
{
    if (file.isOpen() || !(mode & QIODevice::ReadOnly) || (mode & QIODevice::WriteOnly))
        return false;

    // Without O_NONBLOCK, the open of a pipe waits for a writer, and that of some devices for the
    // line.
    const QByteArray path = QFile::encodeName(file.fileName());
    int descriptor = -1;
    do {
        descriptor = open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0)
        return false;

    // Reads of the file itself wait as usual.
    struct stat status = {};
    const int flags = fcntl(descriptor, F_GETFL);
    if (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && flags >= 0
        && fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) == 0
        && file.open(descriptor, mode, QFileDevice::AutoCloseHandle)) {
        return true;
    }
    close(descriptor);
    return false;
}
