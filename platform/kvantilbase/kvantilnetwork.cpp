#include "ikvantilnetwork.h"

#include <tlxlite/network/formencoding.h>
#include <tlxlite/network/khttptransfer.h>
#include <zorn/domains.h>
#include <zorn/pluginconfig.h>

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>

namespace {

class KVantilNetWork final : public IKVantilNetWork
{
public:
    void request(const QUrl &url, const QVariantMap &params, kvantilresnetwork::RequestKind kind,
                 const QString &pluginName, const QString &pluginVersion, BodyCallback onSuccess,
                 FailureCallback onFail, int timeoutMs, int, bool) override
    {
        KHttpRequest request;
        request.url = url;
        request.kind = kind;
        request.headers = params.value("header").toMap();
        request.setCaller(params.value("plgName", pluginName).toString(),
                          params.value("plgVersion", pluginVersion).toString());
        request.timeoutMs = timeoutMs;

        const QVariant data = params.value("data");
        if (data.userType() == QMetaType::QVariantMap) {
            request.headers.insert("Content-Type", "application/x-www-form-urlencoded");
            request.body = formEncoded(data.toMap());
        } else {
            request.body = data.toByteArray();
        }

        KHttpTransfer::start(
            request, [onSuccess](const KHttpResponse &response) { onSuccess(response.body); },
            std::move(onFail));
    }

    void uploadObject(const QByteArray &data, const QString &bucket, const QString &objectKey,
                      const QString &pluginName, const QString &pluginVersion,
                      NameCallback onSuccess, FailureCallback onFail, int timeoutMs,
                      const QString &suffix, const QString &) override
    {
        const QUrl url(zorn::domains::url("storage") + '/' + bucket + '/' + objectKey + '?'
                       + formEncoded({{"suffix", suffix}}));
        const auto onStored = [onSuccess, onFail](const QByteArray &body) {
            static const QRegularExpression storedName(R"(\A[\w.-]+\z)");
            if (storedName.match(body).hasMatch())
                onSuccess(body);
            else
                onFail({});
        };
        request(url, {{"data", data}}, kvantilresnetwork::Put, pluginName, pluginVersion, onStored,
                onFail, timeoutMs, 0, true);
    }

    void queryFlag(const QString &key, FlagCallback onResult, std::function<void()>) override
    {
        QTimer::singleShot(0, QCoreApplication::instance(), [key, onResult] {
            onResult(QDir(zorn::pluginconfig::getPluginPath(key, {})).exists());
        });
    }
};

} // namespace

IKVantilNetWork *GetVantilNetWork()
{
    static KVantilNetWork network;
    return QCoreApplication::instance() ? &network : nullptr;
}
