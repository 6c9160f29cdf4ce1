#include "monitor.h"

#include "moduleinfo.h"

#include <kquillbox/sremonitor.h>
#include <tlxlite/core/kdcinfoc.h>
#include <zorn/pluginconfig.h>

#include <QDir>
#include <QLibrary>

namespace {

// How the monitoring plug-in classes a failure of this module.
constexpr qint32 kFailureLevel = 4;
constexpr qint64 kFailureCategory = 3;

auto resolveSREMonitorPost()
{
    const QString name = "kquillbox";
    const QString path = QDir(pluginPathOf(name)).absoluteFilePath(zorn::getLibFileName(name));
    return reinterpret_cast<decltype(&SREMonitorPost)>(QLibrary::resolve(path, "SREMonitorPost"));
}

} // namespace

void postMonitorFailure(const QString &module, const QString &operation, const QString &detail)
{
    if (KDcInfoCDetail::isFirebasePlatform())
        return;

    static const auto post = resolveSREMonitorPost();
    if (!post)
        return;

    SREMonitorRecord record;
    record.module = module;
    record.operation = operation;
    record.detail = detail;
    record.level = kFailureLevel;
    record.category = kFailureCategory;
    post(&record);
}
