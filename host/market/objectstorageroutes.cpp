#include "localmarket.h"
#include "routes.h"

#include <QUuid>

namespace {

constexpr char kBucket[] = "/orvo-cdn-vantil/orvo_cdn_vantil";
// Without a point, so that no level of it is "..".
constexpr char kObjectKey[] = "/storage/vantilresource/[\\w/]+";

QString objectPath(const LocalMarket &market, const QString &link)
{
    return market.folder() + "/objects" + link;
}

MarketResponse storeObject(const LocalMarket &market, const MarketRequest &request)
{
    static const QRegularExpression unusual("[^\\w.]");
    const QString name = QUuid::createUuid().toString(QUuid::Id128) + '.'
        + request.queryValue("suffix").remove(unusual);
    return request.saveBody(objectPath(market, request.captures[0] + '/' + name))
        ? MarketResponse::ofBytes(name.toUtf8())
        : MarketResponse::error(507, "cannotStore");
}

} // namespace

void addObjectStorageRoutes(LocalMarket &market)
{
    market.addRoute(
        "PUT", QStringLiteral("%1(%2)").arg(kBucket, kObjectKey),
        [&market](const MarketRequest &request) { return storeObject(market, request); });
    // An object's link is its key and its name.
    market.addRoute("GET", QStringLiteral("%1\\.[\\w.]*").arg(kObjectKey),
                    [&market](const MarketRequest &request) {
                        return MarketResponse::ofFile(objectPath(market, request.path));
                    });
}
