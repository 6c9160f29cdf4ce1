#pragma once

#include "jsapi/handlers/ugcresource/ugcservice/ugccloudrequests.h"
#include "kugcasyncaction.h"
#include "legacy/thread/kpromise.h"
#include "legacy/thread/kthreadrunner.h"

#include <QPointer>

#include <memory>

class KxCloudFileProxyExLib;
class KUgcPrivateDownload;

// Brings the resource's file into its download folder, unless it is there already, and puts its
// path into the record. The file is downloaded into a place of the step's own and goes to its name
// in the folder only when it is whole: when the record's md5 gives a digest, once it matches. The
// place is opened, checked and removed on workers of the insert's own, so no upload and no other
// insert delays it.
class KUgcCloudResourceDownloadAction : public KUgcAsyncAction
{
    Q_OBJECT

public:
    explicit KUgcCloudResourceDownloadAction(QPointer<KxCloudFileProxyExLib> cloudFileProxy);
    ~KUgcCloudResourceDownloadAction() override;

    void exec() override;
    void cancel() override;

private:
    using Hop = vantil::base::PromiseCallback;

    void openPlace(const Hop &resolve, const Hop &reject);
    void requestUrl(const Hop &resolve, const Hop &reject);
    void download(const Hop &resolve, const Hop &reject);
    bool completeIfOnDisk();
    void acceptDownload();
    void keepPlaced();
    void keep(const QString &file);
    UgcFailureCallback failure(const Hop &reject);

    const QPointer<KxCloudFileProxyExLib> m_cloudFileProxy;
    QString m_savePath;
    QString m_fileName;
    QString m_url;
    // Once it has been asked for.
    QString m_download;
    // Once the file is to be downloaded.
    std::shared_ptr<KUgcPrivateDownload> m_place;
    // While a download is being checked and given its name.
    vantil::base::ThreadTaskHandle m_settling;
};
