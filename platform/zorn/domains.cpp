#include "domains.h"

#include <QHash>
#include <QUrl>

#include <algorithm>

namespace {

QHash<QString, QString> &domainUrls()
{
    static QHash<QString, QString> urls;
    return urls;
}

int portOf(const QUrl &url)
{
    return url.port(url.scheme() == "https" ? 443 : 80);
}

} // namespace

QString zorn::domains::url(const QString &key)
{
    return domainUrls().value(key);
}

void zorn::domains::setUrl(const QString &key, const QString &url)
{
    domainUrls().insert(key, url);
}

bool zorn::ksafe::KProcess::checkUrl(const QString &url)
{
    const QUrl asked(url);
    if (asked.host().isEmpty() || (asked.scheme() != "http" && asked.scheme() != "https"))
        return false;

    return std::any_of(domainUrls().cbegin(), domainUrls().cend(), [&](const QString &domainUrl) {
        const QUrl domain(domainUrl);
        return domain.host() == asked.host() && portOf(domain) == portOf(asked);
    });
}
