#include "support/fsfaults.h"
#include "support/suitetest.h"

#include <mailbox.h>
#include <windows.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTimer>

#include <csignal>
#include <future>
#include <numeric>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <linux/sockios.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using testing::ElementsAre;

namespace {

constexpr quint64 kMaxContent = Mailbox::kMaxContentBytes;

// A message as a sender writes it: its type and its content's size as native integers, then the
// content, of which a hostile sender may send less or more.
QByteArray message(quint64 size, const QByteArray &content = {})
{
    const quint64 header[] = {0, size};
    return QByteArray(reinterpret_cast<const char *>(header), sizeof header) + content;
}

sockaddr_un windowPath(quint64 address)
{
    const QByteArray name = QFile::encodeName(
        homePath("windows/%1").arg(address, int(2 * sizeof address), 16, QChar('0')));
    sockaddr_un path{AF_UNIX, {}};
    EXPECT_LT(size_t(name.size()), sizeof path.sun_path);
    qstrncpy(path.sun_path, name, sizeof path.sun_path);
    return path;
}

// The far end of a connection to a window, written by hand as a hostile process would. It writes
// only when flushed, since the window reads on this same thread.
class RawPeer
{
    Q_DISABLE_COPY_MOVE(RawPeer)

public:
    RawPeer(HWND window, const QByteArray &bytes)
        : m_unsent(bytes)
    {
        const sockaddr_un path = windowPath(quintptr(window));
        EXPECT_EQ(::connect(m_socket, reinterpret_cast<const sockaddr *>(&path), sizeof path), 0);
    }
    ~RawPeer() { ::close(m_socket); }

    void write(const QByteArray &bytes) { m_unsent += bytes; }

    // Writes what the socket takes now. True once all has been written and read.
    bool flush()
    {
        while (m_sent < m_unsent.size()) {
            const ssize_t count = ::send(m_socket, m_unsent.constData() + m_sent,
                                         size_t(m_unsent.size() - m_sent), MSG_NOSIGNAL);
            if (count < 0)
                return false;
            m_sent += int(count);
        }
        int unread = 0;
        return ::ioctl(m_socket, SIOCOUTQ, &unread) == 0 && unread == 0;
    }

    // By the window, or answered.
    bool isClosed() const
    {
        pollfd watched{m_socket, POLLIN, 0};
        return ::poll(&watched, 1, 0) > 0;
    }

    // 1 once the window has handled the message, 0 when it has closed without an answer, and -1
    // while it has done neither.
    int answer() const
    {
        char answer = 0;
        const ssize_t count = ::recv(m_socket, &answer, sizeof answer, MSG_PEEK);
        return count == 1 ? answer : int(count);
    }

private:
    const int m_socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    QByteArray m_unsent;
    int m_sent = 0;
};

using RawPeers = std::vector<std::unique_ptr<RawPeer>>;

std::vector<bool> closedOf(const RawPeers &peers)
{
    std::vector<bool> closed;
    for (const auto &peer : peers)
        closed.push_back(peer->isClosed());
    return closed;
}

int closedCount(const RawPeers &peers)
{
    const std::vector<bool> closed = closedOf(peers);
    return int(std::count(closed.begin(), closed.end(), true));
}

// Once each has been written and read, or closed.
std::vector<bool> closedOnceFlushed(const RawPeers &peers)
{
    EXPECT_TRUE(waitUntil([&] {
        return std::all_of(peers.begin(), peers.end(),
                           [](const auto &peer) { return peer->flush() || peer->isClosed(); });
    }));
    return closedOf(peers);
}

// Connections to the window that it has not accepted yet: without a descriptor, they have no inode.
int waitingToBeAccepted(HWND window)
{
    QFile sockets("/proc/net/unix");
    if (!sockets.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray name = QFileInfo(windowPath(quintptr(window)).sun_path).fileName().toUtf8();
    int waiting = 0;
    for (const QByteArray &line : sockets.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        constexpr int kInode = 6;
        waiting +=
            fields.size() == kInode + 2 && fields[kInode] == "0" && fields.last().endsWith(name);
    }
    return waiting;
}

// Lets this process open only so many more descriptors while it lives.
class DescriptorLimit
{
    Q_DISABLE_COPY_MOVE(DescriptorLimit)

public:
    explicit DescriptorLimit(int spare)
    {
        // Below the first free descriptor after the spare ones, only those are free.
        int firstBeyond = -1;
        for (int free = 0; free <= spare;)
            free += ::fcntl(++firstBeyond, F_GETFD) < 0 ? 1 : 0;

        ::getrlimit(RLIMIT_NOFILE, &m_original);
        rlimit limit = m_original;
        limit.rlim_cur = rlim_t(firstBeyond);
        EXPECT_EQ(::setrlimit(RLIMIT_NOFILE, &limit), 0);
    }
    ~DescriptorLimit() { ::setrlimit(RLIMIT_NOFILE, &m_original); }

private:
    rlimit m_original{};
};

// Runs the event loop until the condition holds. False when the time runs out first.
//
// With no descriptor to spare, the sanitizers cannot check the type of an object, since they test
// memory through a pipe. Unlike waitUntil, this wait makes no call on an object that has virtual
// functions, and neither should its condition.
bool waitWithoutDescriptors(const std::function<bool()> &condition)
{
    const QDeadlineTimer deadline(kWaitTimeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// Counts the events that this thread delivers, without looking at them, so that it works without
// descriptors too.
class DeliveredEvents : public QObject
{
public:
    DeliveredEvents() { QCoreApplication::instance()->installEventFilter(this); }

    static int count() { return s_count; }

    bool eventFilter(QObject *, QEvent *) override
    {
        ++s_count;
        return false;
    }

private:
    static inline int s_count = 0;
};

// A window on the test's own thread, which keeps what it is sent, and hostile peers that connect
// to it.
class HostilePeers : public PlainApplicationTest
{
protected:
    HostilePeers()
    {
        const WNDCLASSEXW windowClass{sizeof windowClass, keep, nullptr, kClassName};
        RegisterClassExW(&windowClass);
        window = CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr,
                                 nullptr);
        EXPECT_TRUE(window);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&m_procedure));
    }
    ~HostilePeers() override
    {
        DestroyWindow(window);
        UnregisterClassW(kClassName, nullptr);
    }

    RawPeers peers(const std::vector<QByteArray> &messages) const
    {
        RawPeers made;
        for (const QByteArray &bytes : messages)
            made.push_back(peer(bytes));
        return made;
    }
    std::unique_ptr<RawPeer> peer(const QByteArray &bytes = {}) const
    {
        return std::make_unique<RawPeer>(window, bytes);
    }

    // Those that FindWindowExW finds of the window's class and title, up to a few.
    static std::vector<HWND> windowsFound()
    {
        std::vector<HWND> found;
        for (HWND after = nullptr; found.size() < 4;) {
            if (!(after = FindWindowExW(HWND_MESSAGE, after, kClassName, L"")))
                break;
            found.push_back(after);
        }
        return found;
    }

    static constexpr const wchar_t *kClassName = L"HostilePeers";
    HWND window = nullptr;
    QByteArrayList received;
    // When set, the procedure asks it first whether to take a message: it declines those for which
    // it returns false. It may wait.
    std::function<bool(const QByteArray &content)> check;

private:
    // What the procedure reaches. Without descriptors to spare, the sanitizers cannot check a call
    // on the fixture, which has virtual functions.
    struct Procedure
    {
        QByteArrayList *received;
        const std::function<bool(const QByteArray &content)> *check;
    };

    static LRESULT keep(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto *procedure = reinterpret_cast<Procedure *>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (message != WM_COPYDATA || !procedure)
            return DefWindowProcW(window, message, wParam, lParam);
        const auto *data = reinterpret_cast<const COPYDATASTRUCT *>(lParam);
        const QByteArray content(static_cast<const char *>(data->lpData), int(data->cbData));
        // A copy: the check may be replaced while it runs.
        const auto check = *procedure->check;
        if (check && !check(content))
            return FALSE;
        procedure->received->append(content);
        return TRUE;
    }

    Procedure m_procedure{&received, &check};
};

TEST_F(HostilePeers, AreRefusedUnreadWhenTheyAnnounceMoreThanTheBound)
{
    const QByteArray largest(int(kMaxContent), 'x');
    const auto atTheBound = peer(message(kMaxContent, largest));
    // Each sends more than a socket holds, so that only reading would take it all.
    const QByteArray following(1024 * 1024, 'y');
    const RawPeers above = peers({message(kMaxContent + 1, following),
                                  message(std::numeric_limits<quint32>::max(), following),
                                  message(std::numeric_limits<quint64>::max(), following)});

    EXPECT_THAT(closedOnceFlushed(above), ElementsAre(true, true, true));
    ASSERT_TRUE(waitUntil([&] { return atTheBound->flush() && !received.isEmpty(); }));
    EXPECT_TRUE(received == QByteArrayList{largest}) << received.size() << " messages";
}

TEST_F(HostilePeers, HoldingTheMostTogetherGiveUpTheLargestForWhatComesNext)
{
    // One more than fit together, each one byte short.
    const QByteArray largest(int(kMaxContent), 'x');
    const RawPeers large = peers(std::vector<QByteArray>(Mailbox::kMaxHeldBytes / kMaxContent + 1,
                                                         message(kMaxContent, largest.chopped(1))));
    closedOnceFlushed(large);
    EXPECT_EQ(closedCount(large), 1);

    const auto small = peer(message(5, "small"));
    ASSERT_TRUE(waitUntil([&] { return small->flush() && !received.isEmpty(); }));
    EXPECT_EQ(closedCount(large), 2);

    for (const auto &connection : large)
        connection->write("x");
    closedOnceFlushed(large);
    EXPECT_EQ(received.value(0), "small");
    EXPECT_TRUE(received.mid(1) == QByteArrayList({largest, largest, largest}))
        << received.size() << " messages";
}

// The one case here that waits for real time to pass.
TEST_F(HostilePeers, AreLetGoWhenSilentHalfWayThroughButNotWhenSlow)
{
    const QByteArray slowContent(64, '.');
    const auto slow = peer(message(quint64(slowContent.size())));
    int dripped = 0;
    QTimer drip;
    QObject::connect(&drip, &QTimer::timeout, [&] {
        slow->write(".");
        ++dripped;
    });
    // Well within the silence that a window allows.
    constexpr int kDripMs = 2000;
    drip.start(kDripMs);

    // Nothing, half a header, and a header with part of its content.
    const RawPeers silent = peers({{}, message(5, "whole").left(8), message(5, "whole").left(18)});
    const auto prompt = peer(message(6, "prompt"));
    ASSERT_TRUE(waitUntil([&] {
        slow->flush();
        prompt->flush();
        return closedCount(silent) == int(silent.size());
    }));
    EXPECT_THAT(received, ElementsAre("prompt"));
    EXPECT_FALSE(slow->isClosed());

    drip.stop();
    slow->write(slowContent.mid(dripped));
    ASSERT_TRUE(waitUntil([&] { return slow->flush() && received.size() == 2; }));
    EXPECT_EQ(received.last(), slowContent);
}

TEST_F(HostilePeers, ThatTakeTheLastDescriptorLeaveTheThreadAsleep)
{
    const auto waiting = peer(message(5, "hello"));
    waiting->flush();
    const DeliveredEvents events;
    auto limit = std::make_unique<DescriptorLimit>(0);

    const bool woken = waitWithoutDescriptors([] { return DeliveredEvents::count() > 0; });
    constexpr int kTurns = 100;
    const int before = DeliveredEvents::count();
    for (int turn = 0; turn < kTurns; ++turn)
        QCoreApplication::processEvents();
    const int wokenAgain = DeliveredEvents::count() - before;
    const bool handled = !received.isEmpty();
    limit.reset();

    ASSERT_TRUE(woken);
    // A window that still watched the listener would wake at each turn; ticks come far less often.
    EXPECT_LT(wokenAgain, kTurns / 10);
    EXPECT_FALSE(handled);
    ASSERT_TRUE(waitUntil([&] { return !received.isEmpty(); }));
    EXPECT_THAT(received, ElementsAre("hello"));
}

// Processes that connect to a window and close again as fast as they can, until they are ended or
// their time is up.
class Flood
{
    Q_DISABLE_COPY_MOVE(Flood)

public:
    Flood(HWND window, int processes)
    {
        const sockaddr_un path = windowPath(quintptr(window));
        for (int made = 0; made < processes; ++made) {
            const pid_t process = ::fork();
            if (process == 0)
                flood(path);
            m_processes.push_back(process);
        }
    }
    ~Flood()
    {
        for (const pid_t process : m_processes) {
            ::kill(process, SIGKILL);
            ::waitpid(process, nullptr, 0);
        }
    }

    bool isOn() const
    {
        return std::all_of(m_processes.begin(), m_processes.end(),
                           [](pid_t process) { return ::waitpid(process, nullptr, WNOHANG) == 0; });
    }

private:
    [[noreturn]] static void flood(const sockaddr_un &path)
    {
        ::alarm(kWaitTimeoutMs / 1000 / 2);
        for (;;) {
            const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
            ::connect(socket, reinterpret_cast<const sockaddr *>(&path), sizeof path);
            ::close(socket);
        }
    }

    std::vector<pid_t> m_processes;
};

LRESULT sendTo(HWND window, QByteArray content, UINT timeoutMs)
{
    COPYDATASTRUCT data{0, DWORD(content.size()), content.data()};
    return SendMessageTimeoutW(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_NORMAL,
                               timeoutMs, nullptr);
}

// A window of a hung process: it is found, takes connections into its queue and never reads them.
class HungWindow
{
    Q_DISABLE_COPY_MOVE(HungWindow)

public:
    explicit HungWindow(quint64 address)
        : handle(reinterpret_cast<HWND>(address))
    {
        const sockaddr_un path = windowPath(address);
        EXPECT_EQ(::bind(m_listener, reinterpret_cast<const sockaddr *>(&path), sizeof path), 0);
        EXPECT_EQ(::listen(m_listener, SOMAXCONN), 0);
    }
    ~HungWindow() { ::close(m_listener); }

    bool wasConnectedTo() const { return isReadable(m_listener); }

    const HWND handle;

private:
    static bool isReadable(int socket)
    {
        pollfd watched{socket, POLLIN, 0};
        return ::poll(&watched, 1, 0) > 0;
    }

    const int m_listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
};

TEST_F(HostilePeers, UnderAFloodStillLetTheirThreadRunAndItsSendsEndInTime)
{
    const HungWindow hung(quintptr(window) + 1);
    const Flood flood(window, 4);
    bool turned = false;
    QTimer::singleShot(0, [&] { turned = true; });
    ASSERT_TRUE(waitUntil([&] { return turned; }));
    EXPECT_EQ(sendTo(hung.handle, "hello", 100), FALSE);
    EXPECT_TRUE(flood.isOn());
}

TEST_F(HostilePeers, UnderAFloodStillTakeWhatIsSentFromElsewhere)
{
    const Flood flood(window, 2);
    constexpr int kSends = 20;
    std::vector<LRESULT> answers;
    std::future<void> sent = std::async(std::launch::async, [&] {
        for (int number = 0; number < kSends; ++number)
            answers.push_back(sendTo(window, QByteArray::number(number), 5000));
    });
    ASSERT_TRUE(waitUntil(
        [&] { return sent.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));

    QByteArrayList answered;
    for (int number = 0; number < kSends; ++number) {
        if (answers[size_t(number)])
            answered.append(QByteArray::number(number));
    }
    EXPECT_GE(answered.size(), 18);
    EXPECT_TRUE(received == answered) << received.size() << " of " << answered.size();
}

// Stale peers that open a connection again whenever the window gives one up: some send nothing,
// some half a message.
class StaleCrowd
{
    Q_DISABLE_COPY_MOVE(StaleCrowd)

public:
    StaleCrowd(HWND window, int idle, int halfWritten)
        : m_path(windowPath(quintptr(window)))
        , m_keeper([=] { keep(idle, halfWritten); })
    {
    }
    ~StaleCrowd()
    {
        m_stopped = true;
        m_keeper.join();
    }

private:
    void keep(int idle, int halfWritten)
    {
        std::vector<int> sockets(size_t(idle + halfWritten), -1);
        while (!m_stopped) {
            for (size_t index = 0; index < sockets.size(); ++index) {
                pollfd watched{sockets[index], POLLIN, 0};
                if (sockets[index] >= 0 && ::poll(&watched, 1, 0) == 0)
                    continue;
                ::close(sockets[index]);
                sockets[index] = open(int(index) >= idle);
            }
        }
        for (const int socket : sockets)
            ::close(socket);
    }

    int open(bool halfWritten) const
    {
        const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (::connect(socket, reinterpret_cast<const sockaddr *>(&m_path), sizeof m_path) != 0) {
            ::close(socket);
            return -1;
        }
        const QByteArray half = message(5, "whole").left(18);
        if (halfWritten)
            ::send(socket, half.constData(), size_t(half.size()), MSG_NOSIGNAL);
        return socket;
    }

    const sockaddr_un m_path;
    std::atomic<bool> m_stopped = false;
    std::thread m_keeper;
};

// Writes a whole message as fast as the window reads it, once: unlike SendMessageTimeoutW, it does
// not send it again when the window gives it up. True once the window has answered.
bool sendOnce(HWND window, const QByteArray &content)
{
    const sockaddr_un path = windowPath(quintptr(window));
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const timeval wait{kWaitTimeoutMs / 1000, 0};
    ::setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
    ::setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    const QByteArray bytes = message(quint64(content.size()), content);
    char answer = 0;
    const bool handled =
        ::connect(socket, reinterpret_cast<const sockaddr *>(&path), sizeof path) == 0
        && ::send(socket, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL) == bytes.size()
        && ::recv(socket, &answer, sizeof answer, 0) == 1;
    ::close(socket);
    return handled;
}

TEST_F(HostilePeers, BesideAStaleCrowdNeverGiveUpASenderThatKeepsSending)
{
    const StaleCrowd crowd(window, 300, 100);
    const QByteArray large(4 << 20, 'x');
    constexpr int kSends = 20;
    std::vector<LRESULT> answers;
    std::future<void> sent = std::async(std::launch::async, [&] {
        for (int number = 0; number < kSends; ++number)
            answers.push_back(sendOnce(window, large));
    });
    ASSERT_TRUE(waitUntil(
        [&] { return sent.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));

    EXPECT_EQ(std::count(answers.begin(), answers.end(), TRUE), kSends);
    EXPECT_EQ(received.size(), kSends);
}

constexpr int kNoLimit = -1;

enum class Sender { Behind, Ahead };

struct Crowd
{
    const char *name;
    int idle;
    int spareDescriptors;
    Sender sender;
    int givenUp;
};

constexpr int kPastTheMost = int(Mailbox::kMaxConnections) + 8;

// A sender's connection counts as long as the window holds it: its message is offered once the
// window has taken the connections that came with it.
constexpr Crowd kCrowds[] = {
    {"out of descriptors, sender behind", 8, 2, Sender::Behind, 7},
    {"past the most connections, sender behind", kPastTheMost, kNoLimit, Sender::Behind, 9},
    {"out of descriptors, sender ahead", 8, 2, Sender::Ahead, 6},
    {"past the most connections, sender ahead", kPastTheMost, kNoLimit, Sender::Ahead, 8},
};

class CrowdingPeers : public HostilePeers, public testing::WithParamInterface<Crowd>
{
protected:
    // Wakes the thread now and then, so that a wait sees its deadline even once the window has
    // given up every connection and nothing else would come.
    CrowdingPeers() { m_wakeUp.start(1000); }

private:
    QTimer m_wakeUp;
};

TEST_P(CrowdingPeers, MakeWayForThoseWhoWaitFromTheOnesSilentLongest)
{
    const Crowd &crowd = GetParam();
    const auto ahead = crowd.sender == Sender::Ahead ? peer(message(5, "hello")) : nullptr;
    const RawPeers idle = peers(std::vector<QByteArray>(size_t(crowd.idle)));
    const auto sender = ahead ? nullptr : peer(message(5, "hello"));
    (ahead ? ahead : sender)->flush();
    std::optional<DescriptorLimit> limit;
    if (crowd.spareDescriptors != kNoLimit)
        limit.emplace(crowd.spareDescriptors);
    // The window takes a few connections at each wake-up.
    const bool arrived = waitWithoutDescriptors(
        [&] { return !received.isEmpty() && closedCount(idle) >= crowd.givenUp; });
    limit.reset();

    ASSERT_TRUE(arrived);
    EXPECT_THAT(received, ElementsAre("hello"));
    std::vector<bool> firstClosed(size_t(crowd.idle), false);
    std::fill_n(firstClosed.begin(), crowd.givenUp, true);
    EXPECT_EQ(closedOf(idle), firstClosed);
}

INSTANTIATE_TEST_SUITE_P(, CrowdingPeers, testing::ValuesIn(kCrowds), RowName());

// Here the sender connects first and has sent nothing by the time the window takes the others, so
// that it looks like the one silent longest when the window makes room.
TEST_F(HostilePeers, KeepWhatComesWholeAsTheyMakeRoomUntilTheProcedureTakesIt)
{
    bool declining = true;
    int offers = 0;
    check = [&](const QByteArray &) {
        ++offers;
        return !declining;
    };
    const auto sender = peer();
    const RawPeers idle = peers(std::vector<QByteArray>(Mailbox::kMaxConnections - 1));
    ASSERT_TRUE(waitUntil([&] { return waitingToBeAccepted(window) == 0; }));

    // Both before the window's thread looks again.
    sender->write(message(5, "hello"));
    sender->flush();
    const auto crowding = peer();
    // Offered again since it was declined.
    ASSERT_TRUE(waitUntil([&] { return offers > 1; }));

    declining = false;
    ASSERT_TRUE(waitUntil([&] { return sender->isClosed(); }));
    EXPECT_EQ(sender->answer(), 1);
    EXPECT_THAT(received, ElementsAre("hello"));
    EXPECT_EQ(closedCount(idle), 1);
    EXPECT_FALSE(crowding->isClosed());
}

// Senders that drip large messages hold every connection that the window keeps, and each has kept
// sending. A message that comes whole meanwhile is handled, and one of them makes way for it.
TEST_F(HostilePeers, GiveUpThoseStillAtTheirMessageBeforeOneThatCameWhole)
{
    const RawPeers drippers =
        peers(std::vector<QByteArray>(Mailbox::kMaxConnections, message(100000, ".")));
    closedOnceFlushed(drippers);
    for (const auto &dripper : drippers)
        dripper->write(".");
    closedOnceFlushed(drippers);
    ASSERT_EQ(closedCount(drippers), 0);

    const auto sender = peer(message(5, "whole"));
    sender->flush();
    ASSERT_TRUE(waitUntil([&] { return sender->isClosed(); }));
    EXPECT_EQ(sender->answer(), 1);
    EXPECT_THAT(received, ElementsAre("whole"));
    EXPECT_EQ(closedCount(drippers), 1);
}

// Each of the crowd has sent later than the message being handled, which is the one silent longest
// while its procedure runs an event loop.
TEST_F(HostilePeers, KeepTheMessageBeingHandledWhenACrowdComesDuringItsProcedure)
{
    const auto sender = peer(message(5, "hello"));
    sender->flush();
    constexpr int kGivenUp = 4;
    // Half a header each, and so many that the window, which holds the message being handled too,
    // gives up a few.
    RawPeers crowd;
    check = [&](const QByteArray &) {
        crowd = peers(std::vector<QByteArray>(Mailbox::kMaxConnections - 1 + kGivenUp,
                                              message(5, "crowd").left(8)));
        // All before the window's thread looks again.
        for (const auto &connection : crowd)
            connection->flush();
        closedOnceFlushed(crowd);
        return true;
    };

    ASSERT_TRUE(waitUntil([&] { return sender->isClosed(); }));
    EXPECT_EQ(sender->answer(), 1);
    EXPECT_THAT(received, ElementsAre("hello"));
    EXPECT_EQ(closedCount(crowd), kGivenUp);
}

enum class Meanwhile { RunsAnEventLoop, SendsToAHungWindow };

struct Wait
{
    const char *name;
    Meanwhile meanwhile;
};

constexpr Wait kWaits[] = {
    {"runs an event loop", Meanwhile::RunsAnEventLoop},
    {"sends to a hung window", Meanwhile::SendsToAHungWindow},
};

// The window is served while its procedure waits: what comes meanwhile is read, and waits for its
// turn.
class WaitingProcedure : public HostilePeers, public testing::WithParamInterface<Wait>
{
};

TEST_P(WaitingProcedure, IsHandedEachMessageOnceAndTheNextOnceItReturns)
{
    const auto first = peer(message(5, "first"));
    const auto second = peer(message(6, "second"));
    first->flush();
    const HungWindow hung(quintptr(window) + 1);
    bool waited = false;
    check = [&](const QByteArray &content) {
        if (content != "first" || std::exchange(waited, true))
            return true;
        if (GetParam().meanwhile == Meanwhile::RunsAnEventLoop) {
            EXPECT_TRUE(waitUntil([&] { return second->flush(); }));
        } else {
            second->flush();
            EXPECT_EQ(sendTo(hung.handle, "elsewhere", 100), FALSE);
            EXPECT_TRUE(second->flush());
        }
        EXPECT_THAT(received, ElementsAre());
        return true;
    };

    ASSERT_TRUE(waitUntil([&] { return first->isClosed() && second->isClosed(); }));
    EXPECT_THAT(received, ElementsAre("first", "second"));
    EXPECT_EQ(first->answer(), 1);
    EXPECT_EQ(second->answer(), 1);
}

INSTANTIATE_TEST_SUITE_P(, WaitingProcedure, testing::ValuesIn(kWaits), RowName());

enum class Caller { EventLoop, OwnSend };

struct Serving
{
    const char *name;
    Caller caller;
    bool declinedOnce;
};

constexpr Serving kServings[] = {
    {"from the event loop", Caller::EventLoop, false},
    {"from the event loop, offered again", Caller::EventLoop, true},
    {"inside the thread's own send", Caller::OwnSend, false},
    {"inside the thread's own send, offered again", Caller::OwnSend, true},
};

// The procedure destroys its window as it handles a message, while the window's thread serves it:
// when it first gets the message, or when it gets it again after it declined it.
class SelfDestroyingWindow : public HostilePeers, public testing::WithParamInterface<Serving>
{
};

TEST_P(SelfDestroyingWindow, AnswersTheMessageItHandledAndTakesNoOther)
{
    std::unique_ptr<RawPeer> behind;
    bool declined = false;
    check = [&](const QByteArray &) {
        if (GetParam().declinedOnce && !std::exchange(declined, true))
            return false;
        behind = peer(message(6, "behind"));
        behind->flush();
        EXPECT_EQ(DestroyWindow(window), TRUE);
        return true;
    };

    if (GetParam().caller == Caller::EventLoop) {
        const auto sender = peer(message(7, "handled"));
        ASSERT_TRUE(waitUntil([&] { return sender->flush() && sender->isClosed(); }));
        EXPECT_EQ(sender->answer(), 1);
    } else {
        EXPECT_EQ(sendTo(window, "handled", kWaitTimeoutMs), TRUE);
    }
    ASSERT_TRUE(behind);
    ASSERT_TRUE(waitUntil([&] { return behind->isClosed(); }));
    EXPECT_NE(behind->answer(), 1);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_THAT(windowsFound(), ElementsAre());
    EXPECT_EQ(sendTo(window, "later", kWaitTimeoutMs), FALSE);
    EXPECT_THAT(received, ElementsAre("handled"));
}

INSTANTIATE_TEST_SUITE_P(, SelfDestroyingWindow, testing::ValuesIn(kServings), RowName());

enum class Entry { Pipe, BrokenLink, LinkToTheWindow, LinkToASocketOutside, SocketOfAnotherUser };

// Names that read as the highest address of the window's kind, and that no window writes.
struct Stray
{
    const char *name;
    const char *spelling;
    Entry entry;
};

constexpr Stray kStrays[] = {
    {"a plus sign", "+%1ffffffff", Entry::Pipe},
    {"a hexadecimal prefix", "0x%1ffffffff", Entry::BrokenLink},
    {"a leading blank", " %1ffffffff", Entry::Pipe},
    {"upper case", "%1FFFFFFFF", Entry::BrokenLink},
    {"a link to the window", "%1ffffffff", Entry::LinkToTheWindow},
    {"a link to a socket outside", "%1ffffffff", Entry::LinkToASocketOutside},
    {"a socket of another user", "%1ffffffff", Entry::SocketOfAnotherUser},
};

// Someone who is not this process's user.
constexpr uid_t kNobody = 65534;

// Only root can act as another user, or give a file to one. Elsewhere a case that needs to is
// skipped: it runs where the tests run as root.
#define SKIP_WITHOUT_ANOTHER_USER()                                                                \
    if (::geteuid() != 0)                                                                          \
    GTEST_SKIP() << "acting as another user takes root"

// What the call returns when made as another user, whom the process is meanwhile.
template<typename Call>
auto asUser(uid_t user, const Call &call)
{
    const uid_t own = ::geteuid();
    EXPECT_EQ(::seteuid(user), 0);
    auto result = call();
    EXPECT_EQ(::seteuid(own), 0);
    return result;
}

class StrayEntries : public HostilePeers, public testing::WithParamInterface<Stray>
{
};

struct Folder
{
    const char *name;
    bool isLink;
    uid_t owner;
};

constexpr Folder kFolders[] = {
    {"a link to a shared folder", true, 0},
    {"another user's", false, kNobody},
};

class WindowsFolders : public PlainApplicationTest, public testing::WithParamInterface<Folder>
{
};

// Neither is used: a window there could be sent to by anyone, or be anyone's.
TEST_P(WindowsFolders, ThatAreNotTheUsersOwnAreNotUsed)
{
    const QString shared = scratchPath("shared");
    ASSERT_TRUE(QDir().mkpath(shared));
    ASSERT_EQ(::chmod(QFile::encodeName(shared), 01777), 0);
    ASSERT_TRUE(QDir().mkpath(homePath("")));
    if (GetParam().isLink) {
        ASSERT_TRUE(QFile::link(shared, homePath("windows")));
    } else {
        SKIP_WITHOUT_ANOTHER_USER();
        ASSERT_TRUE(QDir().mkpath(homePath("windows")));
        ASSERT_EQ(::chown(QFile::encodeName(homePath("windows")), GetParam().owner, 0), 0);
    }

    const WNDCLASSEXW windowClass{sizeof windowClass, DefWindowProcW, nullptr, L"Folders"};
    RegisterClassExW(&windowClass);
    EXPECT_FALSE(CreateWindowExW(0, L"Folders", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr,
                                 nullptr));
    UnregisterClassW(L"Folders", nullptr);
    struct stat status = {};
    ASSERT_EQ(::stat(QFile::encodeName(shared), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 01777u);
}

INSTANTIATE_TEST_SUITE_P(, WindowsFolders, testing::ValuesIn(kFolders), RowName());

TEST_P(StrayEntries, HideNoWindowAndAreNotFound)
{
    const auto kind = quint32(quintptr(window) >> 32);
    const QString path =
        homePath("windows/" + QString(GetParam().spelling).arg(kind, 8, 16, QChar('0')));
    std::optional<HungWindow> outside;
    switch (GetParam().entry) {
    case Entry::Pipe:
        ASSERT_EQ(::mkfifo(QFile::encodeName(path), S_IRWXU), 0);
        break;
    case Entry::BrokenLink:
        ASSERT_TRUE(QFile::link(homePath("nowhere"), path));
        break;
    case Entry::LinkToTheWindow:
        ASSERT_TRUE(QFile::link(windowPath(quintptr(window)).sun_path, path));
        break;
    case Entry::LinkToASocketOutside:
        outside.emplace(quintptr(window) - 1);
        ASSERT_TRUE(QFile::rename(windowPath(quintptr(window) - 1).sun_path, homePath("outside")));
        ASSERT_TRUE(QFile::link(homePath("outside"), path));
        break;
    case Entry::SocketOfAnotherUser:
        SKIP_WITHOUT_ANOTHER_USER();
        outside.emplace(quintptr(window) | 0xffffffff);
        ASSERT_EQ(::chown(QFile::encodeName(path), kNobody, kNobody), 0);
        break;
    }

    EXPECT_THAT(windowsFound(), ElementsAre(window));
    const HWND stray = reinterpret_cast<HWND>(quintptr(window) | 0xffffffff);
    EXPECT_EQ(sendTo(stray, "hello", 100), FALSE);
    EXPECT_THAT(received, ElementsAre());
    EXPECT_FALSE(outside && outside->wasConnectedTo());
}

INSTANTIATE_TEST_SUITE_P(, StrayEntries, testing::ValuesIn(kStrays), RowName());

int openDescriptors()
{
    return int(QDir("/proc/self/fd")
                   .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)
                   .size());
}

// As when memory is short for the listing of the folder.
TEST_F(HostilePeers, AreNotFoundAndKeepNoDescriptorWhenTheirFolderCannotBeListed)
{
    const int before = openDescriptors();
    fsfaults::set("VANTIL_FSFAULTS_NOLISTING", "/windows");
    for (int turn = 0; turn < 3; ++turn)
        EXPECT_THAT(windowsFound(), ElementsAre());
    fsfaults::reset();

    EXPECT_EQ(openDescriptors(), before);
    EXPECT_THAT(windowsFound(), ElementsAre(window));
}

// Anyone who can write to the folder could put a socket of their own there under a window's name.
// The window made it private, and something has changed its mode since.
TEST_F(HostilePeers, AreNeitherFoundNorSentToInAFolderThatOthersCanWrite)
{
    const QByteArray folder = QFile::encodeName(homePath("windows"));
    for (const mode_t mode : {0770, 0707, 01777}) {
        ASSERT_EQ(::chmod(folder, mode), 0);
        EXPECT_THAT(windowsFound(), ElementsAre()) << std::oct << mode;
        EXPECT_EQ(sendTo(window, "hello", 100), FALSE) << std::oct << mode;
    }

    // One that others can only read is used.
    ASSERT_EQ(::chmod(folder, 0755), 0);
    EXPECT_THAT(windowsFound(), ElementsAre(window));
    EXPECT_EQ(sendTo(window, "hello", kWaitTimeoutMs), TRUE);
    EXPECT_THAT(received, ElementsAre("hello"));
}

// Leaves what the process makes open to all, as a umask of 000 does.
class OpenUmask
{
protected:
    OpenUmask()
        : m_umask(::umask(0))
    {
    }
    ~OpenUmask() { ::umask(m_umask); }

private:
    const mode_t m_umask;
};

// A window made under that umask, in a folder that its owner has opened to others since, with the
// way to it.
class OpenWindowsFolder : private OpenUmask, public HostilePeers
{
protected:
    OpenWindowsFolder()
    {
        for (const QString &folder : {homePath(".."), homePath(""), homePath("windows")})
            EXPECT_EQ(::chmod(QFile::encodeName(folder), 0755), 0);
    }
};

TEST_F(OpenWindowsFolder, LetsNoOtherUserConnectAndTakesNothingFromOneWhoDoes)
{
    SKIP_WITHOUT_ANOTHER_USER();
    const sockaddr_un path = windowPath(quintptr(window));
    const int refused = asUser(kNobody, [&] {
        const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const int connected =
            ::connect(socket, reinterpret_cast<const sockaddr *>(&path), sizeof path);
        const int error = errno;
        ::close(socket);
        return connected == 0 ? 0 : error;
    });
    EXPECT_EQ(refused, EACCES);

    // Once its owner has opened the socket too, another user connects, and the window reads none
    // of it.
    ASSERT_EQ(::chmod(path.sun_path, 0777), 0);
    const auto foreign = asUser(kNobody, [this] { return peer(message(5, "other")); });
    const auto own = peer(message(3, "own"));
    ASSERT_TRUE(waitUntil([&] {
        foreign->flush();
        own->flush();
        return foreign->isClosed() && own->isClosed();
    }));
    EXPECT_NE(foreign->answer(), 1);
    EXPECT_EQ(own->answer(), 1);
    EXPECT_THAT(received, ElementsAre("own"));
}

// A thread would serve only one of its windows while it sends.
TEST_F(HostilePeers, LeaveTheirThreadNoSecondWindowUntilTheirsIsDestroyed)
{
    const auto second = [] {
        return CreateWindowExW(0, kClassName, L"second", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                               nullptr, nullptr);
    };
    EXPECT_FALSE(second());
    EXPECT_EQ(GetLastError(), DWORD(EBUSY));
    EXPECT_EQ(sendTo(window, "hello", kWaitTimeoutMs), TRUE);
    EXPECT_THAT(received, ElementsAre("hello"));

    ASSERT_EQ(DestroyWindow(window), TRUE);
    window = second();
    EXPECT_TRUE(IsWindow(window));
}

// What a hostile or broken process that stands where a window would does with a message sent to it.
enum class Receiver { ClosesUnread, ReadsWithoutAnswer, Answers };

struct Ending
{
    const char *name;
    Receiver receiver;
    LRESULT sent;
};

constexpr Ending kEndings[] = {
    {"closed unread", Receiver::ClosesUnread, FALSE},
    {"read and closed without an answer", Receiver::ReadsWithoutAnswer, FALSE},
    {"answered as a window answers", Receiver::Answers, TRUE},
};

// A window written by hand, which a message is sent to from a thread of its own as the case begins.
class HandWrittenWindow : public PlainApplicationTest
{
protected:
    static constexpr quint64 kAddress = 0x1234567800000001;

    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(homePath("windows")));
        const sockaddr_un path = windowPath(kAddress);
        ASSERT_EQ(::bind(m_listener, reinterpret_cast<const sockaddr *>(&path), sizeof path), 0);
        ASSERT_EQ(listenAs(listeningUser), 0);
        sent = std::async(std::launch::async, [this] {
            COPYDATASTRUCT data{0, DWORD(content.size()), content.data()};
            return SendMessageTimeoutW(reinterpret_cast<HWND>(kAddress), WM_COPYDATA, 0,
                                       reinterpret_cast<LPARAM>(&data), SMTO_NORMAL, timeoutMs,
                                       nullptr);
        });
    }
    void TearDown() override { stopListening(); }

    // The next connection, -1 when none comes.
    int accepted() const
    {
        int connection = -1;
        return waitUntil([&] { return (connection = waiting()) >= 0; }) ? connection : -1;
    }
    // The connection that waits to be accepted, -1 when none does.
    int waiting() const { return ::accept(m_listener, nullptr, nullptr); }
    // A sender sees the user that the process was when it began to listen.
    int listenAs(uid_t user) const
    {
        return asUser(user, [this] { return ::listen(m_listener, 1); });
    }
    // After which nobody can connect.
    void stopListening()
    {
        if (m_listener >= 0)
            ::close(std::exchange(m_listener, -1));
    }

    uid_t listeningUser = ::geteuid();
    UINT timeoutMs = kWaitTimeoutMs;
    QByteArray content = "hello";
    const QByteArray whole = message(quint64(content.size()), content);
    std::future<LRESULT> sent;

private:
    int m_listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
};

class SentMessages : public HandWrittenWindow, public testing::WithParamInterface<Ending>
{
};

TEST_P(SentMessages, CountAsHandledOnlyOnceTheWindowAnswers)
{
    const int connection = accepted();
    ASSERT_GE(connection, 0);
    ASSERT_TRUE(waitUntil([&] {
        int waiting = 0;
        return ::ioctl(connection, FIONREAD, &waiting) == 0 && waiting == whole.size();
    }));

    const Receiver receiver = GetParam().receiver;
    QByteArray bytes(whole.size(), '\0');
    if (receiver != Receiver::ClosesUnread) {
        EXPECT_EQ(::recv(connection, bytes.data(), size_t(bytes.size()), 0), whole.size());
    }
    if (receiver == Receiver::Answers) {
        EXPECT_EQ(::send(connection, "\1", 1, MSG_NOSIGNAL), 1);
    }
    ::close(connection);
    stopListening();

    EXPECT_EQ(sent.get(), GetParam().sent);
}

INSTANTIATE_TEST_SUITE_P(, SentMessages, testing::ValuesIn(kEndings), RowName());

// A window gives a message up before it handles it, so there is time to send it again.
TEST_F(HandWrittenWindow, IsSentAgainWhatItGaveUp)
{
    for (const bool answers : {false, true}) {
        const int connection = accepted();
        ASSERT_GE(connection, 0);
        QByteArray bytes(whole.size(), '\0');
        EXPECT_EQ(::recv(connection, bytes.data(), size_t(bytes.size()), MSG_WAITALL),
                  whole.size());
        EXPECT_EQ(bytes, whole);
        if (answers) {
            EXPECT_EQ(::send(connection, "\1", 1, MSG_NOSIGNAL), 1);
        }
        ::close(connection);
    }

    EXPECT_EQ(sent.get(), TRUE);
}

// A window that reads each message and closes without an answer, as one gives up a message under a
// crowd.
class GivingUpWindow : public HandWrittenWindow
{
protected:
    GivingUpWindow() { timeoutMs = 1000; }
};

TEST_F(GivingUpWindow, IsSentTheMessageAgainOnlyAfterAPauseThatGrows)
{
    int connections = 0;
    QElapsedTimer clock;
    clock.start();
    std::vector<qint64> connectedMs;
    ASSERT_TRUE(waitUntil([&] {
        for (int connection = -1; (connection = waiting()) >= 0; ++connections) {
            connectedMs.push_back(clock.elapsed());
            QByteArray bytes(whole.size(), '\0');
            EXPECT_EQ(::recv(connection, bytes.data(), size_t(bytes.size()), MSG_WAITALL),
                      whole.size());
            ::close(connection);
        }
        return sent.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }));

    EXPECT_EQ(sent.get(), FALSE);
    EXPECT_GT(connections, 1);
    // Without a pause, the send took one every few dozen microseconds.
    EXPECT_LE(connections, 20);
    // The pauses grow: a later one outlasts the first three together, which pauses of one length
    // never do. The first entry is when the first connection came, and the last pause may be cut
    // short by the send's end.
    std::vector<qint64> pauses;
    std::adjacent_difference(connectedMs.begin(), connectedMs.end(), std::back_inserter(pauses));
    ASSERT_GE(pauses.size(), 6u);
    EXPECT_GT(*std::max_element(pauses.begin() + 4, pauses.end()),
              pauses[1] + pauses[2] + pauses[3])
        << testing::PrintToString(pauses);
}

// As after another user has swapped the window's name for a link to a socket of its own, once the
// sender has looked at it: the name is this user's, the process that listens there is not.
class AnotherUsersWindow : public HandWrittenWindow
{
protected:
    AnotherUsersWindow() { listeningUser = kNobody; }

    void SetUp() override
    {
        SKIP_WITHOUT_ANOTHER_USER();
        HandWrittenWindow::SetUp();
    }
};

TEST_F(AnotherUsersWindow, IsWrittenNothingAndCannotSayThatItHandledTheMessage)
{
    const int connection = accepted();
    ASSERT_GE(connection, 0);
    const timeval wait{kWaitTimeoutMs / 1000, 0};
    ::setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    char first = 0;
    EXPECT_EQ(::recv(connection, &first, sizeof first, 0), 0);
    ::send(connection, "\1", 1, MSG_NOSIGNAL);
    ::close(connection);

    EXPECT_EQ(sent.get(), FALSE);
}

} // namespace
