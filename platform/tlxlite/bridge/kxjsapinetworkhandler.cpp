#include "kxjsapinetworkhandler.h"

#include "webreply.h"

#include <tlxlite/network/khttptransfer.h>

using namespace kvantilresnetwork;

static WebReply responseReply(int status, const QByteArray &body)
{
    return WebReply::ok(
        QVariantMap{{"status", status}, {"body", QString::fromUtf8(body.data(), body.size())}});
}

void KxJSApiNetworkHandler::httpRequest(KxWebViewJSContext &context)
{
    const auto answer = [page = QPointer(jsObject()), context](const WebReply &reply) {
        reply.publish(page, context);
    };

    static const QMap<QString, RequestKind> kinds{
        {"GET", Get}, {"POST", Post}, {"PUT", Put}, {"DELETE", Delete}};
    const QVariantMap args = parseContextArgs(context, true);
    const QString method = args.value("method", "GET").toString().toUpper();
    if (!kinds.contains(method))
        return QTimer::singleShot(0, this, [answer] { answer(WebReply::error("unknown method")); });

    KHttpRequest request;
    request.url = args.value("url").toString();
    request.kind = kinds.value(method);
    request.headers = args.value("headers").toMap();
    request.body = args.value("body").toString().toUtf8();

    KHttpTransfer::start(
        request,
        [answer](const KHttpResponse &response) {
            answer(responseReply(response.status, response.body));
        },
        [answer](const DownloadFailInfo &failure) {
            // What the server has refused is a response to a page, like any other.
            constexpr int kFirstRefusingStatus = 300;
            answer(failure.httpStatusCode >= kFirstRefusingStatus
                       ? responseReply(failure.httpStatusCode, failure.content)
                       : WebReply::error(failure.description));
        });
}
