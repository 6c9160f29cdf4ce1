#include "resources/fonts.h"
#include "resources/kxresourceshandler.h"

namespace {

class KxOrvoChangeTemplateHandler : public KxResourcesHandler
{
public:
    using KxResourcesHandler::KxResourcesHandler;

    QString checkArgs(const KxResourcesHandlerArgs &) override { return {}; }

    KxResourcesDownloadPlan downloadPlan(KxResourcesHandlerArgs &args) override
    {
        // It is no font, but it is fetched like one, down to the download type.
        return fontDownloadPlan(args, resourceLocalPath(args));
    }
};

const HandlerRegistration<KxOrvoChangeTemplateHandler> registration("orvochangetemplate");

} // namespace
