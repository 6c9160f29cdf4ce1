#include "core/base/localfolders.h"
#include "resources/addresses.h"
#include "resources/kxresourceshandler.h"
#include "resources/resinfo.h"

namespace {

// The one way of adding a frame that needs an address.
constexpr int kAddByDownload = 2;

// All frames share one folder, each under its id.
class KxPictureFrameHandler : public KxResourcesHandler
{
public:
    using KxResourcesHandler::KxResourcesHandler;

    QString resourceLocalPath(KxResourcesHandlerArgs &args) override
    {
        const QString folder = resourceLocalDir({"onlinepicframe", "download"});
        const QString suffix = suffixOfUrl(resourceUrl(args));
        const QString fileName =
            cleanPathPart(args.secondId) + (suffix.isEmpty() ? ".zip" : suffix);
        return namesAFolder(fileName) ? QString() : folder + fileName;
    }

    QString checkArgs(const KxResourcesHandlerArgs &args) override
    {
        if (resInfoValue(args, "sAddType").toInt() == kAddByDownload && resourceUrl(args).isEmpty())
            return QStringLiteral("input json invalid. no resourceUrl.");
        return {};
    }

    KxResourcesDownloadPlan downloadPlan(KxResourcesHandlerArgs &args) override
    {
        KxResourcesDownloadPlan plan = KxResourcesHandler::downloadPlan(args);
        plan.flag = false;
        return plan;
    }
};

const HandlerRegistration<KxPictureFrameHandler> registration("pictureframe");

} // namespace
