#include "resources/kxresourceshandler.h"
#include "resources/templates.h"

namespace {

class KxTemplateHandler : public KxResourcesHandler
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
        return QStringList{action, "openWorkBench", "applyResWithoutDocTab"};
    }
};

const HandlerRegistration<KxTemplateHandler> registration("template");

} // namespace
