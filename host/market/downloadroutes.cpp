#include "localmarket.h"
#include "routes.h"
#include "suite/files.h"

#include <QUrl>

namespace {

// One file name for the two, whatever characters they hold.
QString resourcePath(const LocalMarket &market, const QString &type, const QString &id)
{
    return market.folder() + "/resources/" + QUrl::toPercentEncoding(type + '/' + id);
}

} // namespace

void addDownloadRoutes(LocalMarket &market)
{
    market.addRoute("GET", "/download/([^/]+)/(.+)", [&market](const MarketRequest &request) {
        return MarketResponse::ofFile(
            resourcePath(market, request.captures[0], request.captures[1]));
    });
}

QString publishResource(const LocalMarket &market, const QString &type, const QString &id,
                        const QByteArray &content)
{
    if (!writeFile(resourcePath(market, type, id), content))
        qFatal("cannot write to %s", qPrintable(market.folder()));
    return market.url() + "/download/" + QUrl::toPercentEncoding(type) + '/'
        + QUrl::toPercentEncoding(id);
}
