#include "cloudlog.h"

#include "core/base/logging.h"

#include <tlxlite/core/jsonhelper.h>

void logCloudRequest(const QString &method, const QStringList &details)
{
    logInfo((QStringList{"KxCloudFileProxy::asyncCallEx", method} + details).join(' '));
}

void logCloudFailure(const QString &method, const QStringList &details)
{
    logInfo((QStringList{"Method:", method} + details).join(' '));
}

void logCloudFailure(const orvo::nimb::NimbIpcArg &argument, int state)
{
    QVariantMap values;
    for (const auto &[key, value] : argument.argMap)
        values.insert(QString::fromStdString(key), QString::fromStdString(value));

    logCloudFailure(QString::fromStdString(argument.method),
                    {"\n", "State:", QString::number(state), "\n",
                     "Args:", JsonHelper::variantMapSerialize(values), "\n"});
}
