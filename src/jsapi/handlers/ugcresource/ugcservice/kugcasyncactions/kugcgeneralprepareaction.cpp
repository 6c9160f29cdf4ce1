/*
 * Succeeds only when the record names at least one thumbnail and each named file exists; it makes
 * none itself.
 */
#include "kugcgeneralprepareaction.h"

#include <QFile>

void KUgcGeneralPrepareAction::exec()
{
    if (!m_info)
        return failToStart();
    if (m_info->localThumbFilePaths.isEmpty())
        return fail();

    for (const QString &path : qAsConst(m_info->localThumbFilePaths)) {
        if (!QFile::exists(path))
            return fail(KUgcEnum::GENERATE_THUMB_IMAGE_ERROR);
    }
    complete();
}
