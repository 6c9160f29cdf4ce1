#include "resources/kxresourceshandler.h"
#include "resources/resourcepaths.h"

namespace {

class KxTemplateHandler : public KxResourcesHandler
{
public:
    using KxResourcesHandler::KxResourcesHandler;

    void completeArgs(KxResourcesHandlerArgs &args) override
    {
        KxResourcesHandler::completeArgs(args);
        args.params.insert("applyResWithoutDocTab", false);
    }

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
