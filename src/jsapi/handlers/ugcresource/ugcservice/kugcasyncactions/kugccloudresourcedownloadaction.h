#pragma once

#include "jsapi/handlers/ugcresource/ugcservice/ugccloudrequests.h"
#include "kugcasyncaction.h"
#include "legacy/thread/kpromise.h"
#include "legacy/thread/kthreadrunner.h"

#include <QPointer>

class KxCloudFileProxyExLib;

// Brings the resource's file into its download folder, unless it is there already, and puts its
// path into the record. When the record's md5 is a digest, a download is kept only if it matches;
// the digest is worked out on the default runner.
class KUgcCloudResourceDownloadAction : public KUgcAsyncAction
{
    Q_OBJECT

public:
    explicit KUgcCloudResourceDownloadAction(QPointer<KxCloudFileProxyExLib> cloudFileProxy);

    void exec() override;
    void cancel() override;

private:
    using Hop = vantil::base::PromiseCallback;

    void requestUrl(const Hop &resolve, const Hop &reject);
    void download(const Hop &resolve, const Hop &reject);
    bool completeIfOnDisk();
    void acceptDownload();
    void check(const QString &file, const QString &md5);
    void keep(const QString &file);
    UgcFailureCallback failure(const Hop &reject);

    const QPointer<KxCloudFileProxyExLib> m_cloudFileProxy;
    QString m_savePath;
    QString m_url;
    // While a download is being checked.
    vantil::base::ThreadTaskHandle m_check;
    QString m_checkedFile;
};
