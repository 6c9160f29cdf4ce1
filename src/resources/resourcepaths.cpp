#include "resourcepaths.h"

#include "addresses.h"
#include "core/base/localfolders.h"
#include "resinfo.h"

#include <QDir>

QString resourceFolder(const QString &firstId, const QString &secondId)
{
    QStringList levels{"vantilresourceshop", firstId};
    if (!secondId.isEmpty())
        levels.append(secondId);
    return resourceLocalDir(levels);
}

QString resourceFolder(const KxResourcesHandlerArgs &args)
{
    return resourceFolder(args.firstId, args.secondId);
}

QString localPathInFolder(const QString &url, const QString &folder)
{
    QDir().mkpath(folder);
    return isFolderAddress(url) ? QString() : folder + fileNameOfUrl(url);
}

QString localPathFromUrl(const QString &firstId, const QString &secondId, const QString &url)
{
    if (withoutQuery(url).isEmpty())
        return {};
    return localPathInFolder(url, resourceFolder(firstId, secondId));
}

QString chartLocalPath(const KxResourcesHandlerArgs &args)
{
    const QString suffix = suffixOfUrl(percentDecoded(resourceUrl(args)));
    return suffix.isEmpty() ? QString() : resourceFolder(args) + "resource" + suffix;
}

QString mediaLocalPath(const KxResourcesHandlerArgs &args)
{
    return localPathFromUrl(args.firstId, args.secondId, percentDecoded(resourceUrl(args)));
}
