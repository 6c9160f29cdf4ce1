#include "resources/kxresourceshandler.h"
#include "resources/resourcepaths.h"

namespace {

class KxVideoHandler : public KxResourcesHandler
{
public:
    using KxResourcesHandler::KxResourcesHandler;

    QString resourceLocalPath(KxResourcesHandlerArgs &args) override
    {
        return mediaLocalPath(args);
    }

    QVariant actionList(const QString &, bool) override { return {}; }
};

const HandlerRegistration<KxVideoHandler> registration("video");

} // namespace
