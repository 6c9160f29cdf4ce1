#pragma once

#include <zorn/global.h>

#include <QString>

// The base addresses of the suite's web services, by domain key. The host sets them at start-up.
namespace zorn::domains {

ZORN_EXPORT QString url(const QString &key);
ZORN_EXPORT void setUrl(const QString &key, const QString &url);

} // namespace zorn::domains

namespace zorn::ksafe {

class ZORN_EXPORT KProcess
{
public:
    // Whether a web page may use the address: http or https, at the host and port of a domain.
    static bool checkUrl(const QString &url);
};

} // namespace zorn::ksafe
