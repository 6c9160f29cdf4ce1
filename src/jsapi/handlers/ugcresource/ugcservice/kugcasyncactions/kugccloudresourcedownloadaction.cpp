#include "kugccloudresourcedownloadaction.h"

#include "cloudfile/kxcloudfileproxyexlib.h"
#include "core/base/kcontextbinder.h"
#include "core/base/localfolders.h"
#include "jsapi/handlers/ugcresource/ugcservice/ugcfilehashes.h"
#include "jsapi/handlers/ugcresource/ugcservice/ugcfolders.h"
#include "legacy/thread/threadrunners.h"

#include <QDir>

#include <memory>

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
        acceptDownload();
        resolve();
    };
    downloadCloudFile(m_url, m_savePath + QDir::separator() + cleanPathPart(m_info->name),
                      KContextBinder(this, onDone), failure(reject),
                      KContextBinder(this, [this](int percent) { reportProgress(percent); }));
}

// Someone put it there, so it is taken as it is.
bool KUgcCloudResourceDownloadAction::completeIfOnDisk()
{
    const QString file = ugcFindDownloadedFile(m_savePath, *m_info);
    if (file.isEmpty())
        return false;

    keep(file);
    return true;
}

// A body that ends with its connection, when no length was announced, or other bytes sent with
// success, make a download that looks whole. Only the digest tells.
void KUgcCloudResourceDownloadAction::acceptDownload()
{
    const QString file = ugcFindDownloadedFile(m_savePath, *m_info);
    const QString md5 = ugcMd5ToCheck(m_info->md5);
    if (file.isEmpty())
        fail(KUgcEnum::CLOUD_NETWORK_ERROR);
    else if (md5.isEmpty())
        keep(file);
    else
        check(file, md5);
}

void KUgcCloudResourceDownloadAction::check(const QString &file, const QString &md5)
{
    const auto matches = std::make_shared<bool>(false);
    // A file left behind would be taken as it is by the next insert.
    const auto compare = [file, md5, matches](const volatile bool &cancelled) {
        const QString digest = ugcFileMd5(file, cancelled);
        *matches = digest.compare(md5, Qt::CaseInsensitive) == 0;
        if (!*matches)
            QFile::remove(file);
    };
    const auto conclude = [this, file, matches](bool) {
        m_check.reset();
        if (*matches)
            keep(file);
        else
            fail(KUgcEnum::CLOUD_NETWORK_ERROR);
    };
    m_checkedFile = file;
    m_check = postTaskWithReply(KThreadRunnerType::Default, compare, VANTIL_FROM_HERE,
                                KContextBinder(this, conclude));
}

// The runner has one worker, and uploads wait for it. A check that is cancelled before it starts
// removes nothing, so the file goes here.
void KUgcCloudResourceDownloadAction::cancel()
{
    if (!m_check)
        return;
    m_check->cancel();
    QFile::remove(m_checkedFile);
}

void KUgcCloudResourceDownloadAction::keep(const QString &file)
{
    m_info->localFilePath = file;
    complete();
}

UgcFailureCallback KUgcCloudResourceDownloadAction::failure(const Hop &reject)
{
    return KContextBinder(this, [this, reject](const kvantilresnetwork::DownloadFailInfo &) {
        fail(KUgcEnum::CLOUD_NETWORK_ERROR);
        reject();
    });
}
