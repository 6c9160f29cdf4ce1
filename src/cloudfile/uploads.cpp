#include "kxcloudfileproxyex.h"

#include "account/kvantilaccount.h"
#include "cloudfile/cloudlog.h"
#include "cloudfile/kxcloudfileproxyexlib.h"
#include "cloudfile/nimbvalues.h"
#include "core/base/kcontextbinder.h"
#include "core/base/logging.h"

#include <QDir>

using orvo::nimb::NimbIpcArg;

namespace {

constexpr qint64 kFullProgress = 100;
constexpr char kLastNormalProgress[] = "LastNormalProgress";

UploadFileState readUploadState(const NimbIpcResult &reply)
{
    UploadFileState state;
    state.progress = textOf(reply.resultMap, "progress").toLongLong();
    state.uploadCode = textOf(reply.resultMap, "uploadCode").toLongLong();
    state.errorString = textOf(reply.resultMap, "errorString");
    state.fileId = textOf(reply.resultMap, "fileId");
    state.groupId = textOf(reply.resultMap, "groupId");
    state.fileName = textOf(reply.resultMap, "fileName");
    state.mtime = textOf(reply.resultMap, "mtime");
    state.size = textOf(reply.resultMap, "size").toLongLong();
    return state;
}

bool liesInside(const QFileInfo &file, const QString &folder)
{
    const QString root = QFileInfo(folder).canonicalFilePath();
    const QString parent = QFileInfo(file.path()).canonicalFilePath() + '/';
    return !root.isEmpty() && parent.startsWith(root.endsWith('/') ? root : root + '/');
}

// The path is made of the caller's texts, so it may lead anywhere: out of the synced folder, or to
// the very file that was being uploaded.
void removeCacheFile(const QString &path, const QString &syncFileRoot, const QString &sourcePath)
{
    const QFileInfo file(path);
    if (!file.isFile() || !liesInside(file, syncFileRoot) || file == QFileInfo(sourcePath))
        return;
    if (!QFile::remove(path))
        logInfo("remove cache file failed: " + path + " \n");
}

} // namespace

QString KxCloudFileProxyEx::uploadFileToCloud(const QString &cloudDir, const QString &filePath,
                                              const QString &fileName, CloudUploadCallback success,
                                              CloudUploadCallback progress,
                                              CloudUploadCallback failure)
{
    const QFileInfo source(filePath);
    const QString name = fileName.isEmpty() ? source.fileName() : fileName;

    auto *task = new UploadTaskContext(this);
    task->taskId = newId();
    task->onSuccess = std::move(success);
    task->onProgress = std::move(progress);
    task->onFailure = std::move(failure);
    task->sourcePath = source.absoluteFilePath();
    task->syncFileRoot = KxCloudFileProxyExLib::syncFileRoot();
    task->localCachePath = (QStringList() << task->syncFileRoot << cloudDir.split('|') << name)
                               .join(QDir::separator());
    m_uploadTasks.insert(task->taskId, task);

    const QString method = "uploadFileToCloud";
    logCloudRequest(method, {cloudDir, filePath, fileName, task->localCachePath});
    startUpload(task,
                makeIpcArg(method,
                           {{"cloudDir", cloudDir},
                            {"filePath", task->sourcePath},
                            {"fileName", name},
                            {"userId", currentUserId()},
                            {"hideRecord", "true"}}));
    return task->taskId;
}

void KxCloudFileProxyEx::startUpload(UploadTaskContext *task, const NimbIpcArg &argument)
{
    const auto onReply = [this, task, argument](bool, const NimbIpcResult &reply) {
        if (reply.state != 0 || reply.value.empty()) {
            failUpload(*task, argument, reply.state);
            return;
        }
        task->transTaskId = QString::fromStdString(reply.value);
        m_uploadPollTrigger();
    };
    asyncCall(kNimbIpcCall, argument, KContextBinder(task, onReply));
}

void KxCloudFileProxyEx::pollUploadStates()
{
    for (UploadTaskContext *task : std::as_const(m_uploadTasks)) {
        if (task && !task->transTaskId.isEmpty())
            requestUploadState(task);
    }
}

void KxCloudFileProxyEx::requestUploadState(UploadTaskContext *task)
{
    const QString method = "getUploadFileState";
    const NimbIpcArg argument =
        makeIpcArg(method, {{"userId", currentUserId()}, {"taskId", task->transTaskId}});

    const auto onReply = [this, task, argument](bool ok, const NimbIpcResult &reply) {
        if (ok && reply.state == 0)
            onUploadState(*task, readUploadState(reply));
        else
            failUpload(*task, argument, reply.state);
    };
    logCloudRequest(method);
    asyncCall(kNimbIpcCall, argument, KContextBinder(task, onReply));
}

void KxCloudFileProxyEx::onUploadState(UploadTaskContext &task, UploadFileState state)
{
    if (state.uploadCode != 0) {
        endTask(task, false, state);
        return;
    }

    // The service says 100 once the bytes are sent, before the file exists. That is not done yet.
    if (state.progress < kFullProgress)
        task.setProperty(kLastNormalProgress, state.progress);
    else if (state.progress == kFullProgress && state.fileId.isEmpty())
        state.progress = task.property(kLastNormalProgress).toInt();

    const QPointer<UploadTaskContext> alive = &task;
    task.reportProgress(state);
    if (alive && !state.fileId.isEmpty() && !state.groupId.isEmpty())
        endTask(task, true, state);
    m_uploadPollTrigger();
}

void KxCloudFileProxyEx::failUpload(UploadTaskContext &task, const NimbIpcArg &request, int state)
{
    UploadFileState failure;
    failure.state = state;
    failure.method = QString::fromStdString(request.method);
    endTask(task, false, failure);
    logCloudFailure(request, state);
}

void KxCloudFileProxyEx::cancelUploadFileToCloud(const QString &taskId)
{
    const UploadTaskContext *task = m_uploadTasks.value(taskId);
    if (!task)
        return;

    const QString method = "removeTransTask";
    const NimbIpcArg argument = makeIpcArg(
        method, {{"taskId", task->transTaskId}, {"callFrom", metaObject()->className()}});

    const auto onReply = [argument, cachePath = task->localCachePath, root = task->syncFileRoot,
                          source = task->sourcePath](bool ok, const NimbIpcResult &reply) {
        if (ok && reply.state == 0)
            removeCacheFile(cachePath, root, source);
        else
            logCloudFailure(argument, reply.state);
    };
    logCloudRequest(method, {"\n", "TaskId:", task->transTaskId, "\n"});
    asyncCall(kNimbIpcCall, argument, onReply);
    cancelTask(taskId);
}
