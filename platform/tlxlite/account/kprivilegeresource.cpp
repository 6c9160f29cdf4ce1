#include "kprivilegeresource.h"

#include <tlxlite/core/jsonhelper.h>
#include <tlxlite/network/khttptransfer.h>
#include <zorn/domains.h>

bool KPrivilegeResource::getCorvanConfigAsync(const QString &position, const QString &appKey,
                                              QObject *, const CorvanCallback &answer, bool, int,
                                              const QVariantMap &params, bool)
{
    const QVariantMap question{{"position", position}, {"appKey", appKey}, {"params", params}};

    KHttpRequest request;
    request.url = zorn::domains::url("vantilapiorvo") + "/corvan/config";
    request.kind = kvantilresnetwork::Post;
    request.headers.insert("Content-Type", "application/json");
    request.body = JsonHelper::variantMapSerialize(question).toUtf8();

    const auto readItems = [answer](const KHttpResponse &response) {
        const QJsonValue array = JsonHelper::convertByteArrayToQJson(response.body).value("items");
        QList<QJsonObject> items;
        for (const QJsonValue item : array.toArray())
            items.append(item.toObject());
        answer(array.isArray() ? CorvanStatus::Success : CorvanStatus::BadAnswer, items);
    };
    KHttpTransfer::start(request, readItems,
                         [answer](const auto &) { answer(CorvanStatus::RequestFailed, {}); });
    return true;
}
