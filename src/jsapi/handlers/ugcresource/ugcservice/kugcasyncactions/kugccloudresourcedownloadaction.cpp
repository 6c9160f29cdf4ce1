#include "kugccloudresourcedownloadaction.h"

#include "cloudfile/kxcloudfileproxyexlib.h"
#include "core/base/kcontextbinder.h"
#include "core/base/localfolders.h"
#include "jsapi/handlers/ugcresource/ugcservice/ugcfilehashes.h"
#include "jsapi/handlers/ugcresource/ugcservice/ugcfolders.h"
#include "jsapi/handlers/ugcresource/ugcservice/ugcprivatedownload.h"
#include "legacy/thread/threadrunners.h"

#include <memory>

using namespace vantil::base;

KUgcCloudResourceDownloadAction::KUgcCloudResourceDownloadAction(
    QPointer<KxCloudFileProxyExLib> cloudFileProxy)
    : m_cloudFileProxy(std::move(cloudFileProxy))
{
}

KUgcCloudResourceDownloadAction::~KUgcCloudResourceDownloadAction()
{
    // Removing files can keep the thread waiting for the disk for longer than a frame. The runner's
    // one worker opens the place and checks the file first, so the removal never meets either.
    if (m_place) {
        postThreadRunnerTask(
            KThreadRunnerType::Default, [place = m_place](bool) { place->close(); },
            VANTIL_FROM_HERE);
    }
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

    m_fileName = cleanPathPart(m_info->name);
    m_place = std::make_shared<KUgcPrivateDownload>(m_savePath);
    KPromise::all({KContextBinder(this, [this](const auto &...hops) { openPlace(hops...); }),
                   KContextBinder(this, [this](const auto &...hops) { requestUrl(hops...); })})
        ->then(KContextBinder(this, [this](const auto &...hops) { download(hops...); }))
        ->start();
}

void KUgcCloudResourceDownloadAction::openPlace(const Hop &resolve, const Hop &reject)
{
    const auto opened = std::make_shared<bool>(false);
    const auto open = [place = m_place, opened](bool) { *opened = place->open(); };
    const auto conclude = [this, opened, resolve, reject](bool) {
        if (*opened)
            return resolve();
        // Where nothing can be written, no download could be.
        fail(KUgcEnum::CLOUD_NETWORK_ERROR);
        reject();
    };
    postTaskWithReply(KThreadRunnerType::Default, open, VANTIL_FROM_HERE,
                      KContextBinder(this, conclude));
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
    downloadCloudFile(m_url, m_place->filePath(m_fileName), KContextBinder(this, onDone),
                      failure(reject),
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
// success, make a download that looks whole. Only the digest tells, and until it has, the file
// stays in the step's own place: another insert of the record may have told its page of the final
// name.
void KUgcCloudResourceDownloadAction::acceptDownload()
{
    const QString md5 = ugcMd5ToCheck(m_info->md5);
    if (!md5.isEmpty())
        return check(md5);

    m_place->place(m_fileName);
    keepPlaced();
}

void KUgcCloudResourceDownloadAction::check(const QString &md5)
{
    const auto matches = std::make_shared<bool>(false);
    const auto compare = [place = m_place, name = m_fileName, md5,
                          matches](const volatile bool &cancelled) {
        const QString digest = ugcFileMd5(place->filePath(name), cancelled);
        *matches = digest.compare(md5, Qt::CaseInsensitive) == 0;
        if (*matches)
            place->place(name);
    };
    const auto conclude = [this, matches](bool) {
        m_check.reset();
        if (*matches)
            keepPlaced();
        else
            fail(KUgcEnum::CLOUD_NETWORK_ERROR);
    };
    m_check = postTaskWithReply(KThreadRunnerType::Default, compare, VANTIL_FROM_HERE,
                                KContextBinder(this, conclude));
}

// The runner has one worker, and uploads wait for it. What the check leaves goes with the place.
void KUgcCloudResourceDownloadAction::cancel()
{
    if (m_check)
        m_check->cancel();
}

// This step's file, or the one that another insert of the record placed first.
void KUgcCloudResourceDownloadAction::keepPlaced()
{
    if (!completeIfOnDisk())
        fail(KUgcEnum::CLOUD_NETWORK_ERROR);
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
