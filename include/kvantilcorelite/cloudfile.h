#pragma once

#include <QString>
#include <QVariant>

#include <functional>

// The records and callbacks of the cloud-drive exports.

struct UploadFileState
{
    // For a failed request: the state of its reply, and which one it was.
    qint64 state = 0;
    QString method;

    qint64 progress = 0;
    qint64 uploadCode = 0; // not 0 when the service has given the upload up
    QString errorString;
    QString fileId;
    QString groupId;
    QString fileName;
    QString mtime;
    qint64 size = 0;
};

struct DownloadFileState
{
    // For a failed request: the state of its reply, and which one it was.
    qint64 state = 0;
    QString method;

    QString localPath;
    QString groupId;
    QString parentId;
    qint64 size = 0;
    qint64 timestamp = 0;
    QString fileId;
    int percent = 0;
    QString msg;
    QString result;
};

using CloudUploadCallback = std::function<void(const QString &taskId, const UploadFileState &)>;
using CloudDownloadCallback = std::function<void(const QString &taskId, const DownloadFileState &)>;
using CloudDeleteCallback = std::function<void(const QString &taskId, bool ok, qint64 code)>;
using CloudStorageCallback =
    std::function<void(const QString &requestId, qint64 used, qint64 total)>;
using WorkspaceForbidCallback = std::function<void(bool forbidden)>;
using CorpGroupCallback = std::function<void(const QString &groupId)>;
using ShareLinkCallback = std::function<void(bool ok, const QVariantMap &info)>;
