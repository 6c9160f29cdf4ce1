#include "resources/kxresourceshandler.h"
#include "resources/templates.h"

namespace {

// A template that is not offered in the work bench.
class KxDataReportHandler : public KxResourcesHandler
{
public:
    using KxResourcesHandler::KxResourcesHandler;

    void completeArgs(KxResourcesHandlerArgs &args) override { completeTemplateArgs(args); }

    QString resourceLocalPath(KxResourcesHandlerArgs &args) override
    {
        return templateLocalPath(args);
    }

    QVariant actionList(const QString &action, bool) override
    {
        return QStringList{action, "applyResWithoutDocTab"};
    }
};

const HandlerRegistration<KxDataReportHandler> registration("datareport");

} // namespace
