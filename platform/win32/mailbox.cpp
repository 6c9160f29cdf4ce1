#include "mailbox.h"

#include <zorn/dirs.h>

#include <QDir>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/timerfd.h>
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
// What the receiver writes back once it has handled a message. A connection closed without it was
// given up, and a peer that hangs up has not answered at all.
constexpr char kHandled = 1;

// The module sends with a time-out of 5 seconds, after which the sender closes its end. One that
// has been silent for a few times as long in the middle of its message has gone without closing.
constexpr int kSenderTimeoutMs = 5000;
constexpr int kSilenceMs = 3 * kSenderTimeoutMs;
// How often silent connections are looked for, and an accept that found no descriptor is tried
// again. Nothing else would wake the thread for either.
constexpr itimerspec kTick{{1, 0}, {1, 0}};
constexpr itimerspec kNoTick{};

// Connections to a window hold at most one in so many of the descriptors that the process may open,
// so that a crowd leaves room for the window's own sends and for the process's other work.
constexpr rlim_t kDescriptorShare = 4;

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

size_t mostConnections()
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return Mailbox::kMaxConnections;
    return size_t(std::min<rlim_t>(Mailbox::kMaxConnections, limit.rlim_cur / kDescriptorShare));
}

bool isReadable(int socket)
{
    pollfd watched{socket, POLLIN, 0};
    return ::poll(&watched, 1, 0) > 0;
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

    bool hasHeader() const { return headerBytes == sizeof header; }

    Descriptor socket;
    Header header{};
    size_t headerBytes = 0;
    QByteArray content;
    QDeadlineTimer silence{kSilenceMs};
    bool finished = false;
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
    , m_tick(::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC))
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
    const bool listening = m_folder >= 0 && m_activity >= 0 && m_tick >= 0
        && ::fchmod(m_folder, S_IRWXU) == 0
        && callWithPath(::bind, m_listener, m_folder, hiddenName)
        && ::listen(m_listener, SOMAXCONN) == 0
        && ::renameat(m_folder, hiddenName, m_folder, name) == 0;
    if (!listening)
        return false;

    setListening(true);
    watch(m_tick);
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
    // Clears the tick, if it is what woke us.
    quint64 ticks = 0;
    [[maybe_unused]] const ssize_t cleared = ::read(m_tick, &ticks, sizeof ticks);

    acceptWaiting();
    for (Incoming &incoming : m_incoming) {
        if (!incoming.finished && (receive(incoming) || incoming.silence.hasExpired()))
            release(incoming);
    }
    m_incoming.remove_if([](const Incoming &incoming) { return incoming.finished; });
    setTicking(!m_incoming.empty() || !m_listening);
}

// Past the most connections, or short of descriptors, the connection silent longest is given up
// for one that waits. With none to give up, the listener is left alone until the next tick: it
// would stay readable, and the thread would do nothing but try again.
void Mailbox::acceptWaiting()
{
    for (;;) {
        const int socket = ::accept4(m_listener, nullptr, nullptr, kSocketFlags);
        if (socket >= 0) {
            take(m_incoming.emplace_back(socket));
            continue;
        }
        // Without a descriptor to spare, accept fails even when nobody waits.
        const bool shortOfDescriptors = errno == EMFILE || errno == ENFILE;
        if (errno == EAGAIN || (shortOfDescriptors && !isReadable(m_listener))) {
            setListening(true);
            return;
        }
        if (!shortOfDescriptors || !dropSilentLongest()) {
            setListening(false);
            return;
        }
    }
}

// Read at once, so that a message that is already whole is handled before those who connect behind
// it can crowd it out.
void Mailbox::take(Incoming &incoming)
{
    watch(incoming.socket);
    if (receive(incoming))
        release(incoming);
    m_incoming.remove_if([](const Incoming &incoming) { return incoming.finished; });
    const size_t most = mostConnections();
    while (m_incoming.size() > most && dropSilentLongest()) {}
}

// Closes its descriptor at once. What a connection has sent since it was last read is read first:
// it is silent only when nothing of it waits. False when no connection is left to give up.
bool Mailbox::dropSilentLongest()
{
    for (;;) {
        const auto silentLongest = std::min_element(
            m_incoming.begin(), m_incoming.end(), [](const Incoming &a, const Incoming &b) {
                return !a.finished && (b.finished || a.silence < b.silence);
            });
        if (silentLongest == m_incoming.end() || silentLongest->finished)
            return false;
        if (!isReadable(silentLongest->socket) || receive(*silentLongest)) {
            release(*silentLongest);
            m_incoming.erase(silentLongest);
            return true;
        }
    }
}

// True when the connection is done with. Reads no further than its own message, and the content
// only once the header has announced a size that is allowed.
bool Mailbox::receive(Incoming &incoming)
{
    char buffer[64 * 1024];
    for (;;) {
        if (incoming.hasHeader() && incoming.header.size > kMaxContentBytes)
            return true;
        const size_t missing = incoming.hasHeader()
            ? size_t(incoming.header.size) - size_t(incoming.content.size())
            : sizeof incoming.header - incoming.headerBytes;
        if (missing == 0) {
            m_handler(incoming.header.type, incoming.content);
            // The sender may have given up waiting, and then nobody reads it.
            [[maybe_unused]] const ssize_t answered =
                ::send(incoming.socket, &kHandled, sizeof kHandled, MSG_NOSIGNAL);
            return true;
        }

        char *into = incoming.hasHeader()
            ? buffer
            : reinterpret_cast<char *>(&incoming.header) + incoming.headerBytes;
        const ssize_t count = ::read(incoming.socket, into, std::min(missing, sizeof buffer));
        if (count <= 0)
            return count == 0 || errno != EAGAIN;
        incoming.silence.setRemainingTime(kSilenceMs);
        if (!incoming.hasHeader()) {
            incoming.headerBytes += size_t(count);
        } else if (makeRoom(incoming, quint64(count))) {
            incoming.content.append(buffer, int(count));
            m_heldBytes += quint64(count);
        } else {
            return true;
        }
    }
}

// Gives up the largest unfinished messages until count more bytes of this one fit. False when
// this one is the largest: then it is the one to give up.
bool Mailbox::makeRoom(const Incoming &incoming, quint64 count)
{
    while (m_heldBytes + count > kMaxHeldBytes) {
        Incoming &largest = *std::max_element(m_incoming.begin(), m_incoming.end(),
                                              [](const Incoming &a, const Incoming &b) {
                                                  return a.content.size() < b.content.size();
                                              });
        if (&largest == &incoming)
            return false;
        release(largest);
    }
    return true;
}

// Its descriptor is closed when it leaves m_incoming.
void Mailbox::release(Incoming &incoming)
{
    m_heldBytes -= quint64(incoming.content.size());
    incoming.content = QByteArray();
    incoming.finished = true;
}

void Mailbox::setListening(bool listening)
{
    if (listening == m_listening)
        return;
    if (listening)
        watch(m_listener);
    else
        ::epoll_ctl(m_activity, EPOLL_CTL_DEL, m_listener, nullptr);
    m_listening = listening;
}

// Armed only while there is something to look at, and not again on every call, or a busy
// connection would keep putting it off.
void Mailbox::setTicking(bool ticking)
{
    if (ticking == m_ticking)
        return;
    ::timerfd_settime(m_tick, 0, ticking ? &kTick : &kNoTick, nullptr);
    m_ticking = ticking;
}

std::vector<Mailbox::Address> Mailbox::addresses()
{
    std::vector<Address> found;
    for (const QString &name : QDir(folderPath()).entryList(QDir::System, QDir::Unsorted)) {
        // Anything else in the folder is no window's, however a number may be read from its name.
        bool isNumber = false;
        const Address address = name.toULongLong(&isNumber, kHexadecimal);
        if (isNumber && name == QLatin1String(fileName(address)))
            found.push_back(address);
    }
    std::sort(found.begin(), found.end());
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
    // Short of descriptors, there is no way to the window, which may well be there.
    if (folder < 0 || socket < 0)
        return false;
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
    char answer = 0;
    return waitFor(socket, POLLIN, deadline) && ::recv(socket, &answer, sizeof answer, 0) == 1
        && answer == kHandled;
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
