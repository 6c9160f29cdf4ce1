#include "resources/downloadplans.h"
#include "resources/kxresourceshandler.h"
#include "resources/resinfo.h"
#include "resources/resourcepaths.h"

#include <QFileInfo>

namespace {

struct ImageKeys
{
    // In resInfo.
    const char *url;
    const char *checksum;
    // Beside it.
    const char *path;
};

constexpr ImageKeys kMask{"maskUrl", "maskMd5", "picMaskPath"};
constexpr ImageKeys kPicture{"picUrl", "picMd5", "picPath"};

QString pathOf(const KxResourcesHandlerArgs &args, const ImageKeys &image)
{
    return args.params.value(image.path).toString();
}

// A mask and a picture, of which either may be left out.
class KxPictureMaskHandler : public KxResourcesHandler
{
public:
    using KxResourcesHandler::KxResourcesHandler;

    bool isResourceReady(const KxResourcesHandlerArgs &args) override
    {
        return QFileInfo::exists(pathOf(args, kMask)) && QFileInfo::exists(pathOf(args, kPicture));
    }

    void completeArgs(KxResourcesHandlerArgs &args) override
    {
        const QString folder = resourceFolder(args);
        for (const ImageKeys &image : {kMask, kPicture})
            args.params.insert(image.path, localPathInFolder(resInfoText(args, image.url), folder));
    }

    QString resourceLocalPath(KxResourcesHandlerArgs &args) override
    {
        return resourceFolder(args);
    }

    QString checkArgs(const KxResourcesHandlerArgs &args) override
    {
        const auto lacks = [&args](const char *key) { return resInfoText(args, key).isEmpty(); };
        if (lacks(kMask.url) && lacks(kPicture.url))
            return QStringLiteral("input json invalid. no maskUrl or no picUrl.");
        if (lacks(kMask.checksum) && lacks(kPicture.checksum))
            return QStringLiteral("input json invalid. no maskMd5 or no picMd5.");
        return {};
    }

    KxResourcesDownloadPlan downloadPlan(KxResourcesHandlerArgs &args) override
    {
        KxResourcesDownloadPlan plan = planForFolder(resourceLocalPath(args));
        fetchIfMissing(plan, args, resInfoText(args, kMask.url), pathOf(args, kMask));
        if (const QString url = resInfoText(args, kPicture.url); !url.isEmpty())
            fetchIfMissing(plan, args, url, pathOf(args, kPicture));
        return plan;
    }
};

const HandlerRegistration<KxPictureMaskHandler> registration("picturemask");

} // namespace
