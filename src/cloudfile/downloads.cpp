#include "kxcloudfileproxyex.h"

#include "cloudfile/cloudlog.h"
#include "cloudfile/downloadreport.h"
#include "core/base/kcontextbinder.h"

QString KxCloudFileProxyEx::downloadFile(const QString &fileId, const QString &downloadPath,
                                         CloudDownloadCallback success,
                                         CloudDownloadCallback progress,
                                         CloudDownloadCallback failure)
{
    auto *task = new DownloadTaskContext(this);
    task->taskId = newId();
    task->fileId = fileId;
    task->downloadPath = downloadPath;
    task->onSuccess = std::move(success);
    task->onProgress = std::move(progress);
    task->onFailure = std::move(failure);
    m_downloadTasks.insert(task->taskId, task);

    orvo::nimb::DownloadCloudFilesExArg argument;
    orvo::nimb::DownloadFileInfo &file = argument.fileInfo.emplace_back();
    file.fileId = fileId.toStdString();
    file.historyId = "0";
    file.downloadPath = downloadPath.toStdString();
    file.isDirPath = true;

    const auto onReply = [this, task](bool, const DownloadCloudFilesExResult &reply) {
        onDownloadStarted(*task, reply);
    };
    logCloudRequest(kDownloadCloudFilesEx.name);
    asyncCall(kDownloadCloudFilesEx, argument, KContextBinder(task, onReply));
    return task->taskId;
}

void KxCloudFileProxyEx::onDownloadStarted(DownloadTaskContext &task,
                                           const DownloadCloudFilesExResult &reply)
{
    if (reply.state == 0 && !reply.taskIds.empty() && !reply.taskIds.front().empty()) {
        task.transTaskId = QString::fromStdString(reply.taskIds.front());
        m_downloadPollTrigger();
        return;
    }

    const QString details =
        QStringLiteral(
            "\n State: %1 \n downloadInfo.fileId: %2 \n downloadInfo.downloadPath: %3 \n")
            .arg(QString::number(reply.state), task.fileId, task.downloadPath);

    DownloadFileState failure;
    failure.state = reply.state;
    failure.method = kDownloadCloudFilesEx.name;
    endTask(task, false, failure);
    logCloudFailure(failure.method, {details});
}

// A report names files, not tasks, so a batch can hold only one download of each file. Downloads of
// the same file take turns.
KxCloudFileProxyEx::DownloadTable KxCloudFileProxyEx::pickDownloadsToPoll()
{
    DownloadTable byFileId;
    for (DownloadTaskContext *task : std::as_const(m_downloadTasks)) {
        if (!task || task->transTaskId.isEmpty())
            continue;
        ++task->pollsWaited;
        QPointer<DownloadTaskContext> &picked = byFileId[task->fileId];
        if (!picked || task->pollsWaited > picked->pollsWaited)
            picked = task;
    }
    for (DownloadTaskContext *task : std::as_const(byFileId))
        task->pollsWaited = 0;
    return byFileId;
}

void KxCloudFileProxyEx::pollDownloadStates()
{
    const DownloadTable byFileId = pickDownloadsToPoll();
    if (byFileId.isEmpty())
        return;

    QStringList transTaskIds;
    for (const DownloadTaskContext *task : byFileId)
        transTaskIds.append(task->transTaskId);
    const QString batch = transTaskIds.join('|');

    const auto onReply = [this, byFileId, batch](bool, const KRpcResponse &reply) {
        const QString text = reply.value("jsonConten"); // The service spells this key so.
        if (text.contains('|')) {
            onDownloadReport(byFileId, DownloadReport::fromFields(text.split('|')));
        } else {
            logCloudFailure(kGetBatchDownloadState.name,
                            {"\n", "Args:", batch, "\nResultList", text, "\n"});
        }
        m_downloadPollTrigger();
    };
    logCloudRequest(kGetBatchDownloadState.name);
    asyncCall(kGetBatchDownloadState, QStringList{batch}, onReply);
}

void KxCloudFileProxyEx::onDownloadReport(const DownloadTable &byFileId,
                                          const DownloadReport &report)
{
    const auto forEachTask = [&](const QList<DownloadFileState> &states, const auto &tell) {
        for (DownloadFileState state : states) {
            if (DownloadTaskContext *task = byFileId.value(state.fileId)) {
                state.localPath = task->downloadPath;
                tell(*task, state);
            }
        }
    };
    forEachTask(report.succeeded, [this](auto &task, auto &state) { endTask(task, true, state); });
    forEachTask(report.failed, [this](auto &task, auto &state) { endTask(task, false, state); });
    forEachTask(report.queued, [](auto &task, auto &state) { task.reportProgress(state); });
}
