#include "kugccloudresourcedownloadaction.h"

#include "cloudfile/kxcloudfileproxyexlib.h"
#include "core/base/kcontextbinder.h"
#include "core/base/localfolders.h"
#include "jsapi/handlers/ugcresource/ugcservice/ugcfolders.h"

#include <QDir>

using namespace vantil::base;

KUgcCloudResourceDownloadAction::KUgcCloudResourceDownloadAction(
    QPointer<KxCloudFileProxyExLib> cloudFileProxy)
    : m_cloudFileProxy(std::move(cloudFileProxy))
{
}

void KUgcCloudResourceDownloadAction::exec()
{
    if (!m_cloudFileProxy || !m_info)
        return failToStart();
    if (m_info->cloudFileId.isEmpty())
        return fail();

    m_savePath = ugcDownloadDir(*m_info);
    if (completeIfOnDisk())
        return;

    KPromise::create(KContextBinder(this, [this](const auto &...hops) { requestUrl(hops...); }))
        ->then(KContextBinder(this, [this](const auto &...hops) { download(hops...); }))
        ->start();
}

void KUgcCloudResourceDownloadAction::requestUrl(const Hop &resolve, const Hop &reject)
{
    const auto onUrl = [this, resolve](const QString &url) {
        m_url = url;
        resolve();
    };
    requestCloudFileUrl(m_info->cloudFileId, KContextBinder(this, onUrl), failure(reject));
}

void KUgcCloudResourceDownloadAction::download(const Hop &resolve, const Hop &reject)
{
    const auto onDone = [this, resolve](const QByteArray &) {
        if (!completeIfOnDisk())
            fail(KUgcEnum::CLOUD_NETWORK_ERROR);
        resolve();
    };
    downloadCloudFile(m_url, m_savePath + QDir::separator() + cleanPathPart(m_info->name),
                      KContextBinder(this, onDone), failure(reject),
                      KContextBinder(this, [this](int percent) { reportProgress(percent); }));
}

bool KUgcCloudResourceDownloadAction::completeIfOnDisk()
{
    const QString file = ugcFindDownloadedFile(m_savePath, *m_info);
    if (file.isEmpty())
        return false;

    m_info->localFilePath = file;
    complete();
    return true;
}

UgcFailureCallback KUgcCloudResourceDownloadAction::failure(const Hop &reject)
{
    return KContextBinder(this, [this, reject](const kvantilresnetwork::DownloadFailInfo &) {
        fail(KUgcEnum::CLOUD_NETWORK_ERROR);
        reject();
    });
}
