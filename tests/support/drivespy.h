#pragma once

#include "drive/localdrive.h"

// Sits on the local drive's override: notes every call, and lets a test answer some of them itself.
// A call is picked by its method, which for "nimbIpcCall" is the inner one.
class DriveSpy
{
    Q_DISABLE_COPY_MOVE(DriveSpy)

public:
    explicit DriveSpy(LocalDrive &drive);
    ~DriveSpy();

    // Each rule replaces the method's earlier one.
    template<typename Reply>
    void answer(const QString &method, const Reply &reply, bool ok = true)
    {
        answerBytes(method, CloudCodec::encode(reply), ok);
    }
    void answerBytes(const QString &method, const QByteArray &reply, bool ok = true);
    // The call is not accepted.
    void refuse(const QString &method);
    // The call is accepted and left for the test to answer.
    void hold(const QString &method);
    // Back to the usual answers.
    void forgetRules() { m_rules.clear(); }

    // Those that have arrived, oldest first.
    QStringList methods() const;
    QList<KCloudCall> calls(const QString &method) const;
    // Waits for the method's call of this index. Throws when it does not come.
    KCloudCall call(const QString &method, int index = 0) const;

    template<typename Argument>
    Argument argument(const QString &method, int index = 0) const
    {
        Argument value;
        CloudCodec::decode(call(method, index).argument, value);
        return value;
    }
    LocalDrive::Values ipcArguments(const QString &method, int index = 0) const;

private:
    LocalDrive &m_drive;
    QHash<QString, KCloudService> m_rules;
    QList<KCloudCall> m_calls;
};
