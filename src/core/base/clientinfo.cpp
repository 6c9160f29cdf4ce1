#include "clientinfo.h"

#include "suiteservices.h"

#include <tlxlite/core/kdcinfoc.h>

#include <QCoreApplication>

static bool isHost(const QString &name)
{
    return QCoreApplication::applicationName().compare(name, Qt::CaseInsensitive) == 0;
}

QString pcPrefix()
{
    return QStringLiteral("pc_");
}

QString buildPcClientId(const QString &name)
{
    return QStringLiteral("pc_%1_app_%2_%3_%4")
        .arg(name, KDcInfoCDetail::getVersion(), KDcInfoCDetail::getMC(),
             KDcInfoCDetail::getHdid());
}

QString clientMallBaseUrl(const QString &key)
{
    const QString mall = domainUrl(kMarketDomain, "/proxy/client-mall");
    if (mall.isEmpty()) // Outside the suite.
        return {};

    // Taken at the first call and kept for the process, wherever the marketplace's address moves
    // later.
    static const QString kept = mall;
    return key == "client-mall" ? kept : domainUrl(key);
}

bool isHostOrvo()
{
    return isHost("orvo");
}

bool isHostOrve()
{
    return isHost("orve");
}

bool isHostOrvi()
{
    return isHost("orvi");
}
