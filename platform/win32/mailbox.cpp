#include "mailbox.h"

#include <zorn/dirs.h>

#include <QDir>
#include <QScopedValueRollback>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <limits>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/timerfd.h>
#include <sys/un.h>
#include <tuple>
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
// How soon a message that the handler could not take yet is offered again.
constexpr int kOfferAgainMs = 10;
// How long a thread that has a window of its own blocks at a time in a wait that nothing from that
// window would end.
constexpr qint64 kServeTurnMs = kOfferAgainMs;
// The pauses before a message that a window gave up is sent again: a crowd may have pushed it out,
// or the window may give up every message, and then it would be sent again and again.
constexpr qint64 kFirstRetryPauseMs = 5;
constexpr qint64 kLongestRetryPauseMs = 320;

// Connections to a window hold at most one in so many of the descriptors that the process may open,
// so that a crowd leaves room for the window's own sends and for the process's other work.
constexpr rlim_t kDescriptorShare = 4;
// Connections taken at one wake-up, as a share of those the window holds.
constexpr size_t kWakeUpsToFill = 4;

thread_local Mailbox *ownMailbox = nullptr;

QString folderPath()
{
    return zorn::dirs::officeHome() + "/windows";
}

// Only the user's own folder, itself and not through a link: what another user can write to could
// hand the broadcast to anyone, and a link would have the window change the mode of what it leads
// to.
int openFolder()
{
    const int folder =
        ::open(QFile::encodeName(folderPath()), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat status = {};
    if (folder >= 0 && (::fstat(folder, &status) != 0 || status.st_uid != ::geteuid())) {
        ::close(folder);
        errno = EACCES;
        return -1;
    }
    return folder;
}

// And one that no other user can write to: anyone who can could put a socket of their own there,
// under any window's name. A sender does not change it; its owner makes it private when it listens.
int openPrivateFolder()
{
    const int folder = openFolder();
    struct stat status = {};
    if (folder >= 0 && (::fstat(folder, &status) != 0 || (status.st_mode & (S_IWGRP | S_IWOTH)))) {
        ::close(folder);
        errno = EACCES;
        return -1;
    }
    return folder;
}

// A socket of this user. A link named so would lead elsewhere, or to a window that is found under
// its own name too.
bool isWindow(int folder, const QByteArray &name)
{
    struct stat status = {};
    return ::fstatat(folder, name, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISSOCK(status.st_mode)
        && status.st_uid == ::geteuid();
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

// Whether the process at the far end of a connection is of this user: the one that listens where a
// sender has connected, or the one that has connected to a window. What stands at a window's name
// when a sender connects may not be what it looked at, and others can connect to a window whose
// owner has opened its folder and socket to them.
bool isOfThisUser(int socket)
{
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0
        && peer.uid == ::geteuid();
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

    // Read until its message is whole, which then waits until it is offered. Done once the handler
    // has taken it, or once it has been given up or has failed.
    enum State { Reading, Whole, Offered, Done };

    bool hasHeader() const { return headerBytes == sizeof header; }

    Descriptor socket;
    State state = Reading;
    Header header{};
    size_t headerBytes = 0;
    QByteArray content;
    QDeadlineTimer silence{kSilenceMs};
    // The number of the read that brought its last bytes, 0 while none has.
    quint64 lastBytes = 0;
    // Whether its content has taken more than one read: that of a sender that is still at a large
    // message has, and that of a peer that wrote a few bytes and fell silent has not.
    bool hasContent = false;
    bool keptSending = false;
};

std::unique_ptr<Mailbox> Mailbox::open(Address address, Handler handler)
{
    if (ownMailbox) {
        errno = EBUSY;
        return nullptr;
    }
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
    withdraw();
}

void Mailbox::close(std::unique_ptr<Mailbox> mailbox)
{
    mailbox->withdraw();
    // The handler's call is still on the stack, and so is the serve() that made it.
    if (mailbox->m_offering) {
        Mailbox *closed = mailbox.get();
        closed->m_self = std::move(mailbox);
    }
}

// Nothing reaches it from now on: senders find no name, and its thread neither watches nor serves
// it.
void Mailbox::withdraw()
{
    if (ownMailbox == this)
        ownMailbox = nullptr;
    if (m_notifier)
        ::unlinkat(m_folder, fileName(m_address), 0);
    m_notifier.reset();
    m_offerAgain.reset();
}

bool Mailbox::listen()
{
    // Under a hidden name until it listens, or a sender would take it for a dead one.
    const QByteArray name = fileName(m_address);
    const QByteArray hiddenName = '.' + name;
    // The socket's name takes the mode of the socket, less the umask: only its owner can connect,
    // whatever the umask.
    const bool listening = m_folder >= 0 && m_activity >= 0 && m_tick >= 0
        && ::fchmod(m_folder, S_IRWXU) == 0 && ::fchmod(m_listener, S_IRWXU) == 0
        && callWithPath(::bind, m_listener, m_folder, hiddenName)
        && ::listen(m_listener, SOMAXCONN) == 0
        && ::renameat(m_folder, hiddenName, m_folder, name) == 0;
    if (!listening)
        return false;

    setListening(true);
    watch(m_tick);
    m_notifier = std::make_unique<QSocketNotifier>(m_activity, QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] { serve(); });
    m_offerAgain = std::make_unique<QTimer>();
    m_offerAgain->setSingleShot(true);
    m_offerAgain->setInterval(kOfferAgainMs);
    QObject::connect(m_offerAgain.get(), &QTimer::timeout, [this] { serve(); });
    // A window's thread may end before the window goes, and only it can stop the timer.
    QObject::connect(QThread::currentThread(), &QThread::finished, m_offerAgain.get(),
                     &QTimer::stop, Qt::DirectConnection);
    ownMailbox = this;
    return true;
}

void Mailbox::watch(int socket) const
{
    epoll_event readable{EPOLLIN, {}};
    ::epoll_ctl(m_activity, EPOLL_CTL_ADD, socket, &readable);
}

// Never waits: a sender may have stopped half-way through its message. Reads and give-ups call no
// handler, so that none of them can change the connections under them; the messages that they have
// made whole are offered afterwards.
void Mailbox::serve()
{
    // Closed by the handler that a serve() further up is running, which frees it.
    if (m_self)
        return;
    // Clears the tick, if it is what woke us.
    quint64 ticks = 0;
    [[maybe_unused]] const ssize_t cleared = ::read(m_tick, &ticks, sizeof ticks);

    if (!m_held)
        readWaiting();
    if (!m_offering) {
        offerWhole();
        if (m_self) {
            delete m_self.release();
            return;
        }
    }
    m_incoming.remove_if([](const Incoming &incoming) { return incoming.state == Incoming::Done; });
    setTicking(!m_incoming.empty() || !m_listening);
}

void Mailbox::readWaiting()
{
    acceptWaiting();
    for (Incoming &incoming : m_incoming) {
        if (incoming.state != Incoming::Reading)
            continue;
        if (receive(incoming)
            || (incoming.state == Incoming::Reading && incoming.silence.hasExpired()))
            release(incoming);
    }
}

// One at a time, the one held back first, then in the order they were taken. A handler that runs
// an event loop or sends has this called again before it returns: that call reads what comes
// meanwhile, and leaves it to be offered here.
void Mailbox::offerWhole()
{
    const QScopedValueRollback<bool> offering(m_offering, true);
    for (;;) {
        const auto whole =
            std::find_if(m_incoming.begin(), m_incoming.end(), [](const Incoming &incoming) {
                return incoming.state == Incoming::Whole;
            });
        Incoming *next = m_held ? m_held : whole == m_incoming.end() ? nullptr : &*whole;
        if (!next || !offer(*next))
            return;
    }
}

// Past the most connections, or short of descriptors, the connection silent longest is given up
// for one that waits. With none to give up, the listener is left alone until the next tick: it
// would stay readable, and the thread would do nothing but try again.
//
// A few at a time, and the rest at the next wake-up: peers that connect as fast as they can would
// otherwise keep the thread here. Fewer than the connections held, so that each of those that is
// read at every wake-up has sent later than some of those that have just been taken.
void Mailbox::acceptWaiting()
{
    const size_t most = std::max<size_t>(1, mostConnections() / kWakeUpsToFill);
    for (size_t accepted = 0; accepted < most;) {
        const int socket = ::accept4(m_listener, nullptr, nullptr, kSocketFlags);
        if (socket >= 0) {
            // Another user's, closed unread: it counts among those taken at this wake-up, so that
            // a crowd of them cannot keep the thread here either.
            if (isOfThisUser(socket))
                take(m_incoming.emplace_back(socket));
            else
                ::close(socket);
            ++accepted;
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

// Read at once, so that a message that is already whole is not taken for a silent one when those
// who connect behind it crowd the window.
void Mailbox::take(Incoming &incoming)
{
    watch(incoming.socket);
    if (receive(incoming))
        release(incoming);
    m_incoming.remove_if([](const Incoming &incoming) { return incoming.state == Incoming::Done; });
    const size_t most = mostConnections();
    while (m_incoming.size() > most && dropSilentLongest()) {}
}

// Closes its descriptor at once. What a connection has sent since it was last read is read first:
// it is silent only when nothing of it waits. Those still reading go before any whole one: that
// costs only its bytes, which are counted already, and one that came in a single read would
// otherwise rank as one that has not kept sending. Among those still reading, those whose content
// has not kept coming go first, by their last bytes, and those that never sent a byte before all:
// a sender at its message may be kept from the processor for a while, and is given up only when
// none of those is left, however often they connect again. False when no connection is left to
// give up.
bool Mailbox::dropSilentLongest()
{
    const auto rank = [](const Incoming &incoming) {
        return std::make_tuple(incoming.state == Incoming::Whole, incoming.keptSending,
                               incoming.lastBytes);
    };
    for (;;) {
        const auto silentLongest = std::min_element(
            m_incoming.begin(), m_incoming.end(), [&](const Incoming &a, const Incoming &b) {
                return canGiveUp(a) && (!canGiveUp(b) || rank(a) < rank(b));
            });
        if (silentLongest == m_incoming.end() || !canGiveUp(*silentLongest))
            return false;
        // One that is whole waits to be offered, and reads nothing more.
        if (silentLongest->state == Incoming::Whole || !isReadable(silentLongest->socket)
            || receive(*silentLongest)) {
            release(*silentLongest);
            m_incoming.erase(silentLongest);
            return true;
        }
    }
}

// The message that is held back, or is being offered, is kept until the handler takes it.
bool Mailbox::canGiveUp(const Incoming &incoming) const
{
    return incoming.state == Incoming::Reading
        || (incoming.state == Incoming::Whole && &incoming != m_held);
}

// True when the connection is done with. Reads no further than its own message, and the content
// only once the header has announced a size that is allowed. A whole message is no longer watched:
// its sender may write more, or hang up, and the thread would wake for it until it is offered.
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
            incoming.state = Incoming::Whole;
            ::epoll_ctl(m_activity, EPOLL_CTL_DEL, incoming.socket, nullptr);
            return false;
        }

        char *into = incoming.hasHeader()
            ? buffer
            : reinterpret_cast<char *>(&incoming.header) + incoming.headerBytes;
        const ssize_t count = ::read(incoming.socket, into, std::min(missing, sizeof buffer));
        if (count <= 0)
            return count == 0 || errno != EAGAIN;
        incoming.silence.setRemainingTime(kSilenceMs);
        incoming.lastBytes = ++m_reads;
        if (!incoming.hasHeader()) {
            incoming.headerBytes += size_t(count);
        } else if (makeRoom(incoming, quint64(count))) {
            incoming.keptSending = incoming.hasContent;
            incoming.hasContent = true;
            incoming.content.append(buffer, int(count));
            m_heldBytes += quint64(count);
        } else {
            return true;
        }
    }
}

// Until the handler takes the message, nothing else is read or offered: it is offered again
// shortly, and its sender waits for the answer as long as it will. True once it has been taken.
bool Mailbox::offer(Incoming &incoming)
{
    incoming.state = Incoming::Offered;
    const bool taken = m_handler(incoming.header.type, incoming.content);
    // The sender may have given up waiting, and then nobody reads it.
    if (taken) {
        [[maybe_unused]] const ssize_t answered =
            ::send(incoming.socket, &kHandled, sizeof kHandled, MSG_NOSIGNAL);
    }
    // Closed by the handler: nothing more is offered, and the mailbox is freed once its serve()
    // has returned.
    if (m_self)
        return false;
    // Only when that changes: short of descriptors, the sanitizers cannot check the call.
    if (taken != !m_held)
        m_notifier->setEnabled(taken);
    m_held = taken ? nullptr : &incoming;
    if (!taken) {
        incoming.state = Incoming::Whole;
        m_offerAgain->start();
        return false;
    }
    release(incoming);
    return true;
}

// Gives up the largest unfinished messages until count more bytes of this one fit. False when
// this one is the largest: then it is the one to give up.
bool Mailbox::makeRoom(const Incoming &incoming, quint64 count)
{
    while (m_heldBytes + count > kMaxHeldBytes) {
        Incoming &largest = *std::max_element(
            m_incoming.begin(), m_incoming.end(), [this](const Incoming &a, const Incoming &b) {
                return canGiveUp(b) && (!canGiveUp(a) || a.content.size() < b.content.size());
            });
        if (&largest == &incoming || !canGiveUp(largest))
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
    incoming.state = Incoming::Done;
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
    const Descriptor folder(openPrivateFolder());
    const int listed = folder >= 0 ? ::dup(folder) : -1;
    DIR *entries = listed >= 0 ? ::fdopendir(listed) : nullptr;
    if (!entries) {
        // Taken by the listing only when it could be made.
        if (listed >= 0)
            ::close(listed);
        return found;
    }
    while (const dirent *entry = ::readdir(entries)) {
        // Anything else in the folder is no window's, however a number may be read from its name.
        const QByteArray name = entry->d_name;
        bool isNumber = false;
        const Address address = name.toULongLong(&isNumber, kHexadecimal);
        if (isNumber && name == fileName(address) && isWindow(folder, name))
            found.push_back(address);
    }
    ::closedir(entries);
    std::sort(found.begin(), found.end());
    return found;
}

bool Mailbox::exists(Address address)
{
    const Descriptor folder(openPrivateFolder());
    return address != 0 && folder >= 0 && isWindow(folder, fileName(address));
}

// A window gives a message up before it runs the procedure for it, so that a message given up can
// be sent again without being handled twice. A sender kept from the processor for a moment can be
// taken for a silent one by a window that a crowd of them holds.
bool Mailbox::send(Address address, quint64 type, const QByteArray &content, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    const Descriptor folder(openPrivateFolder());
    if (quint64(content.size()) > kMaxContentBytes || folder < 0
        || !isWindow(folder, fileName(address)))
        return false;

    const Header header{type, quint64(content.size())};
    const QByteArray bytes =
        QByteArray(reinterpret_cast<const char *>(&header), sizeof header) + content;
    Delivery delivery = deliver(folder, fileName(address), bytes, deadline);
    for (qint64 pauseMs = kFirstRetryPauseMs; delivery == Delivery::GivenUp;
         pauseMs = std::min(2 * pauseMs, kLongestRetryPauseMs)) {
        // Watches nothing, and serves the thread's own window meanwhile.
        waitFor(-1, 0, std::min(QDeadlineTimer(pauseMs), deadline));
        if (deadline.hasExpired())
            break;
        delivery = deliver(folder, fileName(address), bytes, deadline);
    }
    return delivery == Delivery::Handled;
}

Mailbox::Delivery Mailbox::deliver(int folder, const QByteArray &name, const QByteArray &bytes,
                                   const QDeadlineTimer &deadline)
{
    const Descriptor socket(::socket(AF_UNIX, SOCK_STREAM | kSocketFlags, 0));
    // Short of descriptors, there is no way to the window, which may well be there.
    if (socket < 0)
        return Delivery::Failed;
    if (!connectWithin(socket, folder, name, deadline)) {
        // Nobody listens: its process has died.
        if (errno == ECONNREFUSED)
            ::unlinkat(folder, name, 0);
        return Delivery::Failed;
    }
    if (!isOfThisUser(socket))
        return Delivery::Failed;

    for (ssize_t sent = 0; sent < bytes.size();) {
        const ssize_t count =
            ::send(socket, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (count >= 0)
            sent += count;
        else if (errno == EPIPE || errno == ECONNRESET)
            return Delivery::GivenUp;
        else if (errno != EAGAIN || !waitFor(socket, POLLOUT, deadline))
            return Delivery::Failed;
    }
    if (!waitFor(socket, POLLIN, deadline))
        return Delivery::Failed;
    char answer = 0;
    const ssize_t count = ::recv(socket, &answer, sizeof answer, 0);
    if (count == 1)
        return answer == kHandled ? Delivery::Handled : Delivery::Failed;
    return count == 0 || errno == ECONNRESET ? Delivery::GivenUp : Delivery::Failed;
}

// The window's queue of connections is full while peers crowd it, or while it is this thread's own
// and waits to be served. A connect that blocks is let in as soon as the window takes one, among
// those that wait as it does. Nothing tells when it would be let in, so that it cannot watch this
// thread's own window meanwhile.
bool Mailbox::connectWithin(int socket, int folder, const QByteArray &name,
                            const QDeadlineTimer &deadline)
{
    if (callWithPath(::connect, socket, folder, name))
        return true;
    const int flags = ::fcntl(socket, F_GETFL);
    while (errno == EAGAIN || errno == EINTR) {
        const qint64 turnMs = serveOwnWindow(deadline, nullptr);
        // A time-out of 0 would block for ever.
        if (turnMs <= 0)
            return false;
        const timeval turn{time_t(turnMs / 1000), suseconds_t(turnMs % 1000 * 1000)};
        ::setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &turn, sizeof turn);
        ::fcntl(socket, F_SETFL, flags & ~O_NONBLOCK);
        const bool connected = callWithPath(::connect, socket, folder, name);
        const int error = errno;
        ::fcntl(socket, F_SETFL, flags);
        if (connected)
            return true;
        errno = error;
    }
    return false;
}

bool Mailbox::waitFor(int socket, short events, const QDeadlineTimer &deadline)
{
    pollfd watched[] = {{socket, events, 0}, {-1, POLLIN, 0}};
    while (!watched[0].revents && !deadline.hasExpired())
        ::poll(watched, std::size(watched), int(serveOwnWindow(deadline, &watched[1].fd)));
    return watched[0].revents != 0;
}

// A thread that waits for another window serves its own meanwhile, so that two that send to each
// other do not hold each other up. Returns how long the wait may block before it serves it again.
// Its activity, given to a wait that can watch it (-1 when there is nothing to watch), ends the
// wait when it is time. A window that holds a message back reads nothing else and offers it again
// every so often, and so does one served by a wait that cannot watch it.
qint64 Mailbox::serveOwnWindow(const QDeadlineTimer &deadline, int *activity)
{
    if (ownMailbox && (ownMailbox->m_held || isReadable(ownMailbox->m_activity)))
        ownMailbox->serve();
    const bool holding = ownMailbox && ownMailbox->m_held;
    if (activity)
        *activity = ownMailbox && !holding ? int(ownMailbox->m_activity) : -1;
    // A wait without an end blocks until what it watches comes.
    const qint64 remainingMs = deadline.isForever() ? std::numeric_limits<int>::max()
                                                    : std::max<qint64>(0, deadline.remainingTime());
    const bool inTurns = ownMailbox && (holding || !activity);
    return inTurns ? std::min(remainingMs, kServeTurnMs) : remainingMs;
}
