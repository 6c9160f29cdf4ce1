#include "resinfo.h"

static constexpr char kResInfo[] = "resInfo";

QVariant resInfoValue(const KxResourcesHandlerArgs &args, const QString &key)
{
    return args.params.value(kResInfo).toMap().value(key);
}

QString resInfoText(const KxResourcesHandlerArgs &args, const QString &key)
{
    return resInfoValue(args, key).toString();
}

void setResInfoValue(KxResourcesHandlerArgs &args, const QString &key, const QVariant &value)
{
    QVariantMap resInfo = args.params.value(kResInfo).toMap();
    resInfo.insert(key, value);
    args.params.insert(kResInfo, resInfo);
}

QString resourceUrl(const KxResourcesHandlerArgs &args)
{
    return resInfoText(args, "resourceUrl");
}

QString resourcePath(const KxResourcesHandlerArgs &args)
{
    return resInfoText(args, "resourcePath");
}
