#include "resources/kxresourceshandler.h"
#include "resources/resinfo.h"

namespace {

// The host builds a data chart from its id, so there is no file to wait for.
class KxDsChartHandler : public KxResourcesHandler
{
public:
    using KxResourcesHandler::KxResourcesHandler;

    bool isResourceReady(const KxResourcesHandlerArgs &) override { return true; }

    QString checkArgs(const KxResourcesHandlerArgs &args) override
    {
        if (resInfoText(args, "dschart_id").isEmpty())
            return QStringLiteral("input json invalid. no dschart_id.");
        return {};
    }
};

const HandlerRegistration<KxDsChartHandler> registration("dscharts");

} // namespace
