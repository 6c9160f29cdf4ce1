#include "mailbox.h"

#include <zorn/dirs.h>

#include <QDir>

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

struct Header
{
    quint64 type;
    quint64 size;
};

constexpr int kSocketFlags = SOCK_NONBLOCK | SOCK_CLOEXEC;
constexpr int kHexadecimal = 16;

thread_local Mailbox *ownMailbox = nullptr;

QString folderPath()
{
    return zorn::dirs::officeHome() + "/windows";
}

int openFolder()
{
    return ::open(QFile::encodeName(folderPath()), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

QByteArray fileName(Mailbox::Address address)
{
    return QByteArray::number(address, kHexadecimal).rightJustified(2 * sizeof address, '0');
}

// A socket's path may have 108 bytes, and the home's alone may be longer. The way through the open
// folder is always short.
bool callWithPath(int (*call)(int, const sockaddr *, socklen_t), int socket, int folder,
                  const QByteArray &name)
{
    sockaddr_un path{AF_UNIX, {}};
    std::snprintf(path.sun_path, sizeof path.sun_path, "/proc/self/fd/%d/%s", folder, name.data());
    return call(socket, reinterpret_cast<const sockaddr *>(&path), sizeof path) == 0;
}

} // namespace

Mailbox::Descriptor::Descriptor(int number)
    : m_number(number)
{
}

Mailbox::Descriptor::~Descriptor()
{
    if (m_number >= 0)
        ::close(m_number);
}

struct Mailbox::Incoming
{
    explicit Incoming(int connection)
        : socket(connection)
    {
    }

    Descriptor socket;
    QByteArray bytes;
};

std::unique_ptr<Mailbox> Mailbox::open(Address address, Handler handler)
{
    QDir().mkpath(folderPath());
    std::unique_ptr<Mailbox> mailbox(new Mailbox(address, std::move(handler)));
    return mailbox->listen() ? std::move(mailbox) : nullptr;
}

Mailbox::Mailbox(Address address, Handler handler)
    : m_address(address)
    , m_handler(std::move(handler))
    , m_folder(openFolder())
    , m_listener(::socket(AF_UNIX, SOCK_STREAM | kSocketFlags, 0))
    , m_activity(::epoll_create1(EPOLL_CLOEXEC))
{
}

Mailbox::~Mailbox()
{
    if (ownMailbox == this)
        ownMailbox = nullptr;
    if (m_notifier)
        ::unlinkat(m_folder, fileName(m_address), 0);
}

bool Mailbox::listen()
{
    // Under a hidden name until it listens, or a sender would take it for a dead one.
    const QByteArray name = fileName(m_address);
    const QByteArray hiddenName = '.' + name;
    const bool listening = m_folder >= 0 && m_activity >= 0 && ::fchmod(m_folder, S_IRWXU) == 0
        && callWithPath(::bind, m_listener, m_folder, hiddenName)
        && ::listen(m_listener, SOMAXCONN) == 0
        && ::renameat(m_folder, hiddenName, m_folder, name) == 0;
    if (!listening)
        return false;

    watch(m_listener);
    m_notifier = std::make_unique<QSocketNotifier>(m_activity, QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] { serve(); });
    ownMailbox = this;
    return true;
}

void Mailbox::watch(int socket) const
{
    epoll_event readable{EPOLLIN, {}};
    ::epoll_ctl(m_activity, EPOLL_CTL_ADD, socket, &readable);
}

// Never waits: a sender may have stopped half-way through its message.
void Mailbox::serve()
{
    for (int socket = 0; (socket = ::accept4(m_listener, nullptr, nullptr, kSocketFlags)) >= 0;)
        watch(m_incoming.emplace_back(socket).socket);
    m_incoming.remove_if([this](Incoming &incoming) { return receive(incoming); });
}

// True when the connection is done with.
bool Mailbox::receive(Incoming &incoming) const
{
    char buffer[64 * 1024];
    ssize_t count = 0;
    while ((count = ::read(incoming.socket, buffer, sizeof buffer)) > 0)
        incoming.bytes.append(buffer, int(count));
    const bool senderLeft = count == 0 || errno != EAGAIN;

    Header header{};
    const auto size = size_t(incoming.bytes.size());
    if (size < sizeof header)
        return senderLeft;
    std::memcpy(&header, incoming.bytes.constData(), sizeof header);
    if (size - sizeof header < header.size)
        return senderLeft;

    m_handler(header.type, incoming.bytes.mid(sizeof header));
    return true;
}

std::vector<Mailbox::Address> Mailbox::addresses()
{
    std::vector<Address> found;
    for (const QString &name : QDir(folderPath()).entryList(QDir::System, QDir::Name))
        found.push_back(name.toULongLong(nullptr, kHexadecimal));
    return found;
}

bool Mailbox::exists(Address address)
{
    return address != 0 && QFile::exists(folderPath() + '/' + fileName(address));
}

bool Mailbox::send(Address address, quint64 type, const QByteArray &content, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    const Descriptor folder(openFolder());
    const Descriptor socket(::socket(AF_UNIX, SOCK_STREAM | kSocketFlags, 0));
    if (!callWithPath(::connect, socket, folder, fileName(address))) {
        // Nobody listens: its process has died.
        if (errno == ECONNREFUSED)
            ::unlinkat(folder, fileName(address), 0);
        return false;
    }

    const Header header{type, quint64(content.size())};
    const QByteArray bytes =
        QByteArray(reinterpret_cast<const char *>(&header), sizeof header) + content;
    for (ssize_t sent = 0; sent < bytes.size();) {
        const ssize_t count =
            ::send(socket, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (count >= 0)
            sent += count;
        else if (errno != EAGAIN || !waitFor(socket, POLLOUT, deadline))
            return false;
    }
    return waitFor(socket, POLLIN, deadline);
}

bool Mailbox::waitFor(int socket, short events, const QDeadlineTimer &deadline)
{
    pollfd watched[] = {{socket, events, 0},
                        {ownMailbox ? int(ownMailbox->m_activity) : -1, POLLIN, 0}};
    while (!watched[0].revents && !deadline.hasExpired()) {
        ::poll(watched, std::size(watched), int(deadline.remainingTime()));
        if (ownMailbox && watched[1].revents)
            ownMailbox->serve();
    }
    return watched[0].revents != 0;
}
