#pragma once

#include <QString>

class LocalMarket;

// The local marketplace's services, a file each.

void addDownloadRoutes(LocalMarket &market);
// Puts a resource up for download by its type and id. Returns its address.
QString publishResource(const LocalMarket &market, const QString &type, const QString &id,
                        const QByteArray &content);
