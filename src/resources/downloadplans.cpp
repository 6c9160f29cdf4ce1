#include "downloadplans.h"

#include <QFileInfo>

KxResourcesDownloadItem downloadItem(const QStringList &urls, const QString &path,
                                     const QString &type, const QString &id)
{
    KxResourcesDownloadItem item;
    item.urls = urls;
    item.fileName = QFileInfo(path).fileName();
    item.args.type = type;
    item.args.id = id;
    return item;
}

KxResourcesDownloadPlan planForFolder(const QString &folder)
{
    KxResourcesDownloadPlan plan;
    plan.targetDir = folder;
    plan.flag = true;
    return plan;
}

KxResourcesDownloadPlan planForFile(const QString &path, const KxResourcesDownloadItem &item)
{
    KxResourcesDownloadPlan plan =
        planForFolder(path.isEmpty() ? QString() : QFileInfo(path).absolutePath());
    plan.items.append(item);
    return plan;
}

void fetchIfMissing(KxResourcesDownloadPlan &plan, const KxResourcesHandlerArgs &args,
                    const QString &url, const QString &path)
{
    if (!QFileInfo::exists(path))
        plan.items.append(downloadItem({url}, path, args.firstId, args.secondId));
}
