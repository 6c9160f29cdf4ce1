#pragma once

#include <kvantilcorelite/resourcedownload.h>

namespace vantil::download {

// The work of the export DownloadResource. Neither callback may be empty.
void start(const QString &resourceId, int kind, const QVariantMap &params,
           const SuccessCallback &onSuccess, const FailureCallback &onFail);

} // namespace vantil::download
