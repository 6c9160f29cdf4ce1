#include "kugccloudresourcedownloadaction.h"

#include "cloudfile/kxcloudfileproxyexlib.h"
#include "core/base/kcontextbinder.h"
#include "core/base/localfolders.h"
#include "jsapi/handlers/ugcresource/ugcservice/ugcfilehashes.h"
#include "jsapi/handlers/ugcresource/ugcservice/ugcfolders.h"
#include "jsapi/handlers/ugcresource/ugcservice/ugcprivatedownload.h"

#include <memory>

using namespace vantil::base;

namespace {

// The md5 names the download folder as it is cleaned, so "D?" shares the folder of the digest D,
// and its download is checked against D.
QString digestToCheck(const KUgcResourceInfo &info)
{
    return ugcMd5ToCheck(cleanPathPart(info.md5));
}

} // namespace

KUgcCloudResourceDownloadAction::KUgcCloudResourceDownloadAction(
    QPointer<KxCloudFileProxyExLib> cloudFileProxy)
    : m_cloudFileProxy(std::move(cloudFileProxy))
{
}

KUgcCloudResourceDownloadAction::~KUgcCloudResourceDownloadAction()
{
    // It writes into the place until it ends, so it lets go of its file before the place can go.
    stopCloudDownload(m_download);
    // Removing files can keep the thread waiting for the disk for longer than a frame. Whichever
    // worker lets go of the place last closes it, so the removal never meets the opening or the
    // check.
    if (m_place)
        postPlaceTask([place = std::move(m_place)](bool) {}, VANTIL_FROM_HERE);
}

void KUgcCloudResourceDownloadAction::exec()
{
    if (!m_cloudFileProxy || !m_info)
        return failToStart();
    if (m_info->cloudFileId.isEmpty())
        return fail();

    m_savePath = ugcDownloadDir(*m_info);
    if (completeIfOnDisk()) {
        postPlaceTask([](bool) { KUgcPrivateDownload::removeLeftovers(); }, VANTIL_FROM_HERE);
        return;
    }

    m_fileName = cleanPathPart(m_info->name);
    m_place = std::make_shared<KUgcPrivateDownload>();
    KPromise::all({KContextBinder(this, [this](const auto &...hops) { openPlace(hops...); }),
                   KContextBinder(this, [this](const auto &...hops) { requestUrl(hops...); })})
        ->then(KContextBinder(this, [this](const auto &...hops) { download(hops...); }))
        ->start();
}

void KUgcCloudResourceDownloadAction::openPlace(const Hop &resolve, const Hop &reject)
{
    const auto opened = std::make_shared<bool>(false);
    // Cleared first, so that the download is asked for only once they have gone.
    const auto open = [place = m_place, opened](bool) {
        KUgcPrivateDownload::removeLeftovers();
        *opened = place->open();
    };
    const auto conclude = [this, opened, resolve, reject](bool) {
        if (*opened)
            return resolve();
        // Where nothing can be written, no download could be.
        fail(KUgcEnum::CLOUD_NETWORK_ERROR);
        reject();
    };
    postPlaceTask(open, VANTIL_FROM_HERE, KContextBinder(this, conclude));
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
    m_download = downloadCloudFile(
        m_url, m_place->filePath(m_fileName), KContextBinder(this, onDone), failure(reject),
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
    const auto whole = std::make_shared<bool>(false);
    const auto settle = [place = m_place, name = m_fileName, folder = m_savePath, info = *m_info,
                         whole](const volatile bool &cancelled) {
        const QString file = place->filePath(name);
        const QString md5 = digestToCheck(info);
        *whole =
            md5.isEmpty() || ugcFileMd5(file, cancelled).compare(md5, Qt::CaseInsensitive) == 0;
        // A file that the lookup passes over would stay at its name for good, and every insert of
        // the record would download it again.
        if (*whole && !ugcFindDownloadedFile(place->path(), info).isEmpty())
            place->moveTo(name, folder, cancelled);
    };
    const auto conclude = [this, whole](bool) {
        m_settling.reset();
        if (*whole)
            keepPlaced();
        else
            fail(KUgcEnum::CLOUD_NETWORK_ERROR);
    };
    m_settling = postPlaceTask(settle, VANTIL_FROM_HERE, KContextBinder(this, conclude));
}

// What the check leaves goes with the place.
void KUgcCloudResourceDownloadAction::cancel()
{
    if (m_settling)
        m_settling->cancel();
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
