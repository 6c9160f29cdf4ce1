#include "kugccloudresourceuploadaction.h"

#include "cloudfile/kxcloudfileproxyexlib.h"
#include "core/base/kcontextbinder.h"
#include "jsapi/handlers/ugcresource/ugcservice/kvantilresourceugcservice.h"

#include <QDateTime>
#include <QFileInfo>
#include <QStorageInfo>

using namespace vantil::base;

namespace {

// 100 is kept for the commit.
constexpr int kMaxTransferPercent = 99;

// The drive keeps a copy of each file under its sync folder.
bool fitsCloudCache(quint64 size)
{
    QStorageInfo volume(KxCloudFileProxyExLib::syncFileRoot());
    if (!volume.isValid())
        volume = QStorageInfo::root();
    // A volume that cannot tell reports -1, and passes.
    return quint64(volume.bytesAvailable()) >= size;
}

} // namespace

KUgcCloudResourceUploadAction::KUgcCloudResourceUploadAction(
    QPointer<KxCloudFileProxyExLib> cloudFileProxy)
    : m_cloudFileProxy(std::move(cloudFileProxy))
{
}

// Ties a stage or a reply to this step, and drops it after a cancel.
template<typename Callable>
auto KUgcCloudResourceUploadAction::whileUploading(Callable callable)
{
    return KContextBinder(this, [this, callable](const auto &...args) {
        if (m_uploading)
            callable(args...);
    });
}

void KUgcCloudResourceUploadAction::exec()
{
    if (!m_info)
        return failToStart();
    if (!m_cloudFileProxy || !QFile::exists(m_info->localFilePath))
        return fail();
    if (!fitsCloudCache(m_info->size))
        return fail(KUgcEnum::CLOUD_CACHE_IS_FULL_ERROR);

    m_uploading = true;
    m_cloudName = ugcCloudFileName(*m_info);
    KPromise::create(whileUploading([this](const auto &...hops) { requestSlot(hops...); }))
        ->then(whileUploading([this](const auto &...hops) { transfer(hops...); }))
        ->then(whileUploading([this](const auto &...hops) { commit(hops...); }))
        ->start();
}

void KUgcCloudResourceUploadAction::cancel()
{
    m_uploading = false;
    m_rollback->request();
}

void KUgcCloudResourceUploadAction::requestSlot(const Hop &resolve, const Hop &reject)
{
    const QVariantMap body{{"folder", ugcCloudFolderName(m_info->resType).replace('|', '/')},
                           {"name", m_cloudName},
                           {"size", m_info->size},
                           {"sha256", m_info->sha256}};
    const auto onSlot = [this, resolve, reject](const QVariantMap &slot) {
        if (!slot.contains("request") || !slot.contains("url") || !slot.contains("parent_id"))
            return failWith(reject);
        m_slot = slot;
        resolve();
    };
    requestCloudUpload(body, whileUploading(onSlot), failure(reject));
}

void KUgcCloudResourceUploadAction::transfer(const Hop &resolve, const Hop &reject)
{
    const auto onStored = [this, resolve, reject](const QString &, const QVariantMap &result) {
        if (takeReceipt(result))
            resolve();
        else
            failWith(reject);
    };
    const auto onSent = [this](int percent) { reportProgress(qMin(percent, kMaxTransferPercent)); };

    const QVariantMap request = m_slot.value("request").toMap();
    uploadToStorageUrl(request["headers"].toMap(), request["url"].toString(), m_info->localFilePath,
                       whileUploading(onStored), whileUploading(onSent), failure(reject));
}

// Picks the key and the etag out of the storage's result. The slot tells their names, in the form
// "header.etag".
bool KUgcCloudResourceUploadAction::takeReceipt(const QVariantMap &result)
{
    const QVariantMap response = m_slot.value("response").toMap();
    const QString keyName = response["args_key"].toString().section('.', 1, 1);
    const QString etagName = response["args_etag"].toString().section('.', 1, 1);
    m_key = result[keyName].toString();
    m_etag = result[etagName].toString();
    return !result.isEmpty() && !keyName.isEmpty() && !etagName.isEmpty();
}

void KUgcCloudResourceUploadAction::commit(const Hop &resolve, const Hop &reject)
{
    const QVariantMap body{{"name", m_cloudName},
                           {"size", m_info->size},
                           {"etag", m_etag},
                           {"key", m_key},
                           {"sha1", m_info->sha1},
                           {"parentid", cloudIdOf(m_slot.value("parent_id"))},
                           {"store", m_slot.value("store")}};
    const auto report = whileUploading([this, resolve, reject](const QString &id) {
        if (id.isEmpty())
            return failWith(reject);
        m_info->cloudFileId = id;
        complete();
        resolve();
    });

    // The company group is read at the commit, not when a cancel comes: the delete that undoes the
    // commit is then whole as soon as the id arrives, and a cancel still sends it when the drive's
    // facade is gone by then. It also names the group that the file went to, should the user's
    // company change in between.
    const QString groupId = m_cloudFileProxy ? m_cloudFileProxy->corpSpecialGroupId() : QString();
    const auto onId = [rollback = m_rollback, groupId, report](const QString &id) {
        if (!id.isEmpty())
            rollback->provide([groupId, id] { requestCloudDelete(cloudDeleteUrl(), groupId, id); });
        report(id);
    };
    commitCloudUpload(body, onId, failure(reject));
}

void KUgcCloudResourceUploadAction::failWith(const Hop &reject)
{
    fail(KUgcEnum::CLOUD_NETWORK_ERROR);
    reject();
}

UgcFailureCallback KUgcCloudResourceUploadAction::failure(const Hop &reject)
{
    return whileUploading(
        [this, reject](const kvantilresnetwork::DownloadFailInfo &) { failWith(reject); });
}

QString ugcCloudFolderName(int resType)
{
    if (resType == KUgcEnum::TEMPLATE)
        return KVantilResourceUgcService::tr("My Template");

    const QStringList levels{KVantilResourceUgcService::tr("My Resource"),
                             KVantilResourceUgcService::tr("Vantil Resource"),
                             KVantilResourceUgcService::resourceTypeName(resType)};
    return levels.join('|');
}

QString ugcCloudFileName(const KUgcResourceInfo &info)
{
    const QFileInfo file(info.localFilePath);
    if (info.resType == KUgcEnum::TEMPLATE)
        return file.fileName();

    return QStringLiteral("%1_%2_%3.%4")
        .arg(KVantilResourceUgcService::resourceTypeName(info.resType),
             QString::number(QDateTime::currentMSecsSinceEpoch()), info.md5, file.suffix());
}
