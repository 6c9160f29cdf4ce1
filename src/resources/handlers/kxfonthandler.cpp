#include "resources/addresses.h"
#include "resources/fonts.h"
#include "resources/kxresourceshandler.h"
#include "resources/resinfo.h"
#include "resources/resourcepaths.h"

namespace {

class KxFontHandler : public KxResourcesHandler
{
public:
    using KxResourcesHandler::KxResourcesHandler;

    QString resourceLocalPath(KxResourcesHandlerArgs &args) override
    {
        return localPathInFolder(percentDecoded(resourceUrl(args)), resourceFolder(args));
    }

    QVariant actionList(const QString &, bool) override
    {
        return QStringList{"openWorkBench", "font", "fontByPic", "bNewHoverImage"};
    }

    KxResourcesDownloadPlan downloadPlan(KxResourcesHandlerArgs &args) override
    {
        return fontDownloadPlan(args, resourceLocalPath(args));
    }
};

const HandlerRegistration<KxFontHandler> registration("font");

} // namespace
