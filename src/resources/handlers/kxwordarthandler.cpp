#include "resources/addresses.h"
#include "resources/downloadplans.h"
#include "resources/fonts.h"
#include "resources/kxresourceshandler.h"
#include "resources/resinfo.h"
#include "resources/resourcepaths.h"

#include <QFileInfo>

namespace {

constexpr char kArchivePath[] = "resZipPath";
constexpr char kFontPath[] = "onlineFontZipPath";

QString archivePath(const KxResourcesHandlerArgs &args)
{
    return args.params.value(kArchivePath).toString();
}

QString fontUrl(const KxResourcesHandlerArgs &args)
{
    return resInfoText(args, "onlineFontUrl");
}

FontArchive fontOf(const KxResourcesHandlerArgs &args)
{
    // Word art names its font by a file name.
    const QVariantMap fontInfo = resInfoValue(args, "fontInfo").toMap();
    return {fontUrl(args), args.params.value(kFontPath).toString(),
            QFileInfo(fontInfo.value("name").toString()).baseName(),
            fontInfo.value("id").toString()};
}

// An archive, and that of its font unless the font is installed.
class KxWordArtHandler : public KxResourcesHandler
{
public:
    using KxResourcesHandler::KxResourcesHandler;

    bool isResourceReady(const KxResourcesHandlerArgs &args) override
    {
        return QFileInfo::exists(archivePath(args)) && !fontOf(args).isMissing();
    }

    void completeArgs(KxResourcesHandlerArgs &args) override
    {
        const QString folder = resourceFolder(args);
        args.params.insert(kArchivePath, localPathInFolder(resourceUrl(args), folder));
        args.params.insert(kFontPath, localPathInFolder(fontUrl(args), folder));
    }

    QString resourceLocalPath(KxResourcesHandlerArgs &args) override
    {
        const QString path =
            localPathInFolder(percentDecoded(resourceUrl(args)), resourceFolder(args));
        args.params.insert(kArchivePath, path);
        return path;
    }

    KxResourcesDownloadPlan downloadPlan(KxResourcesHandlerArgs &args) override
    {
        KxResourcesDownloadPlan plan = planForFolder(resourceFolder(args));
        fetchIfMissing(plan, args, resourceUrl(args), archivePath(args));
        if (const FontArchive font = fontOf(args); font.isMissing())
            plan.items.append(font.item());
        return plan;
    }
};

const HandlerRegistration<KxWordArtHandler> registration("wordart");

} // namespace
