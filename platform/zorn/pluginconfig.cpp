#include "pluginconfig.h"

#include "dirs.h"
#include "settings.h"

QString zorn::getLibFileName(const QString &name)
{
    return name + ".so";
}

QString zorn::pluginconfig::getPluginPath(const QString &name, const QString &subPath)
{
    const QString folder =
        KPluginsSettings().value(name + "/path", dirs::frameworks("addons/" + name)).toString();
    return subPath.isEmpty() ? folder : folder + '/' + subPath;
}
