#include "core/base/clientinfo.h"
#include "resources/kxresourceshandler.h"
#include "resources/resourcepaths.h"

namespace {

class KxDiagramHandler : public KxResourcesHandler
{
public:
    using KxResourcesHandler::KxResourcesHandler;

    QString resourceLocalPath(KxResourcesHandlerArgs &args) override
    {
        return chartLocalPath(args);
    }

    QVariant actionList(const QString &action, bool flag) override
    {
        if (flag || !isHostOrve())
            return QStringList{action};
        return {};
    }
};

const HandlerRegistration<KxDiagramHandler> registration("smartgraph");

} // namespace
