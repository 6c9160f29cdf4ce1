#include "kugcresourcefileinfoaction.h"

#include "core/base/kcontextbinder.h"
#include "jsapi/handlers/ugcresource/ugcservice/ugcfilehashes.h"
#include "legacy/thread/threadrunners.h"

#include <QFileInfo>

using namespace vantil::base;

namespace {

void describeFile(KUgcResourceInfo &info, const volatile bool &cancelled)
{
    const QFileInfo file(info.localFilePath);
    info.suffix = file.suffix().toLower();
    info.size = quint64(file.size());
    info.name = file.fileName();

    const QVariantMap digests = ugcFileHashes(file.absoluteFilePath(), cancelled);
    info.md5 = digests["md5"].toString();
    info.sha1 = digests["sha1"].toString();
    info.sha256 = digests["sha256"].toString();
}

} // namespace

void KUgcResourceFileInfoAction::exec()
{
    if (!m_info)
        return failToStart();
    if (!QFile::exists(m_info->localFilePath))
        return fail();

    // The worker has a record of its own.
    const auto described = std::make_shared<KUgcResourceInfo>(*m_info);
    m_hashing = postTaskWithReply(
        KThreadRunnerType::Default,
        [described](const volatile bool &cancelled) { describeFile(*described, cancelled); },
        VANTIL_FROM_HERE, KContextBinder(this, [this, described](bool) { adopt(*described); }));
}

// The runner has one worker, and the next upload is waiting for it.
void KUgcResourceFileInfoAction::cancel()
{
    if (m_hashing)
        m_hashing->cancel();
}

void KUgcResourceFileInfoAction::adopt(const KUgcResourceInfo &described)
{
    m_info->size = described.size;
    m_info->suffix = described.suffix;
    m_info->name = described.name;
    m_info->md5 = described.md5;
    m_info->sha1 = described.sha1;
    m_info->sha256 = described.sha256;

    // A record that came with a code has got this far so that its error event describes the file.
    if (m_info->errorCode != KUgcEnum::SUCCESS || m_info->md5.isEmpty())
        fail();
    else
        complete();
}
