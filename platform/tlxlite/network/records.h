#pragma once

#include <QStringList>
#include <QVariant>

namespace kvantilresnetwork {

enum RequestKind : int { Get = 1, Post = 2, Put = 3, Delete = 4 };

struct DownloadFailInfo
{
    int httpStatusCode = 0;
    int sdkErrorCode = 0;
    QString url;
    QString description;
    QByteArray content;
    QString errorMsg;
    int errorCode = -1;
    bool bMd5Err = false;
    bool bUnzipErr = false;
};

// With addresses, the first that works is downloaded. Without, the marketplace is asked for the
// resource of this type and id, and the other fields tell it where the download came from.
struct DownloadArgs
{
    QString type;
    QString entrance;
    QString clientId;
    QString resourceKey;
    QString position;
    QString channel;
    QString secondChannel;
    int mode = 0;
    QString id;
    QString rid;
    QString reportId;
    QStringList urls;
    QString savePath;
    // How long the download may stand still; -1 for the usual time.
    int timeoutMs = -1;
    // A failed download leaves nothing, unless this is set: what it wrote, hidden beside the save
    // path, is then closed and left to the caller, who removes it with its folder.
    bool leavePartialFile = false;
};

struct DownloadSuccessInfo
{
    QString localPath;
    QString url;
    // Would hold the bytes under "fileByteArray", but a download is only ever streamed to its file.
    QVariantMap extra;
};

struct UploadArgs
{
    QStringList urls;
    RequestKind kind = Get;
    QVariantMap headers;
    QString moduleName;
    QString moduleVersion;
    // When set, this file is sent in place of the body.
    QString localFilePath;
};

} // namespace kvantilresnetwork

namespace kvantilresupload {

struct UploadSuccessInfo
{
    QString response;
    // The response's headers, under lower-case names.
    QVariantMap result;
};

} // namespace kvantilresupload
