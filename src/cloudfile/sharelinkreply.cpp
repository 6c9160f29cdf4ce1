#include "sharelinkreply.h"

#include "cloudfile/nimbvalues.h"

#include <tlxlite/core/jsonhelper.h>

ShareLinkReply::ShareLinkReply(QString method, bool ok, const NimbIpcResult &result)
    : method(std::move(method))
    , arrived(ok)
    , state(result.state)
    , resultMap(result.resultMap)
    , hasResponse(resultMap.count("response") > 0)
    , response(JsonHelper::convertStringToQJson(textOf(resultMap, "response")))
{
}

QString ShareLinkReply::responseText() const
{
    return JsonHelper::convertQJsonToString(response);
}
