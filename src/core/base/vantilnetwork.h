#pragma once

#include <kvantilbase/ikvantilnetwork.h>

// The marketplace's network object; null while its library cannot be loaded.
IKVantilNetWork *getVantilNetWork();

// Sends a request in the module's name, with the usual time-out. One of the callbacks follows, on a
// later turn. Without a network object it returns false and calls neither.
[[nodiscard]] bool sendVantilRequest(const QUrl &url, const QVariantMap &params,
                                     kvantilresnetwork::RequestKind kind,
                                     IKVantilNetWork::BodyCallback onSuccess,
                                     IKVantilNetWork::FailureCallback onFail);

// One line, for the log.
QString downloadFailInfoToString(const kvantilresnetwork::DownloadFailInfo &info);
