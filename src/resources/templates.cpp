#include "templates.h"

#include "core/base/localfolders.h"
#include "resinfo.h"
#include "resourcepaths.h"

#include <QDir>

QString templateLocalPath(const KxResourcesHandlerArgs &args)
{
    const QString downloadPath = localPathFromUrl(args.firstId, args.secondId, resourceUrl(args));
    const QString displayName = removeFileNameSpecials(resInfoText(args, "fileName")).remove('"');
    const QString title = QFileInfo(displayName).completeBaseName();

    const QFileInfo download(downloadPath);
    const QString fileName = title + '.' + download.suffix();
    if (downloadPath.isEmpty() || title.isEmpty() || isDotLevel(fileName))
        return downloadPath;

    QString folder = download.path() + QDir::separator();
    if (!isDotLevel(download.completeBaseName()))
        folder += download.completeBaseName() + QDir::separator();
    return folder + fileName;
}

void completeTemplateArgs(KxResourcesHandlerArgs &args)
{
    setResInfoValue(args, "resourcePath", templateLocalPath(args));
    args.params.insert("applyResWithoutDocTab", false);
}
