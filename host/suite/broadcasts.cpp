/*
 * Plays another module of the suite: it sends and receives broadcasts through the manager's
 * meta-object, sends messages to the module's window, and runs a second process to exchange
 * broadcasts with. A BroadcastHandler collects what it hears in one list, whatever the action, and
 * wait() runs the event loop until that list is long enough.
 */
#include "broadcasts.h"

#include "module.h"
#include "waiting.h"

#include <zorn/dirs.h>

#include <csignal>

#include <sys/wait.h>
#include <unistd.h>

// The method and its argument types are matched by name at run time, so a mismatch ends the
// process here. So does a call after the application has quit, when coreLite() is null.
static void callManager(const char *method, const QString &action, QGenericArgument argument)
{
    if (!QMetaObject::invokeMethod(dynamic_cast<QObject *>(coreLite()), method,
                                   Q_ARG(QString, action), argument)) {
        qFatal("cannot call %s", method);
    }
}

void broadcast(const QString &action, const QVariantMap &data)
{
    callManager("BroadcastMessage", action, Q_ARG(QVariantMap, data));
}

HWND moduleWindow()
{
    return FindWindowExW(HWND_MESSAGE, nullptr,
                         L"DCDF7F48-842B-461A-8728-48A398E28834_kvantilcorelite",
                         L"ThreadRunnerWindow_kvantilcorelite");
}

bool sendToModule(int type, QByteArray content)
{
    // The window is made on a worker.
    if (!waitUntilIdle())
        return false;

    HWND window = moduleWindow();
    COPYDATASTRUCT data{ULONG_PTR(type), DWORD(content.size()), content.data()};
    // The handler's own answer is not asked for; only a failed or timed-out delivery gives false.
    // The last wait lets work that the message started come to its end.
    return window
        && SendMessageTimeoutW(window, WM_COPYDATA, 0, LPARAM(&data), SMTO_NORMAL, kWaitTimeoutMs,
                               nullptr)
        && waitUntilIdle();
}

void BroadcastHandler::listenTo(const QString &action)
{
    callManager("RegisterBroadcastMessageHandler", action, Q_ARG(QObject *, this));
}

void BroadcastHandler::stopListeningTo(const QString &action)
{
    callManager("UnregisterBroadcastMessageHandler", action, Q_ARG(QObject *, this));
}

// Counts from the handler's first message: after two, wait(2) returns at once and a third needs
// wait(3).
bool BroadcastHandler::wait(int count) const
{
    return waitUntil([&] { return m_messages.size() >= count; });
}

void BroadcastHandler::onGlobalBroadcastMessage(const QVariantMap &data)
{
    m_messages.append(data);
    emit received(data);
}

PeerProcess::~PeerProcess()
{
    // A stopped peer would never read the end of its input.
    if (m_stopped)
        kill();
    else
        closeWriteChannel();
    waitForFinished(kWaitTimeoutMs);
}

bool PeerProcess::launch()
{
    setProcessChannelMode(ForwardedErrorChannel);
    start(zorn::dirs::frameworks("vantil-peer"), QStringList());
    return waitForReadyRead(kWaitTimeoutMs);
}

bool PeerProcess::stop()
{
    const auto process = pid_t(processId());
    // A process that is not running has the id 0, and kill() with 0 would signal this process's
    // own group.
    if (process <= 0 || ::kill(process, SIGSTOP) != 0)
        return false;
    // Set before the wait, so that the destructor kills the peer even when waitid() fails.
    m_stopped = true;
    // Reported once the last thread has stopped, or the process has ended. WNOWAIT leaves its end
    // to be collected by this object.
    siginfo_t state{};
    return ::waitid(P_PID, id_t(process), &state, WSTOPPED | WEXITED | WNOWAIT) == 0
        && state.si_code == CLD_STOPPED;
}

void PeerProcess::setupChildProcess()
{
    ::setpgid(0, 0);
}
