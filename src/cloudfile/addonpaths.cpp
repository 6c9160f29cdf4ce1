#include "addonpaths.h"

#include <zorn/dirs.h>
#include <zorn/product.h>
#include <zorn/settings.h>

#include <QCoreApplication>
#include <QDir>

static QString productHome()
{
    static const QString product = zorn::kcmc::value("PluginPlatformProductName", "value");
    return zorn::dirs::harvaneHome() + '/' + (product.isEmpty() ? "orvo" : product);
}

QString addonPath(int kind, bool create, const QString &name)
{
    const QString subPath = addonSubPath(kind, name);
    if (subPath.isEmpty())
        return {};

    const QString root = kind == InstalledAddons ? zorn::dirs::frameworks({}) : productHome();
    if (create)
        QDir().mkpath(root + subPath);
    return root + subPath;
}

QString addonSubPath(int kind, const QString &name)
{
    const QString platform = "win-x64";
    const QString release = platform + '/' + zorn::info::version();

    switch (kind) {
    case NamedAddonList:
        return "/addons/list/" + release + '/'
            + (name.isEmpty() ? QCoreApplication::applicationName() : name);
    case AddonLists:
        return "/addons/list/" + release;
    case AddonPool:
        return "/addons/pool/" + platform;
    case AddonData:
        return "/addons/data/" + platform;
    case InstalledAddons:
        return "/addons";
    case VorazavavoAddonList:
        return "/addons/list/" + release + "/vorazavavo";
    case AddonListsV2:
        return "/addons/listV2/" + release;
    default:
        return {};
    }
}
