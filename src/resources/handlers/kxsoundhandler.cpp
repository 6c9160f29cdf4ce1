#include "resources/kxresourceshandler.h"
#include "resources/resourcepaths.h"

#include <zorn/product.h>

namespace {

class KxSoundHandler : public KxResourcesHandler
{
public:
    using KxResourcesHandler::KxResourcesHandler;

    QString resourceLocalPath(KxResourcesHandlerArgs &args) override
    {
        return mediaLocalPath(args);
    }

    QVariant actionList(const QString &action, bool flag) override
    {
        if (flag || zorn::appName().toLower() == "orvi")
            return QStringList{action, "openWorkBench"};
        return {};
    }
};

const HandlerRegistration<KxSoundHandler> registration("sound");

} // namespace
