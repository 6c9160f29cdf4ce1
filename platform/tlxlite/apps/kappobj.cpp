#include "kappobj.h"

#include <tlxlite/core/kpluginmanager.h>

#include <QJsonArray>

KAppEntry::KAppEntry(QJsonObject manifest)
    : m_manifest(std::move(manifest))
{
}

QStringList KAppEntry::attributeNames() const
{
    return m_manifest["attributes"].toObject().keys();
}

QString KAppEntry::attribute(const QString &name, const QString &defaultValue) const
{
    return m_manifest["attributes"][name].toString(defaultValue);
}

QStringList KAppEntry::iconTexts(const QString &iconName) const
{
    return m_manifest["icons"][iconName].toVariant().toStringList();
}

KAppObj::KAppObj(QString appId, QJsonObject manifest)
    : m_appId(std::move(appId))
    , m_manifest(std::move(manifest))
{
}

KAppEntryInfo KAppObj::entryInfo(const QString &) const
{
    const auto text = [this](const char *name) { return attribute(name, {}); };
    return {m_appId,
            text("entryId"),
            text("appName"),
            text("appDesc"),
            text("action"),
            text("webAppUrl"),
            text("appCenterIconName"),
            text("appCenterIconUrl"),
            text("appStarIconName"),
            text("appStarIconUrl"),
            text("quickAccessIconName"),
            text("appSearchIconName"),
            text("appMarketIconName"),
            text("appMarketIconUrl")};
}

QString KAppObj::attribute(const QString &name, const QString &defaultValue) const
{
    return m_manifest[name].toString(defaultValue);
}

bool KAppObj::isPluginExist() const
{
    return KPluginManager::getInstance()->getPlugin(attribute("plugin", {}));
}

QVariantMap KAppObj::extends() const
{
    return m_manifest["extends"].toObject().toVariantMap();
}

QSharedPointer<KAppEntry> KAppObj::entry(int scene, const QString &action) const
{
    for (const QJsonValue entry : m_manifest["entries"].toArray()) {
        if (entry["scene"] == scene && entry["action"].toString() == action)
            return QSharedPointer<KAppEntry>::create(entry.toObject());
    }
    return {};
}
