#include "kvantilugcresourcehandlerimpl.h"

#include "cloudfile/kxcloudfileproxyexlib.h"
#include "core/base/kcontextbinder.h"
#include "ugcreplies.h"
#include "ugcservice/kugcservicetask.h"
#include "ugcservice/kvantilresourceugcservice.h"

#include <tlxlite/core/jsonhelper.h>

KVantilUgcResourceHandlerImpl::KVantilUgcResourceHandlerImpl(QObject *page, QObject *parent)
    : QObject(parent)
    , m_page(page)
    , m_pageLease(nullptr, KContextBinder(this, [this](void *) { deleteLater(); }))
    , m_lease(m_pageLease)
{
    if (page)
        connect(page, &QObject::destroyed, this, [this] { m_pageLease.reset(); });
}

void KVantilUgcResourceHandlerImpl::deleteUgcResource(KxWebViewJSContext &context)
{
    const ParsedResInfo parsed = parseStoredResInfo(context);
    if (!parsed.ok)
        return;

    KUgcServiceTask *task = parsed.service->createDeleteTask(parsed.info);
    stayAliveFor(task);

    const auto answerWith = [this, task, callback = contextCallback(context)](auto makeReply) {
        return KContextBinder(this, [=](const KUgcResourceInfo &info) {
            publish(callback, makeReply({{"data", resourceInfoToVariantMap(info)}}));
            task->deleteLater();
        });
    };
    task->onSuccess = answerWith(ugcSuccessReply);
    task->onFailed = answerWith(ugcFailureReply);
    task->start();
}

void KVantilUgcResourceHandlerImpl::cancelUgcTask(KxWebViewJSContext &context)
{
    const QString taskId = contextParams(context).value("taskId").toString();
    if (taskId.isEmpty())
        return writeTopLevelReply(context, errorReply("input json invalid. taskId."));

    KUgcServiceTask *task = m_tasks.value(taskId);
    const bool found = task && !task->hasEnded();
    if (found)
        task->cancel();
    writeReply(context, ugcResult(found ? KUgcEnum::SUCCESS : KUgcEnum::TASK_ID_NOT_FOUND));
}

// The cancelled tasks stay in the chain until they are deleted, so an upload that follows at once
// takes its place behind them like any other.
void KVantilUgcResourceHandlerImpl::cancelAllUploadTasks(KxWebViewJSContext &context)
{
    for (KUgcServiceTask *task = m_chainHead; task; task = task->nextTask()) {
        if (!task->hasEnded())
            task->cancel();
    }
    writeTopLevelReply(context, ugcSuccessReply({{"result", "ok"}}));
}

void KVantilUgcResourceHandlerImpl::getCloudSpaceInfo(KxWebViewJSContext &context)
{
    KxCloudFileProxyExLib *cloud = service()->cloudFileProxy();
    if (!cloud)
        return writeTopLevelReply(context, errorReply("invalid"));

    const QString callback = contextCallback(context);
    const auto answer = [this, callback](const QString &, qint64 used, qint64 total) {
        publish(callback, ugcSuccessReply({{"used", used}, {"total", total}}));
    };
    cloud->getCloudStorageInfo(KContextBinder(this, answer));
}

void KVantilUgcResourceHandlerImpl::isPersonalWorkspaceForbid(KxWebViewJSContext &context)
{
    const auto answer = [this, callback = contextCallback(context)](bool forbidden) {
        publish(callback, ugcSuccessReply({{"forbid", forbidden}}));
    };
    if (KxCloudFileProxyExLib *cloud = service()->cloudFileProxy())
        cloud->getPersonalWorkspaceForbid(KContextBinder(this, answer));
    else
        answer(false);
}

KVantilResourceUgcService *KVantilUgcResourceHandlerImpl::service()
{
    if (!m_service)
        m_service = new KVantilResourceUgcService(this);
    return m_service;
}

auto KVantilUgcResourceHandlerImpl::parseResInfo(KxWebViewJSContext &context) -> ParsedResInfo
{
    ParsedResInfo parsed;
    parsed.service = service();
    parsed.cloud = parsed.service->cloudFileProxy();
    if (!parsed.cloud) {
        writeTopLevelReply(context, errorReply("invalid service", ugcResult(KUgcEnum::NO_SUPPORT)));
        return parsed;
    }

    parsed.info = resourceInfoFromVariantMap(contextParams(context).value("resInfo").toMap());
    if (parsed.info.resType == KUgcEnum::invalidResource)
        writeTopLevelReply(context, errorReply("input json invalid. resInfo.resType."));
    else if (parsed.info.appType == KUgcEnum::invalidApp)
        writeTopLevelReply(context, errorReply("input json invalid. resInfo.appType."));
    else
        parsed.ok = true;
    return parsed;
}

auto KVantilUgcResourceHandlerImpl::parseStoredResInfo(KxWebViewJSContext &context) -> ParsedResInfo
{
    ParsedResInfo parsed = parseResInfo(context);
    const KUgcResourceInfo &info = parsed.info;
    if (parsed.ok && (info.id.isEmpty() || info.name.isEmpty() || info.cloudFileId.isEmpty())) {
        writeTopLevelReply(
            context,
            errorReply("input json invalid. resInfo.id/name/cloudFileId could not be empty."));
        parsed.ok = false;
    }
    return parsed;
}

KxCommonJsApi *KVantilUgcResourceHandlerImpl::page() const
{
    return qobject_cast<KxCommonJsApi *>(m_page);
}

void KVantilUgcResourceHandlerImpl::publishToCallback(const QString &functionName,
                                                      const QString &jsonText)
{
    if (KxCommonJsApi *api = page())
        api->callJsFunction(functionName, jsonText, true);
}

void KVantilUgcResourceHandlerImpl::publish(const QString &functionName, const QVariantMap &data)
{
    publishToCallback(functionName, JsonHelper::variantMapSerialize(data));
}

void KVantilUgcResourceHandlerImpl::stayAliveFor(KUgcServiceTask *task)
{
    connect(task, &QObject::destroyed, this, [lease = m_lease.lock()]() mutable { lease.reset(); });
}

QString KVantilUgcResourceHandlerImpl::registerTask(KUgcServiceTask *task)
{
    // Never used twice in a process, so that an id that a page has kept cannot name another task.
    static quint64 taskCount = 0;
    const QString taskId = QString::number(++taskCount);

    m_tasks.insert(taskId, task);
    connect(task, &QObject::destroyed, this, [this, taskId] { m_tasks.remove(taskId); });
    stayAliveFor(task);
    return taskId;
}
