#include "kxcommonjsapi.h"

#include <tlxlite/core/jsonhelper.h>

void KxCommonJsApi::applyResource(const KxResourcesHandlerArgs &args)
{
    const QVariantMap data{
        {"firstId", args.firstId}, {"secondId", args.secondId}, {"params", args.params}};
    emit pageFunctionCalled("applyResource", JsonHelper::variantMapSerialize(data));
}

void KxCommonJsApi::publishMsg(vantil::FunctionError error, const QString &message)
{
    const QVariantMap data{{"code", int(error)}, {"message", message}};
    emit pageFunctionCalled("publishMsg", JsonHelper::variantMapSerialize(data));
}
