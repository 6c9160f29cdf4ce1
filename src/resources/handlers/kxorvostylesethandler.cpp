#include "resources/kxresourceshandler.h"

namespace {

class KxOrvoStyleSetHandler : public KxResourcesHandler
{
public:
    using KxResourcesHandler::KxResourcesHandler;

    QString checkArgs(const KxResourcesHandlerArgs &) override { return {}; }
};

const HandlerRegistration<KxOrvoStyleSetHandler> registration("orvostyleset");

} // namespace
