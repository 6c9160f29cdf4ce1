#pragma once

#include <tlxlite/network/records.h>

#include <functional>

// The requests of the marketplace's cloud tools, through which a user's files reach the cloud
// drive. Each ends in exactly one of its final callbacks: at once when it cannot be sent, otherwise
// on a later turn. Only a download can be stopped, and then it ends in neither.

using UgcFailureCallback = std::function<void(const kvantilresnetwork::DownloadFailInfo &)>;
using UgcTextCallback = std::function<void(const QString &)>;
using UgcPercentCallback = std::function<void(int)>;

// Asks where to store a file. onData is given the reply's "data", which may be empty.
void requestCloudUpload(const QVariantMap &body,
                        const std::function<void(const QVariantMap &)> &onData,
                        const UgcFailureCallback &onFail);

void uploadToStorageUrl(
    const QVariantMap &headers, const QString &url, const QString &filePath,
    const std::function<void(const QString &response, const QVariantMap &result)> &onDone,
    const UgcPercentCallback &onProgress, const UgcFailureCallback &onFail);

// Makes a stored file a cloud file. onId is given its id, or an empty text when the reply has none.
void commitCloudUpload(const QVariantMap &body, const UgcTextCallback &onId,
                       const UgcFailureCallback &onFail);

// onUrl is given the download address, or an empty text when the reply has none.
void requestCloudFileUrl(const QString &fileId, const UgcTextCallback &onUrl,
                         const UgcFailureCallback &onFail);

// Returns the download's id, which stopCloudDownload takes; empty when it could not be sent. One
// that fails has let go of its file before onFail, and leaves what it wrote as a stopped one does.
QString downloadCloudFile(const QString &url, const QString &filePath,
                          const std::function<void(const QByteArray &)> &onDone,
                          const UgcFailureCallback &onFail, const UgcPercentCallback &onProgress);
// A download that has not ended lets go of its file before this returns, and calls nothing more.
// What it has written stays, hidden in the file's folder, for the caller to remove with it.
void stopCloudDownload(const QString &id);

QString cloudDeleteUrl();
void requestCloudDelete(
    const QString &url, const QString &groupId, const QString &fileId,
    const std::function<void(bool deleted)> &onDone = [](bool) {});

// The cloud tools send an id as a number or as decimal text. Anything else is 0.
qint64 cloudIdOf(const QVariant &value);
