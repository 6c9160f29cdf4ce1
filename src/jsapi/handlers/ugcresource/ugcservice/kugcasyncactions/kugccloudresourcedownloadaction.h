#pragma once

#include "jsapi/handlers/ugcresource/ugcservice/ugccloudrequests.h"
#include "kugcasyncaction.h"
#include "legacy/thread/kpromise.h"

#include <QPointer>

class KxCloudFileProxyExLib;

// Brings the resource's file into its download folder, unless it is there already, and puts its
// path into the record.
class KUgcCloudResourceDownloadAction : public KUgcAsyncAction
{
    Q_OBJECT

public:
    explicit KUgcCloudResourceDownloadAction(QPointer<KxCloudFileProxyExLib> cloudFileProxy);

    void exec() override;

private:
    using Hop = vantil::base::PromiseCallback;

    void requestUrl(const Hop &resolve, const Hop &reject);
    void download(const Hop &resolve, const Hop &reject);
    bool completeIfOnDisk();
    UgcFailureCallback failure(const Hop &reject);

    const QPointer<KxCloudFileProxyExLib> m_cloudFileProxy;
    QString m_savePath;
    QString m_url;
};
