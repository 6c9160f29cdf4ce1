#pragma once

#include "kugcresourceinfo.h"

// The folder that a resource is downloaded into, without a final separator. It is created when it
// is missing.
QString ugcDownloadDir(const KUgcResourceInfo &info);

// The first file in the folder that has the record's suffix, in any case; empty when there is none.
QString ugcFindDownloadedFile(const QString &folder, const KUgcResourceInfo &info);

// Where the user finds inserted fonts: a folder on the desktop, with a final separator. It is
// created when it is missing.
QString ugcFontCopyDir();
