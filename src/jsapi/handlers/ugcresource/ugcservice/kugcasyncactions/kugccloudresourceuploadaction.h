#pragma once

#include "jsapi/handlers/ugcresource/ugcservice/ugccloudrequests.h"
#include "kugcasyncaction.h"
#include "kugcrollback.h"
#include "legacy/thread/kpromise.h"

#include <QPointer>

class KxCloudFileProxyExLib;

// Puts the file into the cloud drive in three stages (ask for a slot, send the bytes, commit) and
// gives the record its cloud file id.
class KUgcCloudResourceUploadAction : public KUgcAsyncAction
{
    Q_OBJECT

public:
    explicit KUgcCloudResourceUploadAction(QPointer<KxCloudFileProxyExLib> cloudFileProxy);

    void exec() override;

    // Sends no further stage, and deletes the file that this step has committed or is committing.
    // An id that the record came with is never deleted.
    void cancel() override;

private:
    using Hop = vantil::base::PromiseCallback;

    void requestSlot(const Hop &resolve, const Hop &reject);
    void transfer(const Hop &resolve, const Hop &reject);
    bool takeReceipt(const QVariantMap &result);
    void commit(const Hop &resolve, const Hop &reject);
    void failWith(const Hop &reject);

    template<typename Callable>
    auto whileUploading(Callable callable);
    UgcFailureCallback failure(const Hop &reject);

    const QPointer<KxCloudFileProxyExLib> m_cloudFileProxy;
    const std::shared_ptr<KUgcRollback> m_rollback = std::make_shared<KUgcRollback>();
    bool m_uploading = false;

    // What each stage leaves for the next.
    QString m_cloudName;
    QVariantMap m_slot;
    QString m_key;
    QString m_etag;
};

// The cloud folder for a type of resource, translated, with "|" between its levels.
QString ugcCloudFolderName(int resType);

// A template keeps its name; any other file is named after its type, the time and its digest.
QString ugcCloudFileName(const KUgcResourceInfo &info);
