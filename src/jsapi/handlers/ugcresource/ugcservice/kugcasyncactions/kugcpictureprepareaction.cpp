#include "kugcpictureprepareaction.h"

#include "core/base/kcontextbinder.h"
#include "jsapi/handlers/ugcresource/ugcservice/ugcthumbnail.h"
#include "legacy/thread/threadrunners.h"

#include <QFileInfo>
#include <QImageReader>

using namespace vantil::base;

constexpr int kMaxPictureSide = 800;

KUgcPicturePrepareAction::~KUgcPicturePrepareAction()
{
    // Removing a file can keep the thread waiting for the disk for longer than a frame. The
    // runner's one worker scales first, so the removal never meets the scaling.
    if (m_thumbnail) {
        postThreadRunnerTask(
            KThreadRunnerType::Default, [thumbnail = m_thumbnail](bool) { thumbnail->remove(); },
            VANTIL_FROM_HERE);
    }
}

void KUgcPicturePrepareAction::exec()
{
    prepare("gif", kMaxPictureSide);
}

bool KUgcPicturePrepareAction::isImageFormat(const QString &format, const QString &filePath)
{
    QImageReader reader(filePath);
    reader.setDecideFormatFromContent(true);
    return format == reader.format();
}

void KUgcPicturePrepareAction::prepare(const QString &ownFormat, int maxSide)
{
    if (!m_info)
        return failToStart();

    const QString path = m_info->localFilePath;
    if (!QFile::exists(path))
        fail();
    else if (m_info->suffix.toLower() != ownFormat)
        processImageCompress(maxSide);
    else if (isImageFormat(ownFormat, path))
        addThumbnail(path);
    else
        fail(KUgcEnum::GENERATE_THUMB_IMAGE_ERROR);
}

void KUgcPicturePrepareAction::processImageCompress(int maxSide)
{
    const QFileInfo image(m_info->localFilePath);
    if (image.size() > ugcMaxCompressFileSize())
        return complete();

    // Shared with the worker, so that the file goes even if it is made after this step has gone.
    m_thumbnail = std::make_shared<KUgcThumbnail>();
    const auto scale = [thumbnail = m_thumbnail, path = image.absoluteFilePath(), maxSide](bool) {
        thumbnail->create(path, maxSide);
    };
    const auto reply = [this](bool) {
        if (m_thumbnail->filePath().isEmpty())
            fail(KUgcEnum::GENERATE_THUMB_IMAGE_ERROR);
        else
            addThumbnail(m_thumbnail->filePath());
    };
    postTaskWithReply(KThreadRunnerType::Default, scale, VANTIL_FROM_HERE,
                      KContextBinder(this, reply));
}

void KUgcPicturePrepareAction::addThumbnail(const QString &filePath)
{
    m_info->localThumbFilePaths.append(filePath);
    complete();
}
