#include "resources/downloadplans.h"
#include "resources/fonts.h"
#include "resources/kxresourceshandler.h"
#include "resources/resinfo.h"
#include "resources/resourcepaths.h"

#include <QFileInfo>

#include <algorithm>

namespace {

constexpr char kMainPath[] = "resTLPath";
constexpr char kFonts[] = "resFontList";
constexpr char kFontPath[] = "resFontZipPath";

QString localPath(const KxResourcesHandlerArgs &args, const QString &url)
{
    return localPathFromUrl(args.firstId, args.secondId, url);
}

QString mainPath(const KxResourcesHandlerArgs &args)
{
    return args.params.value(kMainPath).toString();
}

FontArchive fontOf(const QVariant &entry)
{
    const QVariantMap font = entry.toMap();
    const QVariantMap fontInfo = font.value("fontInfo").toMap();
    return {font.value("onlineFontUrl").toString(), font.value(kFontPath).toString(),
            fontInfo.value("name").toString(), fontInfo.value("id").toString()};
}

// A main file, and an archive for each of its fonts that is not installed.
class KxTextBoxHandler : public KxResourcesHandler
{
public:
    using KxResourcesHandler::KxResourcesHandler;

    bool isResourceReady(const KxResourcesHandlerArgs &args) override
    {
        const QVariantList fonts = args.params.value(kFonts).toList();
        return QFileInfo::exists(mainPath(args))
            && std::none_of(fonts.begin(), fonts.end(),
                            [](const QVariant &entry) { return fontOf(entry).isMissing(); });
    }

    void completeArgs(KxResourcesHandlerArgs &args) override
    {
        resourceLocalPath(args);

        QVariantList fonts = resInfoValue(args, "fontList").toList();
        for (QVariant &entry : fonts) {
            QVariantMap font = entry.toMap();
            font.insert(kFontPath, localPath(args, fontOf(entry).url));
            entry = font;
        }
        args.params.insert(kFonts, fonts);
    }

    QString resourceLocalPath(KxResourcesHandlerArgs &args) override
    {
        const QString path = localPath(args, resourceUrl(args));
        args.params.insert(kMainPath, path);
        return path;
    }

    KxResourcesDownloadPlan downloadPlan(KxResourcesHandlerArgs &args) override
    {
        KxResourcesDownloadPlan plan = planForFolder(resourceFolder(args));
        fetchIfMissing(plan, args, resourceUrl(args), mainPath(args));

        const QVariantList fonts = args.params.value(kFonts).toList();
        for (const QVariant &entry : fonts) {
            FontArchive font = fontOf(entry);
            font.path = localPath(args, font.url);
            if (font.isMissing())
                plan.items.append(font.item());
        }
        return plan;
    }
};

const HandlerRegistration<KxTextBoxHandler> registration("textbox");

} // namespace
