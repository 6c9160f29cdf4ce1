/*
 * Converts a record to the map for a page, and a page's map to a record. The two are not inverses:
 * the thumbnail paths are only read, the preview links and extra info are only written, and SHA-1
 * and SHA-256 go neither way. Types travel as key names, the error code as a number.
 */
#include "kugcresourceinfo.h"

QVariantMap resourceInfoToVariantMap(const KUgcResourceInfo &info)
{
    return {{"id", info.id},
            {"resType", ugcResourceTypeText(info.resType)},
            {"appType", ugcAppTypeText(info.appType)},
            {"name", info.name},
            {"size", info.size},
            {"md5", info.md5},
            {"suffix", info.suffix},
            {"cloudFileId", info.cloudFileId},
            {"localFilePath", info.localFilePath},
            {"errorCode", info.errorCode},
            {"previewCdnLinks", info.previewCdnLinks},
            {"internExtraInfo", info.internExtraInfo},
            {"applyAction", info.applyAction},
            {"setBg", info.setBg}};
}

KUgcResourceInfo resourceInfoFromVariantMap(const QVariantMap &map)
{
    KUgcResourceInfo info;
    info.id = map["id"].toString();
    // A missing or unknown name gives -1, which is invalidResource.
    info.resType = ugcResourceTypeFromText(map["resType"].toString());
    info.appType = ugcAppTypeFromText(map["appType"].toString());
    info.suffix = map["suffix"].toString();
    // The map's own name is not read: id "12" with suffix "png" gives "12.png".
    info.name = info.id + '.' + info.suffix;
    info.size = map["size"].toULongLong();
    info.md5 = map["md5"].toString();
    info.cloudFileId = map["cloudFileId"].toString();
    info.localFilePath = map["localFilePath"].toString();
    info.localThumbFilePaths = map["localThumbFilePaths"].toStringList();
    info.applyAction = map["applyAction"].toInt();
    info.setBg = map["setBg"].toBool();
    // A map without a code gives 0, which is SUCCESS.
    info.errorCode = map["errorCode"].toInt();
    return info;
}
