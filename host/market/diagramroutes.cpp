#include "localmarket.h"
#include "routes.h"

#include <QDir>
#include <QJsonArray>

namespace {

// Requests carry no login here, so all users share one company and two groups.
constexpr int kCompanyId = 300;
constexpr int kPersonalGroupId = 1001;
constexpr int kCompanyGroupId = 3001;

MarketResponse activeWorkspace(const MarketRequest &)
{
    return MarketResponse::ofJson({{"workspace", kCompanyId}});
}

MarketResponse personalGroup(const MarketRequest &)
{
    const QJsonObject group{{"groupid", QString::number(kPersonalGroupId)}};
    return MarketResponse::ofJson({{"result", "ok"}, {"group", group}});
}

MarketResponse companyGroups(const MarketRequest &request)
{
    if (request.captures[0].toInt() != kCompanyId)
        return MarketResponse::error(404, "companyNotExist");

    const QJsonObject group{{"type", "corpspecial"}, {"group_id", kCompanyGroupId}};
    return MarketResponse::ofJson({{"groups", QJsonArray{group}}});
}

// A diagram is a file that is named after its id and holds the form that asked for it.
MarketResponse createDiagram(const QDir &folder, const MarketRequest &request)
{
    const int groupId = request.captures[0].toInt();
    if (groupId != kPersonalGroupId && groupId != kCompanyGroupId)
        return MarketResponse::error(404, "groupNotExist");

    folder.mkpath(".");
    for (int id = 1;; ++id) {
        QFile file(folder.filePath(QString::number(id)));
        if (file.open(QIODevice::NewOnly) && file.write(request.body) >= 0 && file.flush())
            return MarketResponse::ofJson({{"id", id}});
        if (file.isOpen() || !file.exists())
            return MarketResponse::error(500, "cannotStore");
    }
}

} // namespace

void addDiagramRoutes(LocalMarket &market)
{
    market.addRoute("GET", "/compose/v1/users/self/workspaces", activeWorkspace);
    market.addRoute("GET", "/api/groups/private", personalGroup);
    market.addRoute("GET", "/groups/v1/companies/([^/]+)/users/self/groups/private", companyGroups);
    market.addRoute("POST", "/api/v3/groups/([^/]*)/files/new_empty",
                    [&market](const MarketRequest &request) {
                        return createDiagram(market.folder() + "/diagrams", request);
                    });
}
