#include "ugcuploadreport.h"

#include "core/base/datareport.h"
#include "core/base/moduleinfo.h"
#include "core/base/monitor.h"

#include <tlxlite/core/jsonhelper.h>

void reportUgcUpload(const QString &mode, const KUgcResourceInfo &info)
{
    postDataReportEvent("vantil_vantilstore_upload",
                        {{"upload_mode", mode},
                         {"name", info.name},
                         {"format", info.suffix},
                         {"app_type", QString::number(info.appType)},
                         {"res_type", QString::number(info.resType)},
                         {"md5", info.md5},
                         {"size", QString::number(info.size)},
                         {"cloud_fileid", info.cloudFileId},
                         {"has_thumb", info.localThumbFilePaths.isEmpty() ? "0" : "1"},
                         // The data collection spells this key so.
                         {"upload_eorrocode", QString::number(info.errorCode)}});
}

void monitorUgcUploadFailure(const KUgcResourceInfo &info)
{
    postMonitorFailure(kPluginName, "kvantilcorelite upload files",
                       JsonHelper::variantMapSerialize(resourceInfoToVariantMap(info)));
}
