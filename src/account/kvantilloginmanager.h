#pragma once

#include <QHash>
#include <QObject>
#include <QVariant>

#include <functional>

// Keeps what each pending sign-in needs, under its confirm id, until the account reports a change.
// That change completes the sign-in that it names and drops all the others.
class KVantilLoginManager : public QObject
{
    Q_OBJECT

public:
    static KVantilLoginManager &instance();

    // Marks a sign-in that the module started itself, and so has to confirm to the SDK.
    void addPendingId(const QString &confirmId);
    void addPendingCallback(const QString &confirmId, std::function<void()> callback);
    void addLoginParams(const QString &confirmId, const QVariantMap &params);

private slots:
    void onLoginInfoChanged();

private:
    struct PendingLogin
    {
        bool needsConfirmation = false;
        QVariantMap params;
        std::function<void()> callback;
    };

    KVantilLoginManager();

    QHash<QString, PendingLogin> m_pending;
};

// The data report of a "login", a "logout" or a completed sign-in, "logined".
void reportLoginEvent(const QString &action, const QVariantMap &params);
