#pragma once

#include <tlxlite/network/records.h>

#include <QUrl>

#include <functional>

// The marketplace's network object. A request or upload ends in exactly one of its two callbacks,
// on a later turn of the GUI thread.
class IKVantilNetWork
{
public:
    using BodyCallback = std::function<void(const QByteArray &body)>;
    using NameCallback = std::function<void(const QString &storedName)>;
    using FlagCallback = std::function<void(const bool &flag)>;
    using FailureCallback = std::function<void(const kvantilresnetwork::DownloadFailInfo &info)>;

    // params["header"] is a map of HTTP headers. params["data"] is the body: a text or bytes, sent
    // as they are, or a map, sent as a form.
    virtual void request(const QUrl &url, const QVariantMap &params,
                         kvantilresnetwork::RequestKind kind, const QString &pluginName,
                         const QString &pluginVersion, BodyCallback onSuccess,
                         FailureCallback onFail, int timeoutMs, int retries, bool withCookies) = 0;

    virtual void uploadObject(const QByteArray &data, const QString &bucket,
                              const QString &objectKey, const QString &pluginName,
                              const QString &pluginVersion, NameCallback onSuccess,
                              FailureCallback onFail, int timeoutMs, const QString &suffix,
                              const QString &extra) = 0;

    // Whether the web package of this name is there.
    virtual void queryFlag(const QString &key, FlagCallback onResult,
                           std::function<void()> onProgress) = 0;

protected:
    ~IKVantilNetWork() = default;
};

// Resolved by name from the library "kvantilbase".
extern "C" Q_DECL_EXPORT IKVantilNetWork *GetVantilNetWork();
