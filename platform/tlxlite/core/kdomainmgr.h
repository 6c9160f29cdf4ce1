#pragma once

#include <zorn/domains.h>

class KDomainMgr
{
public:
    // The base address for a domain key, without a final slash; empty for an unknown key.
    QString getDomainUrl(const QString &key) const { return zorn::domains::url(key); }
};
