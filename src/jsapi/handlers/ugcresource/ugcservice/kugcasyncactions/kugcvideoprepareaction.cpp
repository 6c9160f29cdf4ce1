/*
 * Checks only that the record names a file that exists.
 */
#include "kugcvideoprepareaction.h"

#include <QFile>

void KUgcVideoPrepareAction::exec()
{
    if (!m_info)
        failToStart();
    else if (QFile::exists(m_info->localFilePath))
        complete();
    else
        fail();
}
