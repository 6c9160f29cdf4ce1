#pragma once

#include "ugcservice/kugcresourceinfo.h"

// Tells the data collection of an upload that has succeeded or failed.
void reportUgcUpload(const QString &mode, const KUgcResourceInfo &info);

// Tells the monitoring plug-in of one that has failed.
void monitorUgcUploadFailure(const KUgcResourceInfo &info);
