#pragma once

#include <kvantilcorelite/ikvantilresourcehandler.h>

// Whether the suite has the marketplace font of this name, given without ".ttf".
bool isVantilFontInstalled(const QString &fontName);

// The plan that fetches the resource to a path as a font download, from its main address or from
// one of "optionCdnUrlList".
KxResourcesDownloadPlan fontDownloadPlan(const KxResourcesHandlerArgs &args, const QString &path);

// The archive of a font that another resource is set in.
struct FontArchive
{
    // True when the resource needs it, and neither it nor the installed font is there.
    bool isMissing() const;
    KxResourcesDownloadItem item() const;

    QString url;
    QString path;
    QString fontName;
    QString fontId;
};
