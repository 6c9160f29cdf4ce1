#pragma once

#include "kugcasyncaction.h"

#include <QPointer>

class KxCloudFileProxyExLib;

// Makes sure that the file exists and that the cloud drive will take it.
class KUgcResourceFileCheckAction : public KUgcAsyncAction
{
    Q_OBJECT

public:
    explicit KUgcResourceFileCheckAction(QPointer<KxCloudFileProxyExLib> cloudFileProxy);

    void exec() override;

private:
    void checkStorage(qint64 used, qint64 total);

    const QPointer<KxCloudFileProxyExLib> m_cloudFileProxy;
};

// Why a drive with these storage figures would refuse the file; SUCCESS when it would not.
KUgcEnum::KUgcErrorCode ugcCloudRefusal(KxCloudFileProxyExLib &drive, const QString &filePath,
                                        qint64 used, qint64 total);
