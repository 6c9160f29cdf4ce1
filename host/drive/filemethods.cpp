/*
 * Lists folders and deletes files of the drive, working on the real file system through the ids of
 * DriveStore. Both functions look the id up first and answer NotFound when it is unknown or the
 * group is not the drive's own. The store is fetched anew for each call, so it is that of the user
 * signed in at the time.
 */
#include "localdrive.h"
#include "methods.h"

#include <QDir>

using namespace orvo::nimb;

namespace {

GetInfoListResult listFolder(const DriveStore &store, const GetInfoListArg &argument)
{
    GetInfoListResult result;
    const auto folder = store.findFolder(QString::fromStdString(argument.parentId));
    if (!folder || argument.groupId != DriveStore::kGroupId) {
        result.state = ListState::type(LocalDrive::NotFound);
        return result;
    }

    // Only direct children are listed, hidden ones included; a caller goes deeper by passing a
    // folder's id as the next parentId.
    const QFileInfoList entries =
        QDir(folder->filePath())
            .entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        CloudItem &item = result.itemInfos.emplace_back();
        item.groupId = DriveStore::kGroupId;
        item.parentId = argument.parentId;
        item.id = item.fileId = store.idOf(entry.filePath()).toStdString();
        item.name = entry.fileName().toStdString();
        item.type = entry.isDir() ? "folder" : "file";
    }
    return result;
}

RemoveResult removeFile(const DriveStore &store, const RemoveArg &argument)
{
    const QString id = QString::fromStdString(argument.id);
    // findFile skips folders, so the id of a folder ends as NotFound and no tree is deleted.
    const auto file = store.findFile(id);

    RemoveResult result;
    if (!file || argument.groupId != DriveStore::kGroupId)
        result.state = LocalDrive::NotFound;
    else if (!QFile::remove(file->filePath()))
        result.state = LocalDrive::DiskError;
    else
        QFile::remove(store.linkPath(id));
    return result;
}

} // namespace

void addFileMethods(LocalDrive &drive)
{
    drive.addMethod<GetInfoListArg>("getInfoList", [&drive](const auto &argument) {
        return listFolder(drive.store(), argument);
    });
    drive.addMethod<RemoveArg>(
        "remove", [&drive](const auto &argument) { return removeFile(drive.store(), argument); });
}
