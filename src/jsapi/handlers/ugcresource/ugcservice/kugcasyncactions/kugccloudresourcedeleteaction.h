#pragma once

#include "kugcasyncaction.h"

#include <QPointer>

class KxCloudFileProxyExLib;

// Deletes the resource's file from the cloud drive. The module's setting "ugcCloudDeleteUrl" may
// name another address for the request.
class KUgcCloudResourceDeleteAction : public KUgcAsyncAction
{
    Q_OBJECT

public:
    explicit KUgcCloudResourceDeleteAction(QPointer<KxCloudFileProxyExLib> cloudFileProxy);

    void exec() override;

private:
    const QPointer<KxCloudFileProxyExLib> m_cloudFileProxy;
};
