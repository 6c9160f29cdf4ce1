#include "urlcheck.h"

#include <zorn/domains.h>

bool hasPermittedUrl(const QVariantMap &args)
{
    const QString url = args.value("url").toString();
    return !url.isEmpty() && zorn::ksafe::KProcess::checkUrl(url);
}
