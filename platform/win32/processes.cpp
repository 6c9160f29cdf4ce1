#include "processes.h"

#include "handles.h"
#include "modules.h"

#include <QByteArray>
#include <QFile>

#include <cerrno>
#include <climits>
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

static_assert(ERROR_ACCESS_DENIED == EACCES);
static_assert(ERROR_INVALID_PARAMETER == EINVAL);

namespace {

// A pidfd refers to the one process, whatever comes to have its id later.
class Process : public KernelObject
{
public:
    Process(pid_t id, int fd)
        : m_id(id)
        , m_fd(fd)
    {
    }
    ~Process() override { close(m_fd); }

    pid_t id() const { return m_id; }
    // A pidfd becomes readable once its process has ended. A poll that fails tells nothing, and the
    // process counts as running.
    bool wait(DWORD timeoutMs) override
    {
        pollfd ended{m_fd, POLLIN, 0};
        return poll(&ended, 1, int(timeoutMs)) > 0;
    }

private:
    const pid_t m_id;
    const int m_fd;
};

// The link names the program, with a mark where its file has been removed since.
QByteArray imageOf(pid_t process)
{
    const QByteArray link = "/proc/" + QByteArray::number(process) + "/exe";
    QByteArray path(PATH_MAX, Qt::Uninitialized);
    const ssize_t length = readlink(link.constData(), path.data(), size_t(path.size()));
    if (length < 0)
        return {};
    path.truncate(int(length));
    static const QByteArray removed = " (deleted)";
    if (path.endsWith(removed))
        path.chop(removed.size());
    return path;
}

} // namespace

HANDLE OpenProcess(DWORD, BOOL, DWORD processId)
{
    const int fd = int(syscall(SYS_pidfd_open, pid_t(processId), 0));
    if (fd < 0) {
        if (errno == ESRCH)
            errno = EINVAL;
        return nullptr;
    }
    return toHandle(new Process(pid_t(processId), fd));
}

BOOL QueryFullProcessImageNameW(HANDLE handle, DWORD, wchar_t *name, DWORD *size)
{
    Process *process = fromHandle<Process>(handle);
    const QByteArray image = imageOf(process->id());
    if (image.isEmpty())
        return false;
    // The id may have gone to another process once this one ended, and the link would be that
    // one's.
    if (process->wait(0)) {
        errno = EINVAL;
        return false;
    }
    const QString path = QFile::decodeName(image);
    if (DWORD(path.size()) >= *size) {
        errno = ERROR_INSUFFICIENT_BUFFER;
        return false;
    }
    *size = DWORD(path.toWCharArray(name));
    name[*size] = L'\0';
    return true;
}
