#include "kcloudsvrproxy.h"

#include "cloudcodec.h"

#include <tlxlite/core/kxloggerlite.h>

#include <QHash>
#include <QPointer>
#include <QTimer>

namespace {

using namespace orvo::nimb;

template<typename Argument>
QByteArray encodeAs(const void *argument)
{
    return CloudCodec::encode(*static_cast<const Argument *>(argument));
}

auto encoderOf(const QByteArray &argumentType)
{
    static const QHash<QByteArray, QByteArray (*)(const void *)> encoders{
        {"DownloadCloudFilesExArg", encodeAs<DownloadCloudFilesExArg>},
        {"GetCorpSpecialArg", encodeAs<GetCorpSpecialArg>},
        {"GetInfoListArg", encodeAs<GetInfoListArg>},
        {"GetStorageInfoArg", encodeAs<GetStorageInfoArg>},
        {"GetWorkspaceStatusArg", encodeAs<GetWorkspaceStatusArg>},
        {"NimbIpcArg", encodeAs<NimbIpcArg>},
        {"QStringList", encodeAs<QStringList>},
        {"RemoveArg", encodeAs<RemoveArg>},
        {"std::string", encodeAs<std::string>},
    };
    return encoders.value(argumentType);
}

struct ReplyAddress
{
    QPointer<QObject> receiver;
    QByteArray replyType;
    QString callId;
};

// A reply that cannot be read arrives as a failed call with an empty value.
template<typename Reply>
void deliverAs(const ReplyAddress &to, bool ok, const QByteArray &bytes)
{
    Reply reply;
    if (!CloudCodec::decode(bytes, reply)) {
        ok = false;
        reply = {};
    }
    const QByteArray slot = "on" + to.replyType;
    QMetaObject::invokeMethod(to.receiver, slot, Qt::DirectConnection, Q_ARG(bool, ok),
                              Q_ARG(QString, to.callId), QGenericArgument(to.replyType, &reply));
}

auto delivererOf(const QByteArray &replyType)
{
    static const QHash<QByteArray, decltype(&deliverAs<KRpcResponse>)> deliverers{
        {"DownloadCloudFilesExResult", deliverAs<DownloadCloudFilesExResult>},
        {"GetCorpSpecialResult", deliverAs<GetCorpSpecialResult>},
        {"GetGroupInfoListResult", deliverAs<GetGroupInfoListResult>},
        {"GetInfoListResult", deliverAs<GetInfoListResult>},
        {"GetStorageInfoResult", deliverAs<GetStorageInfoResult>},
        {"GetWorkspaceStatusResult", deliverAs<GetWorkspaceStatusResult>},
        {"KRpcResponse", deliverAs<KRpcResponse>},
        {"NimbIpcResult", deliverAs<NimbIpcResult>},
        {"RemoveResult", deliverAs<RemoveResult>},
    };
    return deliverers.value(replyType);
}

} // namespace

KCloudSvrProxy::KCloudSvrProxy(KLocalAccount *account, QObject *parent)
    : QObject(parent)
    , m_account(account)
{
    connect(account, &KLocalAccount::stateChanged, this, &KCloudSvrProxy::loginStatusChanged);
    connect(account, &KLocalAccount::stateChanged, this, &KCloudSvrProxy::userInfoChanged);
}

bool KCloudSvrProxy::isLoggedIn() const
{
    return m_account->isSignedIn();
}

void KCloudSvrProxy::getUserInfo(KUserInfo &user) const
{
    user = m_account->user();
}

void KCloudSvrProxy::login(QWidget *, const QString &extra, const QString &loginSrc)
{
    const QString line = QStringLiteral("login from %1: %2").arg(loginSrc, extra);
    KxLoggerLite::writeInfo(L"KCloudSvrProxy", line.toStdWString());
    m_account->signIn();
}

void KCloudSvrProxy::logout(const QString &)
{
    m_account->signOut();
}

QString KCloudSvrProxy::invokeAsync(const QString &method, QGenericArgument argument,
                                    QObject *receiver, const QString &replySlot)
{
    const ReplyAddress to{receiver, replySlot.section("on", 1).toLatin1(),
                          QString::number(++m_callCount)};
    const auto encode = encoderOf(argument.name());
    const auto deliver = delivererOf(to.replyType);
    if (!m_service || !encode || !deliver)
        return {};

    const auto answer = [to, deliver](bool ok, const QByteArray &reply) {
        if (to.receiver)
            QTimer::singleShot(0, to.receiver, [=] { deliver(to, ok, reply); });
    };
    return m_service({method, encode(argument.data()), answer}) ? to.callId : QString();
}
