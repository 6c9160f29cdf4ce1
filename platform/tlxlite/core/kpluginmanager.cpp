/*
 * Looks for a plug-in's library by name when it is asked for, and wraps it in a KPlugin that the
 * manager owns and reuses.
 */
#include "kpluginmanager.h"

#include "applicationchild.h"

#include <zorn/pluginconfig.h>

#include <QFile>

KPlugin::KPlugin(const QString &filePath, QObject *parent)
    : QObject(parent)
    , m_library(filePath)
{
}

bool KPlugin::load(int, int)
{
    return m_library.load();
}

KPluginManager *KPluginManager::getInstance()
{
    return applicationChild<KPluginManager>();
}

KPlugin *KPluginManager::getPlugin(const QString &name)
{
    if (!m_plugins.contains(name)) {
        const QString path = zorn::pluginconfig::getPluginPath(name, zorn::getLibFileName(name));
        // A missing file is not remembered, so a library installed later is found by the next
        // call.
        if (QFile::exists(path))
            m_plugins.insert(name, new KPlugin(path, this));
    }
    return m_plugins.value(name);
}
