#pragma once

#include <QProcess>
#include <QVariant>

#include <windows.h>

// Broadcasts as another module of the suite uses them: by name, through the manager's meta-object.

void broadcast(const QString &action, const QVariantMap &data = {});

// The message type with which the marketplace's core library announces that it has loaded.
constexpr int kCoreLoadedMessage = 101;

// The module's window, null while it has none. The module makes it on a worker: wait until idle
// first.
HWND moduleWindow();

// Sends a message of any type straight to the module's window, as other modules do. Returns once it
// has been handled; false when the module has no window.
[[nodiscard]] bool sendToModule(int type, QByteArray content = {});

class BroadcastHandler : public QObject
{
    Q_OBJECT

public:
    BroadcastHandler() = default;
    explicit BroadcastHandler(const QString &action) { listenTo(action); }

    void listenTo(const QString &action);
    void stopListeningTo(const QString &action);

    // Oldest first.
    const QList<QVariantMap> &messages() const { return m_messages; }
    [[nodiscard]] bool wait(int count = 1) const;

    Q_INVOKABLE void onGlobalBroadcastMessage(const QVariantMap &data);

signals:
    void received(const QVariantMap &data);

private:
    QList<QVariantMap> m_messages;
};

// A second process with the module loaded, in the same home. It answers each broadcast "ping" with
// a broadcast "pong" of the same data, and quits when this object is destroyed.
class PeerProcess : public QProcess
{
public:
    ~PeerProcess() override;

    // Returns once the peer receives broadcasts.
    [[nodiscard]] bool launch();
    // Stops the peer as a hung process stands, and returns once none of its threads runs: a
    // signal stops them one after another, and until the last has stopped its window may still
    // take a message. A stopped peer is killed when this object is destroyed.
    [[nodiscard]] bool stop();

protected:
    // In a process group of its own, so that what is sent to this one's group, as a shell does when
    // it leaves stopped jobs behind, reaches it only through this object.
    void setupChildProcess() override;

private:
    bool m_stopped = false;
};
