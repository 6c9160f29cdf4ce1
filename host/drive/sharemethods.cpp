/*
 * Creates, reads and changes share links, each stored as a JSON object in a file of its own.
 * kMethods ties the names of the inner nimbIpcCall methods to functions of one signature, and
 * addShareMethods registers them in a loop. createLink and setCollaboration both end in storeLink,
 * so their replies carry the link as it was written. Since a link shares its file's id, a file has
 * at most one link.
 */
#include "localdrive.h"
#include "methods.h"
#include "suite/files.h"

#include <tlxlite/core/jsonhelper.h>

#include <QUrl>

// A link's id is that of its file, and its address is where the drive keeps the file.

namespace {

using Values = LocalDrive::Values;

constexpr int kCompanyRangeId = 3;

QJsonObject readLink(const LocalDrive &drive, const QString &id)
{
    // The callers take an empty object to mean that there is no link.
    return JsonHelper::convertByteArrayToQJson(readFile(drive.store().linkPath(id)));
}

// The response holds the link under the key.
NimbIpcResult storeLink(const LocalDrive &drive, const QJsonObject &link, const QString &key)
{
    // The link names its own place through "sid", so it must hold that field before it is stored.
    const QString path = drive.store().linkPath(link["sid"].toString());
    if (!writeFile(path, JsonHelper::convertQJsonToString(link).toUtf8()))
        return ipcResponse(LocalDrive::DiskError, {{"result", "diskError"}});
    return ipcResponse(LocalDrive::Ok, {{"result", "ok"}, {key, link}});
}

NimbIpcResult noSuchFile()
{
    return ipcResponse(LocalDrive::NotFound, {{"result", "fileNotExists"}});
}

NimbIpcResult noSuchLink()
{
    return ipcResponse(LocalDrive::NotFound, {{"result", "lightLinkNotExist"}});
}

NimbIpcResult fileInfo(const LocalDrive &drive, const Values &arguments)
{
    // The file is looked up only to make sure that it exists; the reply itself describes the group
    // and the company.
    if (!drive.store().findFile(arguments["fileId"]))
        return noSuchFile();
    return ipcResponse(LocalDrive::Ok,
                       {{"fileinfo", QJsonObject{{"groupid", DriveStore::kGroupId}}},
                        {"groupinfo", QJsonObject{{"corpid", drive.user().companyId}}}});
}

NimbIpcResult shareInfo(const LocalDrive &drive, const Values &arguments)
{
    const QJsonObject link = readLink(drive, arguments["id"]);
    return link.isEmpty() ? noSuchLink() : ipcResponse(LocalDrive::Ok, {{"clink", link}});
}

NimbIpcResult secureInfo(const LocalDrive &, const Values &)
{
    return ipcResponse(LocalDrive::Ok, {{"secure_guid", ""}});
}

NimbIpcResult setCollaboration(const LocalDrive &drive, const Values &arguments)
{
    // The whole link is read, changed in one field and stored again, so its other fields survive.
    QJsonObject link = readLink(drive, arguments["linkId"]);
    if (link.isEmpty())
        return noSuchLink();
    link["collaboration_switch"] =
        arguments["cooperationStatus"] == "collaboration_on" ? "open" : "close";
    return storeLink(drive, link, "clink");
}

NimbIpcResult companyRanges(const LocalDrive &, const Values &)
{
    const QJsonObject range{{"cp_name", "Everyone in the company"}, {"range_id", kCompanyRangeId}};
    return ipcResponse(LocalDrive::Ok,
                       {{"extra_info", QJsonObject{{"default_range_perm", range}}}});
}

NimbIpcResult createLink(const LocalDrive &drive, const Values &arguments, const QString &key)
{
    const auto file = drive.store().findFile(arguments["fileId"]);
    if (!file)
        return noSuchFile();

    const QJsonObject link{
        {"sid", arguments["fileId"]},
        {"link_url", QUrl::fromLocalFile(file->filePath()).toString(QUrl::FullyEncoded)},
        {"ranges", arguments["range"]},
        {"link_permission", arguments.value("permission", "write")},
        {"status", arguments.value("status", "open")},
    };
    // Storing under the same id replaces an earlier link of the file, and with it the
    // collaboration_switch that setCollaboration had added.
    return storeLink(drive, link, key);
}

NimbIpcResult createCompanyLink(const LocalDrive &drive, const Values &arguments)
{
    // The two ways to create a link differ only in the key that holds it in the reply.
    return createLink(drive, arguments, "file_link_info");
}

NimbIpcResult createCommonLink(const LocalDrive &drive, const Values &arguments)
{
    return createLink(drive, arguments, "linkinfo");
}

// The type is taken from fileInfo, so a handler with other parameters does not compile here. That
// is why handlers that ignore the drive or the arguments still accept them.
constexpr std::pair<const char *, decltype(&fileInfo)> kMethods[] = {
    {"getFileInfoV5", fileInfo},
    {"getShareInfoByIdV5", shareInfo},
    {"getSecureFileInfo", secureInfo},
    {"setupLinkPermissionV5", setCollaboration},
    {"getCompanyPermissionRanges", companyRanges},
    {"openShareDCM", createCompanyLink},
    {"operationShareLinkV5", createCommonLink},
};

} // namespace

void addShareMethods(LocalDrive &drive)
{
    for (const auto &[name, method] : kMethods) {
        // method is captured by an initializer because C++17 does not let a lambda capture a
        // structured binding directly.
        drive.addIpcMethod(name, [&drive, method = method](const Values &arguments) {
            return method(drive, arguments);
        });
    }
}
