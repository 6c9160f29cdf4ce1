#pragma once

#include <tlxlite/global.h>

#include <QObject>

struct KUserInfo
{
    QString userId;
    QString nickName;
    QString avatarUrl;
    QString email;
    QString phone;
    QString companyId;
    bool isMember = false;
};

// The suite's one user, who needs no password. The account SDK and the cloud-service proxy are two
// views of this object. Changes take effect, and are announced, on a later turn.
class TLXLITE_EXPORT KLocalAccount : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    bool isSignedIn() const { return m_state == State::SignedIn; }
    bool isSwitching() const { return m_state == State::Switching; }

    // Empty unless signed in.
    KUserInfo user() const { return isSignedIn() ? m_user : KUserInfo(); }

    // Who the next sign-in signs in.
    void setUser(const KUserInfo &user) { m_nextUser = user; }

    void signIn() { enter(State::SignedIn); }
    void signOut() { enter(State::SignedOut); }

    // Signs out as the first half of an account switch, which the next sign-in or sign-out ends.
    void beginSwitch() { enter(State::Switching); }

signals:
    void stateChanged();

private:
    enum class State { SignedOut, Switching, SignedIn };

    void enter(State state);

    State m_state = State::SignedOut;
    KUserInfo m_user;
    KUserInfo m_nextUser{"10001", "Local User", {}, "user@example.com", {}, {}};
};
