#include "resources/kxresourceshandler.h"
#include "resources/resourcepaths.h"

namespace {

class KxChartHandler : public KxResourcesHandler
{
public:
    using KxResourcesHandler::KxResourcesHandler;

    QString resourceLocalPath(KxResourcesHandlerArgs &args) override
    {
        return chartLocalPath(args);
    }
};

const HandlerRegistration<KxChartHandler> registration("charts");

} // namespace
