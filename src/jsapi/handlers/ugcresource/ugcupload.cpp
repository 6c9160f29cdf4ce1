// The page handler's upload method.

#include "kvantilugcresourcehandlerimpl.h"

#include "cloudfile/kxcloudfileproxyexlib.h"
#include "core/base/kcontextbinder.h"
#include "ugcreplies.h"
#include "ugcservice/kugcasyncactions/kugcresourcefilecheckaction.h"
#include "ugcservice/kugcservicetask.h"
#include "ugcservice/kvantilresourceugcservice.h"
#include "ugcuploadreport.h"

#include <QFileDialog>

namespace {

constexpr char kUploadMode[] = "manual";

QVariantMap uploadEvent(const QString &taskId, const KUgcResourceInfo &info)
{
    return {{"taskId", taskId}, {"data", resourceInfoToVariantMap(info)}};
}

} // namespace

void KVantilUgcResourceHandlerImpl::uploadUgcResource(KxWebViewJSContext &context)
{
    // The page may close while the dialog is open, or before the drive has answered.
    const Lease lease = m_lease.lock();

    ParsedResInfo parsed = parseResInfo(context);
    if (!parsed.ok)
        return;
    if (parsed.info.localFilePath.isEmpty() && !chooseFile(parsed.info))
        return writeTopLevelReply(context, ugcSuccessReply(ugcResult(KUgcEnum::USER_CANCEL)));

    const QString callback = contextCallback(context);
    const auto onStorage = [this, lease, parsed, callback](const QString &, qint64 used,
                                                           qint64 total) {
        if (!parsed.service || !parsed.cloud)
            return;
        if (const int refusal =
                ugcCloudRefusal(*parsed.cloud, parsed.info.localFilePath, used, total))
            return publish(callback, ugcFailureReply(ugcResult(refusal)));

        const QString taskId = queueUpload(parsed.service->createUploadTask(parsed.info));
        publish(callback, ugcSuccessReply(ugcTaskResult(taskId)));
    };
    parsed.cloud->getCloudStorageInfo(KContextBinder(this, onStorage));
}

// False when the user picks none. A file of the wrong kind is taken with its code set, and fails
// in its task, where the page hears of it as of any other failure.
bool KVantilUgcResourceHandlerImpl::chooseFile(KUgcResourceInfo &info)
{
    const QStringList suffixes = KVantilResourceUgcService::supportedSuffixes(info.resType);
    const QString typeName = KVantilResourceUgcService::resourceTypeName(info.resType);
    const QString filter = QStringLiteral("%1 (*.%2)").arg(typeName, suffixes.join(" *."));

    info.localFilePath =
        QFileDialog::getOpenFileName(nullptr, tr("select") + typeName, QDir::homePath(), filter);
    if (info.localFilePath.isEmpty())
        return false;

    if (!suffixes.contains(QFileInfo(info.localFilePath).suffix(), Qt::CaseInsensitive))
        info.errorCode = KUgcEnum::NOT_SUPPORT_FORMAT_SELECTED_ERROR;
    return true;
}

QString KVantilUgcResourceHandlerImpl::queueUpload(KUgcServiceTask *task)
{
    const QString taskId = registerTask(task);
    const auto end = [this, task, taskId](const char *event, const KUgcResourceInfo &info) {
        publish(event, uploadEvent(taskId, info));
        task->deleteLater();
        reportUgcUpload(kUploadMode, info);
    };

    task->onProgress =
        KContextBinder(this, [this, taskId](const KUgcResourceInfo &info, int percent) {
            QVariantMap event = uploadEvent(taskId, info);
            event.insert("progress", percent);
            publish("onUploadUgcResourceProgress", event);
        });
    task->onSuccess = KContextBinder(
        this, [end](const KUgcResourceInfo &info) { end("onUploadUgcResourceSuccess", info); });
    task->onFailed = KContextBinder(this, [end](const KUgcResourceInfo &info) {
        end("onUploadUgcResourceError", info);
        monitorUgcUploadFailure(info);
    });

    appendToChain(task);
    return taskId;
}

void KVantilUgcResourceHandlerImpl::appendToChain(KUgcServiceTask *task)
{
    task->onDestroyed = KContextBinder(this, [this, task](KUgcServiceTask *next) {
        if (m_chainHead == task)
            m_chainHead = next;
    });

    // Appending to the task queued last, while it is there, saves walking a long chain.
    if (KUgcServiceTask *chain = m_lastQueued ? m_lastQueued : m_chainHead)
        chain->appendTask(task);
    else
        m_chainHead = task;
    m_lastQueued = task;
    m_chainHead->start();
}
