#pragma once

#include "kugcresourceinfo.h"

#include <QPointer>

class KUgcAsyncAction;
class KUgcServiceTask;
class KxCloudFileProxyExLib;

// Builds the tasks that upload, delete and download a user's resource.
class KVantilResourceUgcService : public QObject
{
    Q_OBJECT

public:
    explicit KVantilResourceUgcService(QObject *parent);

    KxCloudFileProxyExLib *cloudFileProxy() const;

    // Each task is a child of the service, has its own copy of the record, and is not yet started.
    KUgcServiceTask *createUploadTask(const KUgcResourceInfo &info);
    KUgcServiceTask *createDeleteTask(const KUgcResourceInfo &info);
    KUgcServiceTask *createDownloadTask(const KUgcResourceInfo &info);

    // The step that sees to the thumbnails. It has no parent.
    virtual KUgcAsyncAction *createPrepareAction(const KUgcResourceInfo &info);

    // In lower case. Empty for a type that only ever comes out of a document.
    static QStringList supportedSuffixes(int resType);
    // Translated.
    static QString resourceTypeName(int resType);

private:
    const QPointer<KxCloudFileProxyExLib> m_cloudFileProxy;
};

// The application that opens a template file; invalidApp for any other file, or a missing one.
int appTypeFromSuffix(const QString &filePath);
