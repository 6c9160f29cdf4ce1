#include "kxcloudfileproxyex.h"

#include "account/kvantilaccount.h"
#include "cloudfile/cloudlog.h"
#include "cloudfile/cloudsettings.h"
#include "cloudfile/nimbvalues.h"
#include "core/base/applicationowned.h"
#include "core/base/kcontextbinder.h"
#include "core/base/suiteservices.h"
#include "legacy/thread/timers.h"

#include <tlxlite/cloud/kcloudsvrproxy.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

namespace {

constexpr int kUploadPollMs = 500;
constexpr int kDownloadPollMs = 200;

constexpr char kNoGroupId[] = "0";
constexpr char kPersonalWorkspaceId[] = "0";

bool forbidsPersonalWorkspace(const GetWorkspaceStatusResult &reply)
{
    const auto *personal = findFirst(
        reply.workspaces, [](const auto &entry) { return entry.id == kPersonalWorkspaceId; });
    if (!personal)
        return false;

    const QByteArray viewStatus = textOf(personal->properties, "viewStatus").toUtf8();
    return QJsonDocument::fromJson(viewStatus).array().at(0)["status"] == "ip_forbidden";
}

qint64 storedSize(const QString &userId, const QString &key)
{
    return qint64(cloudUserSetting(userId, key).toULongLong());
}

template<typename Table>
void dropTask(Table &tasks, const QString &taskId)
{
    if (const auto task = tasks.take(taskId)) {
        task->silence();
        task->deleteLater();
    }
}

} // namespace

KxCloudFileProxyEx *KxCloudFileProxyEx::instance()
{
    return vantil::base::applicationOwned<KxCloudFileProxyEx>();
}

KxCloudFileProxyEx::KxCloudFileProxyEx(QObject *parent)
    : QObject(parent)
    , m_cachedCorpSpecialGroupId(kNoGroupId)
{
    init();
}

void KxCloudFileProxyEx::init()
{
    using vantil::base::makeThrottledCall;

    if (IKVantilAccount *account = KVantilAccount::instance())
        account->connectLoginInfoChanged(this, SLOT(onLoginStatusChanged()));
    if (KCloudSvrProxy *proxy = cloudSvrProxy())
        proxy->nimbEventObject();

    m_receiver = new KxNimbAsyncReceiverEx(this);
    onLoginStatusChanged();

    m_uploadPollTrigger =
        makeThrottledCall(KContextBinder(this, [this] { pollUploadStates(); }), kUploadPollMs);
    m_downloadPollTrigger =
        makeThrottledCall(KContextBinder(this, [this] { pollDownloadStates(); }), kDownloadPollMs);
}

QString KxCloudFileProxyEx::newId()
{
    return QUuid::createUuid().toString();
}

void KxCloudFileProxyEx::onLoginStatusChanged()
{
    getWorkspaceStatus([this](bool forbidden) { m_personalWorkspaceForbidden = forbidden; });
}

void KxCloudFileProxyEx::getWorkspaceStatus(WorkspaceForbidCallback callback)
{
    if (!isUserLoggedIn())
        return;

    orvo::nimb::GetWorkspaceStatusArg argument;
    argument.statusList = {"active"};
    argument.fields = "name,role_id";
    argument.extraParam = {{"withPrivate", "true"}};
    m_cachedCorpSpecialGroupId = kNoGroupId;

    const auto onReply = [this, callback](bool ok, const GetWorkspaceStatusResult &reply) {
        const bool succeeded = ok && reply.state == 0;
        if (succeeded)
            getCorpSpecialGroupId(QString::fromStdString(reply.companyId), {});
        else
            logCloudFailure(kGetWorkspaceStatus.name, {"\n"});

        if (callback)
            callback(succeeded && forbidsPersonalWorkspace(reply));
    };
    logCloudRequest(kGetWorkspaceStatus.name);
    asyncCall(kGetWorkspaceStatus, argument, onReply);
}

void KxCloudFileProxyEx::getCorpSpecialGroupId(const QString &companyId, CorpGroupCallback callback)
{
    m_cachedCorpSpecialGroupId = kNoGroupId;
    if (!isUserLoggedIn())
        return;

    orvo::nimb::GetCorpSpecialArg argument;
    argument.companyId = companyId.toStdString();

    const auto onReply = [this, callback](bool ok, const GetCorpSpecialResult &reply) {
        const auto *group =
            findFirst(reply.groups, [](const auto &entry) { return entry.type == "corpspecial"; });
        if (ok && reply.state == 0 && group && !group->id.empty())
            m_cachedCorpSpecialGroupId = QString::fromStdString(group->id);

        if (callback)
            callback(corpSpecialGroupId());
    };
    asyncCall(kGetCorpSpecial, argument, onReply);
}

QString KxCloudFileProxyEx::getCloudStorageInfo(CloudStorageCallback callback)
{
    const QString requestId = newId();
    const QString userId = currentUserId();

    orvo::nimb::GetStorageInfoArg argument;
    argument.userId = userId.toStdString();

    const auto onReply = [callback, requestId, userId](bool ok, const GetStorageInfoResult &reply) {
        if (!callback)
            return;
        if (ok && reply.state == 0)
            callback(requestId, reply.usedSpace, reply.totalSpace);
        else
            callback(requestId, storedSize(userId, "usedsize"), storedSize(userId, "totalsize"));
    };
    logCloudRequest(kGetStorageInfo.name);
    asyncCall(kGetStorageInfo, argument, onReply);
    return requestId;
}

void KxCloudFileProxyEx::cancelTask(const QString &taskId)
{
    dropTask(m_uploadTasks, taskId);
    dropTask(m_downloadTasks, taskId);
}
