#include "fonts.h"

#include "addresses.h"
#include "core/base/localfolders.h"
#include "downloadplans.h"
#include "resinfo.h"

#include <zorn/dirs.h>

#include <QDir>

static constexpr char kFontDownloadType[] = "font";

bool isVantilFontInstalled(const QString &fontName)
{
    // The name is a page's, which must not get to ask about files elsewhere.
    if (fontName != removeFileNameSpecials(fontName))
        return false;
    return QFileInfo::exists(zorn::dirs::officeHome() + QDir::separator() + "vantilFonts"
                             + QDir::separator() + fontName + ".ttf");
}

KxResourcesDownloadPlan fontDownloadPlan(const KxResourcesHandlerArgs &args, const QString &path)
{
    const QStringList urls =
        QStringList(resourceUrl(args)) + resInfoValue(args, "optionCdnUrlList").toStringList();
    return planForFile(path, downloadItem(urls, path, kFontDownloadType, args.secondId));
}

bool FontArchive::isMissing() const
{
    // No path means no font, unless it was the address that could not be given a path.
    const bool isNeeded = !path.isEmpty() || isFolderAddress(url);
    return isNeeded && !QFileInfo::exists(path) && !isVantilFontInstalled(fontName);
}

KxResourcesDownloadItem FontArchive::item() const
{
    return downloadItem({url}, path, kFontDownloadType, fontId);
}
