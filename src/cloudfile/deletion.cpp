#include "kxcloudfileproxyex.h"

#include "account/kvantilaccount.h"
#include "cloudfile/cloudlog.h"
#include "cloudfile/nimbvalues.h"

using orvo::nimb::CloudItem;
using orvo::nimb::GroupInfo;

namespace {

constexpr char kRootFolderId[] = "0";
// The code of every failure before the removal itself.
constexpr qint64 kLookUpFailed = 1;

// The walk ends at the first empty level, even when the path names folders after it.
bool walkStopsShort(const QString &path)
{
    const QStringList levels = path.split('|');
    const int firstEmpty = levels.indexOf(QString());
    return firstEmpty >= 0 && !levels.mid(firstEmpty).join(QString()).isEmpty();
}

const CloudItem *findFile(const GetInfoListResult &listing, const std::string &fileId)
{
    return findFirst(listing.itemInfos, [&](const CloudItem &item) {
        return item.type == "file" && !fileId.empty() && item.fileId == fileId;
    });
}

const CloudItem *findFolder(const GetInfoListResult &listing, const std::string &name)
{
    return findFirst(listing.itemInfos, [&](const CloudItem &item) {
        return item.type == "folder" && item.name == name;
    });
}

} // namespace

QString KxCloudFileProxyEx::deleteCloudFile(const QString &cloudDir, const QString &fileId,
                                            CloudDeleteCallback callback)
{
    const QString taskId = newId();
    const auto done = [callback, taskId](bool ok, qint64 code) {
        if (callback)
            callback(taskId, ok, code);
    };

    const auto finish = [this, cloudDir, fileId, done](bool ok, const GetInfoListResult &listing) {
        if (const CloudItem *file = findFile(listing, fileId.toStdString())) {
            removeItem(*file, done);
        } else if (ok && !walkStopsShort(cloudDir)) {
            done(true, 0); // It is gone already.
        } else {
            done(false, kLookUpFailed);
            logCloudFailure(kGetInfoList.name,
                            {"\n", "State:", QString::number(kLookUpFailed), "\n"});
        }
    };

    getGroupInfoList([this, cloudDir, finish](bool ok, const GroupInfo &group) {
        if (ok && group.state == orvo::nimb::GroupState::OK)
            walkFolderPath(QString::fromStdString(group.id), kRootFolderId, cloudDir, finish);
        else
            finish(false, {});
    });
    return taskId;
}

void KxCloudFileProxyEx::getGroupInfoList(GroupStep step)
{
    const auto onReply = [step](bool ok, const GetGroupInfoListResult &reply) {
        if (!ok || reply.state != 0) {
            logCloudFailure(kGetGroupInfoList.name, {"\n"});
            step(false, {});
            return;
        }
        const GroupInfo *special = findFirst(reply.groups, [](const GroupInfo &group) {
            return group.type.find("special") != std::string::npos;
        });
        step(special != nullptr, special ? *special : GroupInfo());
    };
    logCloudRequest(kGetGroupInfoList.name);
    asyncCall(kGetGroupInfoList, currentUserId().toStdString(), onReply);
}

void KxCloudFileProxyEx::walkFolderPath(const QString &groupId, const QString &parentId,
                                        const QString &path, ListingStep next)
{
    const auto descend = [this, groupId, path, next](bool ok, const GetInfoListResult &listing) {
        const QString name = path.section('|', 0, 0);
        if (!ok || name.isEmpty())
            next(ok, listing);
        else if (const CloudItem *folder = findFolder(listing, name.toStdString()))
            walkFolderPath(groupId, QString::fromStdString(folder->id), path.section('|', 1), next);
        else
            next(false, {});
    };
    getInfoList(groupId, parentId, descend);
}

void KxCloudFileProxyEx::getInfoList(const QString &groupId, const QString &parentId,
                                     ListingStep step)
{
    const QString userId = currentUserId();

    orvo::nimb::GetInfoListArg argument;
    argument.userId = userId.toStdString();
    argument.groupId = groupId.toStdString();
    argument.parentId = parentId.toStdString();
    argument.needSync = false;
    argument.usedV5 = true;

    const auto onReply = [=](bool ok, const GetInfoListResult &reply) {
        if (ok && reply.state == orvo::nimb::ListState::OK) {
            step(true, reply);
            return;
        }
        logCloudFailure(kGetInfoList.name,
                        {"\narg.userId", userId, "\n", "arg.groupId", groupId, "\n", "arg.parentId",
                         parentId, "\n"});
        step(false, {});
    };
    logCloudRequest(kGetInfoList.name);
    asyncCall(kGetInfoList, argument, onReply);
}

void KxCloudFileProxyEx::removeItem(const CloudItem &item,
                                    std::function<void(bool ok, qint64 code)> done)
{
    orvo::nimb::RemoveArg argument;
    argument.userId = currentUserId().toStdString();
    argument.groupId = item.groupId;
    argument.id = item.id;
    argument.fileId = item.fileId;

    const auto onReply = [argument, done](bool ok, const RemoveResult &reply) {
        const auto text = &QString::fromStdString;
        const QString result = text(reply.result).toLower();
        if (ok && reply.state == 0 && (result.isEmpty() || result == "ok")) {
            done(true, 0);
            return;
        }
        done(false, reply.state);
        logCloudFailure(kRemove.name,
                        {"\n", "State:", QString::number(reply.state),
                         "\narg.userId :", text(argument.userId), "\n",
                         "arg.id:", text(argument.id), "\n", "arg.groupId:", text(argument.groupId),
                         "\n", "arg.fileId:", text(argument.fileId), "\n"});
    };
    logCloudRequest(kRemove.name);
    asyncCall(kRemove, argument, onReply);
}
