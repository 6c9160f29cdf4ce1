/*
 * Answers questions about storage, workspaces and the drive's single group. addAccountMethods
 * registers handlers that LocalDrive runs later, and those that depend on the user or the files
 * ask the drive on each call, so a change of user shows in the next reply. They may hold the drive
 * by reference because the drive itself keeps them.
 */
#include "localdrive.h"
#include "methods.h"

using namespace orvo::nimb;

namespace {

std::string groupType(const KUserInfo &user)
{
    return user.companyId.isEmpty() ? "special" : "corpspecial";
}

} // namespace

void addAccountMethods(LocalDrive &drive)
{
    drive.addMethod<GetStorageInfoArg>("getStorageInfo", [&drive](const auto &) {
        GetStorageInfoResult result;
        result.usedSpace = drive.store().usedSpace();
        result.totalSpace = DriveStore::kCapacity;
        return result;
    });

    drive.addMethod<GetWorkspaceStatusArg>("getWorkspaceStatus", [&drive](const auto &) {
        GetWorkspaceStatusResult result;
        result.companyId = drive.user().companyId.toStdString();
        Workspace &personal = result.workspaces.emplace_back();
        personal.id = "0";
        // The value is JSON text inside a string, not a nested structure.
        personal.properties = {{"viewStatus", R"([{"status":"active"}])"}};
        return result;
    });

    drive.addMethod<GetCorpSpecialArg>("getCorpSpecial", [&drive](const auto &argument) {
        GetCorpSpecialResult result;
        // A user without a company has an empty id, so an empty argument matches and yields the
        // group as "special". The id of another company yields no groups.
        if (argument.companyId == drive.user().companyId.toStdString()) {
            CorpGroup &group = result.groups.emplace_back();
            group.id = DriveStore::kGroupId;
            group.type = groupType(drive.user());
        }
        return result;
    });

    drive.addMethod<std::string>("getGroupInfoList", [&drive](const auto &) {
        GetGroupInfoListResult result;
        GroupInfo &group = result.groups.emplace_back();
        group.id = DriveStore::kGroupId;
        group.type = groupType(drive.user());
        return result;
    });

    drive.addIpcMethod("getUserIdentityInfo", [](const auto &) {
        return ipcResult(LocalDrive::Ok, {{"verify_result", "1"}});
    });
}
