/*
 * Serves the activities of a position from a JSON file, which publishActivities writes. The route
 * reads the file on each request, so newly published activities show without a restart.
 */
#include "localmarket.h"
#include "routes.h"
#include "suite/files.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>

namespace {

QString activitiesPath(const LocalMarket &market, const QString &position)
{
    // Encoding turns a slash in the position into %2F, so the name stays within the activities
    // folder.
    return market.folder() + "/activities/" + QUrl::toPercentEncoding(position) + ".json";
}

} // namespace

void addActivityRoutes(LocalMarket &market)
{
    market.addRoute("POST", "/corvan/config", [&market](const MarketRequest &request) {
        const QString path = activitiesPath(market, request.json().value("position").toString());
        // Text that is not a JSON array counts as no activities, and the reply has an empty list.
        const QJsonArray activities = QJsonDocument::fromJson(readFile(path)).array();

        QJsonArray items;
        for (const QJsonValue &activity : activities)
            items.append(QJsonObject{{"rawDataItem", activity}});
        return MarketResponse::ofJson({{"items", items}});
    });
}

void publishActivities(const LocalMarket &market, const QString &position,
                       const QJsonArray &activities)
{
    // qFatal ends the program, so a caller that gets control back can rely on the file.
    if (!writeFile(activitiesPath(market, position), QJsonDocument(activities).toJson()))
        qFatal("cannot write to %s", qPrintable(market.folder()));
}
