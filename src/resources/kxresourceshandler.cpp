#include "kxresourceshandler.h"

#include "downloadplans.h"
#include "resinfo.h"
#include "resourcepaths.h"

#include <QFileInfo>

KxResourcesHandler::KxResourcesHandler(QObject *parent)
    : QObject(parent)
{
}

bool KxResourcesHandler::isResourceReady(const KxResourcesHandlerArgs &args)
{
    return QFileInfo::exists(resourcePath(args));
}

void KxResourcesHandler::completeArgs(KxResourcesHandlerArgs &args)
{
    setResInfoValue(args, "resourcePath", resourceLocalPath(args));
}

QString KxResourcesHandler::resourceLocalPath(KxResourcesHandlerArgs &args)
{
    return resourceFolder(args) + "resource.vantil";
}

QString KxResourcesHandler::hoverImagePath(const KxResourcesHandlerArgs &)
{
    return {};
}

QString KxResourcesHandler::checkArgs(const KxResourcesHandlerArgs &args)
{
    if (resourceUrl(args).isEmpty())
        return QStringLiteral("input json invalid. no url.");
    return {};
}

QVariant KxResourcesHandler::actionList(const QString &action, bool)
{
    return action;
}

KxResourcesDownloadPlan KxResourcesHandler::downloadPlan(KxResourcesHandlerArgs &args)
{
    const QString path = resourcePath(args);
    KxResourcesDownloadItem item =
        downloadItem({resourceUrl(args)}, path, args.firstId, args.secondId);
    item.args.urls = item.urls;
    item.args.savePath = path;
    return planForFile(path, item);
}
