/*
 * Checks what the request needs, sends it and turns its yes or no into the step's outcome.
 */
#include "kugccloudresourcedeleteaction.h"

#include "cloudfile/kxcloudfileproxyexlib.h"
#include "core/base/kcontextbinder.h"
#include "core/base/moduleinfo.h"
#include "jsapi/handlers/ugcresource/ugcservice/ugccloudrequests.h"

KUgcCloudResourceDeleteAction::KUgcCloudResourceDeleteAction(
    QPointer<KxCloudFileProxyExLib> cloudFileProxy)
    : m_cloudFileProxy(std::move(cloudFileProxy))
{
}

void KUgcCloudResourceDeleteAction::exec()
{
    // Has to come first, since the lines below use both pointers, and fail() itself reads the
    // record.
    if (!m_cloudFileProxy || !m_info)
        return failToStart();
    if (m_info->cloudFileId.isEmpty() || m_info->id.isEmpty())
        return fail();

    const auto onDone = [this](bool deleted) {
        // A false answer gets the same code whatever its cause.
        if (deleted)
            complete();
        else
            fail(KUgcEnum::CLOUD_NETWORK_ERROR);
    };
    requestCloudDelete(moduleSetting("ugcCloudDeleteUrl", cloudDeleteUrl()).toString(),
                       m_cloudFileProxy->corpSpecialGroupId(), m_info->cloudFileId,
                       KContextBinder(this, onDone));
}
