#pragma once

#include <kvantilcorelite/ikvantilresourcehandler.h>

// The item that fetches the file at a path, as a download of this type and id.
KxResourcesDownloadItem downloadItem(const QStringList &urls, const QString &path,
                                     const QString &type, const QString &id);

// A plan for this folder that has no items yet.
KxResourcesDownloadPlan planForFolder(const QString &folder);

// The plan of a single file, whether or not it is there already.
KxResourcesDownloadPlan planForFile(const QString &path, const KxResourcesDownloadItem &item);

// Adds the download of one of the resource's files, unless something exists at its path.
void fetchIfMissing(KxResourcesDownloadPlan &plan, const KxResourcesHandlerArgs &args,
                    const QString &url, const QString &path);
