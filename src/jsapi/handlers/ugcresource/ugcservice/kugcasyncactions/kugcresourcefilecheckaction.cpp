/*
 * Checks the local file first, then asks the drive for its storage figures; checkStorage() passes
 * the reply to ugcCloudRefusal() and ends the step with the code it returns.
 */
#include "kugcresourcefilecheckaction.h"

#include "cloudfile/kxcloudfileproxyexlib.h"
#include "core/base/kcontextbinder.h"

#include <QFileInfo>

KUgcResourceFileCheckAction::KUgcResourceFileCheckAction(
    QPointer<KxCloudFileProxyExLib> cloudFileProxy)
    : m_cloudFileProxy(std::move(cloudFileProxy))
{
}

void KUgcResourceFileCheckAction::exec()
{
    if (!m_cloudFileProxy || !m_info)
        return failToStart();
    if (!QFile::exists(m_info->localFilePath))
        return fail();

    m_cloudFileProxy->getCloudStorageInfo(KContextBinder(
        this, [this](const QString &, qint64 used, qint64 total) { checkStorage(used, total); }));
}

void KUgcResourceFileCheckAction::checkStorage(qint64 used, qint64 total)
{
    // The reply comes later, and the proxy may have been destroyed since exec() tested it.
    if (!m_cloudFileProxy)
        return fail();

    // SUCCESS is 0, so the branch is taken for a real refusal only.
    if (const auto refusal = ugcCloudRefusal(*m_cloudFileProxy, m_info->localFilePath, used, total))
        fail(refusal);
    else
        succeed();
}

KUgcEnum::KUgcErrorCode ugcCloudRefusal(KxCloudFileProxyExLib &drive, const QString &filePath,
                                        qint64 used, qint64 total)
{
    if (drive.isPersonalWorkspaceForbid())
        return KUgcEnum::CLOUD_PERSONAL_WORKSPACE_FORBID;

    // As integers, the figures of a garbled reply could overflow.
    const double freeSpace = double(total) - double(used);
    // The comparison is strict: with 90 of 100 bytes used, a file of 9 bytes passes and one of 10
    // is refused.
    return double(QFileInfo(filePath).size()) < freeSpace ? KUgcEnum::SUCCESS
                                                          : KUgcEnum::CLOUD_SPACE_NOT_ENOUGH;
}
