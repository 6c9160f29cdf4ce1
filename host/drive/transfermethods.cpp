/*
 * Starts uploads and downloads as DriveTransfer copies and reports on them by task id. Both
 * directions copy between local files: an upload writes into the drive's folder, a download reads
 * from it. A start call returns at once with an id, and the caller then asks for the state until
 * the transfer has ended. One Transfers object is shared by the handlers, so they see the same
 * tasks, and it lives as long as the drive keeps those handlers.
 */
#include "drivetransfer.h"
#include "localdrive.h"
#include "methods.h"

#include <tlxlite/core/jsonhelper.h>

#include <QDateTime>
#include <QDir>

#include <map>
#include <memory>

using orvo::nimb::DownloadCloudFilesExArg;

namespace {

// The transfers of this run, by task id.
class Transfers
{
public:
    explicit Transfers(const LocalDrive &drive)
        : m_drive(drive)
    {
    }

    NimbIpcResult startUpload(const LocalDrive::Values &arguments);
    NimbIpcResult uploadState(const QString &taskId) const;
    NimbIpcResult remove(const QString &taskId);

    DownloadCloudFilesExResult startDownloads(const DownloadCloudFilesExArg &argument);
    KRpcResponse downloadStates(const QStringList &taskIds) const;

private:
    std::string start(const QString &source, const QString &target);
    const DriveTransfer *find(const QString &taskId) const;
    QJsonObject describeDownload(const DriveTransfer &transfer) const;

    const LocalDrive &m_drive;
    // The map never moves its entries, which DriveTransfer needs, as it can be neither copied nor
    // moved.
    std::map<QString, DriveTransfer> m_transfers;
    // Only ever counts up, so the id of a removed transfer is not given out again.
    int m_started = 0;
};

std::string Transfers::start(const QString &source, const QString &target)
{
    const QString taskId = QStringLiteral("transfer-%1").arg(++m_started);
    // Built in place from the two paths. If a file cannot be opened, the task is still entered and
    // gets an id, and its error shows when the state is asked for.
    m_transfers.try_emplace(taskId, source, target);
    return taskId.toStdString();
}

const DriveTransfer *Transfers::find(const QString &taskId) const
{
    const auto entry = m_transfers.find(taskId);
    return entry == m_transfers.end() ? nullptr : &entry->second;
}

NimbIpcResult Transfers::startUpload(const LocalDrive::Values &arguments)
{
    const DriveStore store = m_drive.store();
    const QFileInfo source(arguments["filePath"]);
    const QString target = store.pathFor(arguments["cloudDir"], arguments["fileName"]);
    // pathFor gives an empty path for a level such as "..", so nothing is written outside the
    // drive's folder by way of the name or the cloud folder.
    if (target.isEmpty())
        return ipcResult(LocalDrive::BadRequest);
    if (!source.isFile())
        return ipcResult(LocalDrive::NotFound);
    // A file that fits the remaining space exactly is accepted. With 9 TiB of the 10 TiB used, up
    // to 1 TiB passes.
    if (source.size() > DriveStore::kCapacity - store.usedSpace())
        return ipcResult(LocalDrive::NoSpace);

    NimbIpcResult result;
    result.value = start(source.filePath(), target);
    return result;
}

NimbIpcResult Transfers::uploadState(const QString &taskId) const
{
    const DriveTransfer *transfer = find(taskId);
    if (!transfer)
        return ipcResult(LocalDrive::NotFound);

    const QFileInfo target(transfer->target());
    const bool failed = !transfer->error().isEmpty();
    LocalDrive::Values values{
        {"progress", QString::number(transfer->percent())},
        {"uploadCode", QString::number(failed ? LocalDrive::DiskError : LocalDrive::Ok)},
        {"errorString", transfer->error()},
        {"fileName", target.fileName()},
        {"size", QString::number(transfer->size())},
    };
    // The target gets its name only when the copy is committed, so its time of change cannot be
    // read before then.
    if (!failed && !transfer->isRunning()) {
        values["fileId"] = m_drive.store().idOf(target.filePath());
        values["groupId"] = DriveStore::kGroupId;
        values["mtime"] = QString::number(target.lastModified().toSecsSinceEpoch());
    }
    return ipcResult(LocalDrive::Ok, values);
}

NimbIpcResult Transfers::remove(const QString &taskId)
{
    // Erasing destroys the transfer, which stops a running copy before its target appears. After a
    // finished one the file stays and only the record goes, so a second call gives NotFound.
    return ipcResult(m_transfers.erase(taskId) > 0 ? LocalDrive::Ok : LocalDrive::NotFound);
}

DownloadCloudFilesExResult Transfers::startDownloads(const DownloadCloudFilesExArg &argument)
{
    DownloadCloudFilesExResult result;
    for (const orvo::nimb::DownloadFileInfo &wanted : argument.fileInfo) {
        const auto file = m_drive.store().findFile(QString::fromStdString(wanted.fileId));
        if (!file) {
            // The first unknown file ends the loop. Of three files with the second missing, the
            // first is being copied and its id is returned, and the third is never tried.
            result.state = LocalDrive::NotFound;
            break;
        }
        // A path that names a folder receives the file under its own name.
        const QString path = QString::fromStdString(wanted.downloadPath);
        // The trailing slash counts for a folder that does not exist yet: "in/" receives
        // "in/a.txt", while "in" without such a folder becomes the file itself. DriveTransfer
        // makes the folders above the target.
        const bool isFolder = wanted.isDirPath && (path.endsWith('/') || QFileInfo(path).isDir());
        result.taskIds.push_back(
            start(file->filePath(), isFolder ? QDir(path).filePath(file->fileName()) : path));
    }
    return result;
}

QJsonObject Transfers::describeDownload(const DriveTransfer &transfer) const
{
    const DriveStore store = m_drive.store();
    const QFileInfo file(transfer.source());
    return {
        {"from",
         QJsonObject{{"groupid", DriveStore::kGroupId}, {"parentid", store.idOf(file.path())}}},
        {"fileid", store.idOf(file.filePath()).toLongLong()},
        {"size", transfer.size()},
        {"timestamp", QDateTime::currentSecsSinceEpoch()},
        {"percent", transfer.percent()},
        {"msg", transfer.error()},
        {"result", transfer.error().isEmpty() ? "ok" : "diskError"},
    };
}

KRpcResponse Transfers::downloadStates(const QStringList &taskIds) const
{
    QJsonArray queued;
    QJsonArray failed;
    QJsonArray succeeded;
    for (const QString &taskId : taskIds) {
        // Unknown ids are left out of the report, so a removed task does not hold up the rest.
        if (const DriveTransfer *transfer = find(taskId)) {
            QJsonArray &ended = transfer->error().isEmpty() ? succeeded : failed;
            (transfer->isRunning() ? queued : ended).append(describeDownload(*transfer));
        }
    }
    const QJsonObject report{{"queued", queued}, {"failed", failed}, {"success", succeeded}};
    // "finished" says only that none of the tasks is running; failed ones count as ended too.
    const QString status = queued.isEmpty() ? "finished" : "running";
    // The text reads like running|{...}. An error message may hold a '|' as well, so only the
    // first one separates the status from the report.
    return {{"jsonConten", status + '|' + JsonHelper::convertQJsonToString(report)}};
}

} // namespace

void addTransferMethods(LocalDrive &drive)
{
    const auto transfers = std::make_shared<Transfers>(drive);

    drive.addIpcMethod("uploadFileToCloud", [transfers](const auto &arguments) {
        return transfers->startUpload(arguments);
    });
    drive.addIpcMethod("getUploadFileState", [transfers](const auto &arguments) {
        return transfers->uploadState(arguments["taskId"]);
    });
    drive.addIpcMethod("removeTransTask", [transfers](const auto &arguments) {
        return transfers->remove(arguments["taskId"]);
    });
    drive.addMethod<DownloadCloudFilesExArg>(
        "downloadCloudFilesEx",
        [transfers](const auto &files) { return transfers->startDownloads(files); });
    drive.addMethod<QStringList>("getBatchDownloadCloudFilesState", [transfers](const auto &batch) {
        // The ids come joined in the first string, as "transfer-1|transfer-2". An empty list gives
        // one empty id, which matches no task, and so "finished".
        return transfers->downloadStates(batch.value(0).split('|'));
    });
}
