#include "kcloudfilesharelinkmgr.h"

#include "cloudfile/cloudmethods.h"
#include "cloudfile/nimbvalues.h"
#include "core/base/applicationowned.h"
#include "core/base/kcontextbinder.h"
#include "core/base/logging.h"

#include <QTimer>

namespace {

constexpr char kLogTag[] = "KCloudFileShareLinkMgr";

QVariantMap linkInfo(const KCloudFileShareLinkMgr::ShareState &state)
{
    QVariantMap info{
        {"link_url", state.linkUrl},
        {"status", state.status},
        {"permission", state.permission},
    };
    if (state.corpId.toULongLong() != 0 && !state.isSecure)
        info.insert("rangeId", state.rangeId);
    else
        info.insert("range", state.range);
    return info;
}

} // namespace

KCloudFileShareLinkMgr *KCloudFileShareLinkMgr::instance()
{
    return vantil::base::applicationOwned<KCloudFileShareLinkMgr>();
}

KCloudFileShareLinkMgr::KCloudFileShareLinkMgr(QObject *parent)
    : QObject(parent)
    , m_receiver(new KxNimbAsyncReceiverEx(this))
{
}

void KCloudFileShareLinkMgr::openShareLink(const QString &fileId, const QString &groupId,
                                           ShareLinkCallback callback)
{
    QList<ShareLinkCallback> &waiting = m_waitingCallbacks[fileId];
    waiting.append(callback);
    if (waiting.size() > 1)
        return;

    ShareState state;
    state.fileId = fileId;
    state.groupId = groupId;
    m_states.insert(fileId, state);
    stepVerifyInfo(fileId);
}

void KCloudFileShareLinkMgr::callbackAndClear(const QString &fileId, bool ok,
                                              const QString &errorText)
{
    writeLog("callbackAndClear", ok ? "isSuccess:true" : "isSuccess:false");

    // The file is forgotten first, so that a callback may ask for it again.
    const QList<ShareLinkCallback> callbacks = m_waitingCallbacks.take(fileId);
    const ShareState state = m_states.take(fileId);

    const QVariantMap info =
        ok ? QVariantMap{{"linkInfo", linkInfo(state)}} : QVariantMap{{"errorInfo", errorText}};
    for (const ShareLinkCallback &callback : callbacks) {
        if (callback)
            callback(ok, info);
    }
}

void KCloudFileShareLinkMgr::fail(const Step &step, const QString &errorText)
{
    step.logReply(errorText);
    callbackAndClear(step.fileId, false, errorText);
}

bool KCloudFileShareLinkMgr::beginStep(const Step &step, MissingReceiver missing)
{
    step.log("start");
    if (m_receiver)
        return true;

    const QString errorText = "KxNimbAsyncReceiverEx null";
    if (missing == MissingReceiver::Log)
        step.log(errorText);
    callbackAndClear(step.fileId, false, errorText);
    return false;
}

void KCloudFileShareLinkMgr::asyncCall(const QString &method, const Arguments &arguments,
                                       ReplyHandler handler)
{
    const KContextBinder onReply(this, [method, handler](bool ok, const NimbIpcResult &result) {
        handler({method, ok, result});
    });
    if (!m_receiver || !kNimbIpcCall.send(*m_receiver, makeIpcArg(method, arguments), onReply))
        QTimer::singleShot(0, this, [onReply] { onReply(false, NimbIpcResult()); });
}

void KCloudFileShareLinkMgr::request(const Step &step, const QString &method,
                                     const Arguments &arguments, ReplyHandler handler)
{
    asyncCall(method, arguments, [this, step, handler](const ShareLinkReply &reply) {
        if (reply.arrived)
            handler(reply);
        else
            fail(step, reply.ipcFailure());
    });
}

void KCloudFileShareLinkMgr::writeLog(const QString &function, const QString &text)
{
    logInfo(kLogTag, QStringLiteral("[KCloudFileShareLinkMgr::%1] %2").arg(function, text));
}

void KCloudFileShareLinkMgr::Step::log(const QString &text) const
{
    writeLog(name, text + ", fileId:" + fileId);
}

void KCloudFileShareLinkMgr::Step::logReply(const QString &text) const
{
    writeLog(name + "::onReply", text);
}
