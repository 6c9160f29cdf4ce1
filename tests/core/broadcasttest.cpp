#include "suite/broadcasts.h"
#include "support/suitetest.h"

#include <QFileInfo>

#include <atomic>
#include <thread>

#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using testing::ElementsAre;

namespace {

using Broadcast = PlainApplicationTest;

// Returns once this process's handlers have had the message.
void deliver(const QString &action)
{
    broadcast(action);
    ASSERT_TRUE(waitUntilIdle());
}

int windowCount()
{
    return filesUnder(homePath("windows")).size();
}

// How many of the windows have a message waiting that their process has not taken yet. Each window
// listens on a socket that bears its name, and so does each connection to it until it is accepted.
int windowsWithWaitingMessages(const QStringList &windows)
{
    QFile sockets("/proc/net/unix");
    if (!sockets.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray table = sockets.readAll();
    return int(std::count_if(windows.begin(), windows.end(), [&](const QString &window) {
        return table.count(window.toUtf8() + '\n') > 1;
    }));
}

TEST_F(Broadcast, CrossesProcessesPastADeadPeerUnderALongHome)
{
    qputenv("VANTIL_HOME", homePath(QString(200, 'h')).toUtf8());
    PeerProcess dead;
    PeerProcess alive;
    ASSERT_TRUE(dead.launch() && alive.launch());
    dead.kill();
    ASSERT_TRUE(dead.waitForFinished());

    const BroadcastHandler pings("ping");
    const BroadcastHandler pongs("pong");
    const QVariantMap data{{"模板", "稻穗 🌾"}, {"list", QVariantList{1, true}}, {"id", 1LL << 60}};
    broadcast("ping", data);

    ASSERT_TRUE(pongs.wait() && waitUntilIdle());
    EXPECT_THAT(pings.messages(), ElementsAre(data));
    EXPECT_THAT(pongs.messages(), ElementsAre(data));
    EXPECT_EQ(windowCount(), 2);
    EXPECT_FALSE(QFileInfo(homePath("windows")).permissions()
                 & (QFile::ExeGroup | QFile::ExeOther));

    quit();
    alive.closeWriteChannel();
    ASSERT_TRUE(alive.waitForFinished());
    EXPECT_EQ(alive.exitCode(), 0);
    EXPECT_EQ(windowCount(), 0);
}

// The answers set out while the questions are still being sent, and neither fits a socket's buffer.
TEST_F(Broadcast, LargeMessagesThatCrossArriveWholeAndInOrder)
{
    PeerProcess peer;
    ASSERT_TRUE(peer.launch());
    const BroadcastHandler pongs("pong");

    QList<QVariantMap> sent;
    for (int number = 0; number < 30; ++number) {
        sent.append({{"number", number}, {"text", QString(500000, 'x')}});
        broadcast("ping", sent.last());
    }

    ASSERT_TRUE(pongs.wait(sent.size()));
    EXPECT_TRUE(pongs.messages() == sent);
}

TEST_F(Broadcast, AHungPeerIsSkipped)
{
    PeerProcess hung;
    ASSERT_TRUE(hung.launch() && hung.stop());

    const BroadcastHandler handler("a");
    deliver("a");
    EXPECT_EQ(handler.messages().size(), 1);
}

TEST_F(Broadcast, AQuitWaitsForNoHungPeerAfterTheOneBeingSentTo)
{
    PeerProcess first;
    PeerProcess second;
    ASSERT_TRUE(first.launch() && second.launch());
    const QStringList peerWindows = filesUnder(homePath("windows"));
    ASSERT_EQ(peerWindows.size(), 2);
    ASSERT_TRUE(first.stop() && second.stop());

    broadcast("ping");
    ASSERT_TRUE(waitUntil([&] { return windowsWithWaitingMessages(peerWindows) > 0; }));
    quit();
    EXPECT_EQ(windowsWithWaitingMessages(peerWindows), 1);
}

// A window of another process that never reads: it is found, and takes connections into its
// queue. -1 on failure.
int listenAsWindow(quint64 address)
{
    sockaddr_un path{AF_UNIX, {}};
    const QByteArray name = QByteArray::number(address, 16).rightJustified(16, '0');
    qstrncpy(path.sun_path, QFile::encodeName(homePath("windows/" + name)), sizeof path.sun_path);
    const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (::bind(listener, reinterpret_cast<const sockaddr *>(&path), sizeof path) != 0
        || ::listen(listener, 1) != 0) {
        ::close(listener);
        return -1;
    }
    return listener;
}

// A quit waits for the broadcast that is being sent, here to a window that never reads, and all the
// while the process's own window tells those who send to it nothing that its listeners will not
// take.
TEST_F(Broadcast, AQuittingWindowSaysNoMessageWasHandled)
{
    const BroadcastHandler handler("a");
    ASSERT_TRUE(waitUntilIdle());
    HWND window = moduleWindow();
    ASSERT_TRUE(window);
    const int hung = listenAsWindow(quintptr(window) | 0xffffffff);
    ASSERT_GE(hung, 0);
    broadcast("a");
    pollfd connected{hung, POLLIN, 0};
    ASSERT_EQ(::poll(&connected, 1, kWaitTimeoutMs), 1);

    std::atomic<bool> quitting = false;
    int handledDuringTheQuit = 0;
    std::thread sender([&] {
        QByteArray content = R"({"action":"a","data":{}})";
        COPYDATASTRUCT data{0, DWORD(content.size()), content.data()};
        while (IsWindow(window)) {
            const bool wasQuitting = quitting;
            if (SendMessageTimeoutW(window, WM_COPYDATA, 0, LPARAM(&data), SMTO_NORMAL, 200,
                                    nullptr)
                && wasQuitting) {
                ++handledDuringTheQuit;
            }
        }
    });
    ASSERT_TRUE(waitUntil([&] { return handler.messages().size() > 1; }));
    quitting = true;
    static std::atomic<int> warnings = 0;
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &) {
            warnings += type == QtWarningMsg;
        });
    quit();
    sender.join();
    qInstallMessageHandler(previous);
    ::close(hung);

    // One may have been handled as the quit began.
    EXPECT_LE(handledDuringTheQuit, 1);
    // The window goes after its thread, with nothing of it left running there.
    EXPECT_EQ(warnings, 0);
}

// However fast a peer sends, the process holds a bounded amount of its messages: once its listeners
// have that much still to take, a send is answered only as they take it.
TEST_F(Broadcast, AWindowAnswersNoFasterThanItsListenersTakeWhatItHandsThem)
{
    const BroadcastHandler handler("a");
    ASSERT_TRUE(waitUntilIdle());
    HWND window = moduleWindow();
    ASSERT_TRUE(window);

    QByteArray content = R"({"action":"a","data":{"text":")" + QByteArray(4 << 20, 'x') + R"("}})";
    constexpr size_t kMostSends = 20;
    // Long enough for a window to take a message that it does not hold up.
    constexpr int kSendTimeoutMs = 1000;
    std::vector<LRESULT> answers;
    // From a thread of its own, while this one, where the listeners are, takes no events.
    std::thread([&] {
        COPYDATASTRUCT data{0, DWORD(content.size()), content.data()};
        do {
            answers.push_back(SendMessageTimeoutW(window, WM_COPYDATA, 0, LPARAM(&data),
                                                  SMTO_NORMAL, kSendTimeoutMs, nullptr));
        } while (answers.back() && answers.size() < kMostSends);
    }).join();

    EXPECT_GT(answers.size(), 1u);
    EXPECT_EQ(answers.back(), 0);

    // Meanwhile the window's own broadcast goes out: first to a window that sorts before it.
    const int listener = listenAsWindow(quintptr(window) >> 32 << 32);
    ASSERT_GE(listener, 0);
    broadcast("b");
    pollfd connected{listener, POLLIN, 0};
    EXPECT_EQ(::poll(&connected, 1, kWaitTimeoutMs), 1);
    ::close(listener);
    // The one that was not answered in time is handled once the listeners have caught up.
    ASSERT_TRUE(handler.wait(int(answers.size())) && waitUntilIdle());
    EXPECT_EQ(handler.messages().size(), int(answers.size()));
}

// Connections that send nothing, held open as a hostile process would.
class IdleConnections
{
    Q_DISABLE_COPY_MOVE(IdleConnections)

public:
    IdleConnections(const QString &window, int count)
    {
        sockaddr_un path{AF_UNIX, {}};
        qstrncpy(path.sun_path, QFile::encodeName(window), sizeof path.sun_path);
        for (int made = 0; made < count; ++made) {
            m_sockets.push_back(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
            EXPECT_EQ(
                ::connect(m_sockets.back(), reinterpret_cast<const sockaddr *>(&path), sizeof path),
                0);
        }
    }
    ~IdleConnections()
    {
        for (const int socket : m_sockets)
            ::close(socket);
    }

private:
    std::vector<int> m_sockets;
};

TEST_F(Broadcast, APeerWithFewDescriptorsAndACrowdAtItsWindowStillAnswers)
{
    PeerProcess peer;
    ASSERT_TRUE(peer.launch());
    const QStringList peerWindows = filesUnder(homePath("windows"));
    ASSERT_EQ(peerWindows.size(), 1);
    rlimit limit{};
    ASSERT_EQ(::prlimit(pid_t(peer.processId()), RLIMIT_NOFILE, nullptr, &limit), 0);
    limit.rlim_cur = 40;
    ASSERT_EQ(::prlimit(pid_t(peer.processId()), RLIMIT_NOFILE, &limit, nullptr), 0);
    // More than the peer may open, ahead of the broadcast.
    const IdleConnections crowd(homePath("windows/" + peerWindows.first()), 64);

    const BroadcastHandler pongs("pong");
    broadcast("ping");
    EXPECT_TRUE(pongs.wait());
}

TEST_F(Broadcast, EachRegistrationCountsUntilItsHandlerLeaves)
{
    BroadcastHandler twice("a");
    twice.listenTo("a");
    const BroadcastHandler other("b");
    std::make_unique<BroadcastHandler>("a").reset();
    QCoreApplication::setApplicationName("second");
    const BroadcastHandler ofSecondApplication("a");
    QCoreApplication::setApplicationName({});

    deliver("a");
    twice.stopListeningTo("a");
    deliver("a");

    EXPECT_EQ(twice.messages().size(), 2);
    EXPECT_EQ(other.messages().size(), 0);
    EXPECT_EQ(ofSecondApplication.messages().size(), 0);
}

TEST_F(Broadcast, WhatAHandlerChangesDuringADeliveryLasts)
{
    BroadcastHandler leaving("a");
    BroadcastHandler joining;
    auto destroyed = std::make_unique<BroadcastHandler>("a");
    QObject::connect(&leaving, &BroadcastHandler::received, [&] {
        leaving.stopListeningTo("a");
        joining.listenTo("a");
        destroyed.reset();
    });

    deliver("a");
    deliver("a");

    EXPECT_EQ(leaving.messages().size(), 1);
    EXPECT_EQ(joining.messages().size(), 1);
}

TEST_F(Broadcast, OtherModulesReachTheWindowWithAnyTypeButOnlyJsonCounts)
{
    BroadcastHandler handler("a");
    handler.listenTo("");
    for (const char *content : {"", "loaded", "[1]", R"({"action":"a","data":{"k":"v"}})"})
        EXPECT_TRUE(sendToModule(kCoreLoadedMessage, content));

    EXPECT_THAT(handler.messages(), ElementsAre(QVariantMap{{"k", "v"}}));
}

TEST_F(Broadcast, AWindowThatCannotBeMadeIsLogged)
{
    ASSERT_TRUE(writeFile(homePath("windows"), "in the way"));
    const BroadcastHandler handler("a");
    deliver("a");

    const QString prefix = "[kvantilcorelite] KThreadRunnerForMessage::createMessageWindow ";
    EXPECT_EQ(logLines(),
              QStringList({prefix
                               + " hwnd: 0 classname DCDF7F48-842B-461A-8728-48A398E28834_"
                                 "kvantilcorelite windowName ThreadRunnerWindow_kvantilcorelite",
                           prefix + "error " + QString::number(ENOTDIR)}));
    EXPECT_EQ(handler.messages().size(), 0);
}

} // namespace
