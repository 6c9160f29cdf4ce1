#pragma once

#include <QStringList>

class LocalMarket;
class QJsonArray;

// The local marketplace's services, a file each.

void addActivityRoutes(LocalMarket &market);
// Replaces the activities of a placement.
void publishActivities(const LocalMarket &market, const QString &position,
                       const QJsonArray &activities);

// The operation buttons' styles, the same for every scene.
void addButtonRoutes(LocalMarket &market);

void addCalendarRoutes(LocalMarket &market);

// The workspace, the groups and the new file of an online diagram.
void addDiagramRoutes(LocalMarket &market);

void addCloudToolsRoutes(LocalMarket &market);
// The cloud files that uploads have left and no deletion has removed.
QStringList committedFileIds(const LocalMarket &market);

void addCollectionRoutes(LocalMarket &market);
QStringList collectionRecordIds(const LocalMarket &market);

void addObjectStorageRoutes(LocalMarket &market);

void addDownloadRoutes(LocalMarket &market);
// Puts a resource up for download by its type and id. Returns its address.
QString publishResource(const LocalMarket &market, const QString &type, const QString &id,
                        const QByteArray &content);
