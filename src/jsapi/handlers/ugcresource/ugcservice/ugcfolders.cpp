/*
 * Derives a record's download folder from its type, id and md5, so the same record leads back to
 * the same place, and finds the file there by suffix alone.
 */
#include "ugcfolders.h"

#include "core/base/localfolders.h"

#include <QDir>
#include <QStandardPaths>

QString ugcDownloadDir(const KUgcResourceInfo &info)
{
    QStringList levels{ugcResourceTypeText(info.resType), cleanPathPart(info.id),
                       cleanPathPart(info.md5)};
    // A record without an md5 gets a folder of type and id only.
    levels.removeAll(QString());
    return resourceLocalDir(QStringList{"vantilresourceshop", "ugc"} + levels).chopped(1);
}

QString ugcFindDownloadedFile(const QString &folder, const KUgcResourceInfo &info)
{
    // Unsorted, so among several matches the file system decides which is first.
    const QFileInfoList files =
        QDir(folder).entryInfoList({"*." + info.suffix}, QDir::Files, QDir::Unsorted);
    return files.isEmpty() ? QString() : files.first().absoluteFilePath();
}

QString ugcFontCopyDir()
{
    // Resource centre, my uploads, fonts.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation)
        + QStringLiteral("/Vantil资源中心/我的上传/字体/");
    QDir().mkpath(folder);
    return QDir::toNativeSeparators(folder);
}
