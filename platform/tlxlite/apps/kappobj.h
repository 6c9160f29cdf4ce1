#pragma once

#include <tlxlite/global.h>

#include <QJsonObject>
#include <QSharedPointer>
#include <QVariant>

struct KAppEntryInfo
{
    QString appId;
    QString entryId;
    QString appName;
    QString appDesc;
    QString action;
    QString webAppUrl;
    QString appCenterIconName;
    QString appCenterIconUrl;
    QString appStarIconName;
    QString appStarIconUrl;
    QString quickAccessIconName;
    QString appSearchIconName;
    QString appMarketIconName;
    QString appMarketIconUrl;
};

// One place in the suite's interface from which an application is started.
class TLXLITE_EXPORT KAppEntry
{
public:
    explicit KAppEntry(QJsonObject manifest);

    QStringList attributeNames() const;
    QString attribute(const QString &name, const QString &defaultValue) const;
    QStringList iconTexts(const QString &iconName) const;

private:
    QJsonObject m_manifest;
};

// An application inside the suite. Its manifest holds the texts of KAppEntryInfo under their names,
// and:
//
//     "version": "1.2", "plugin": "name", "extends": {...},
//     "entries": [{"scene": 1, "action": "", "attributes": {...}, "icons": {"name": ["text"]}}]
class TLXLITE_EXPORT KAppObj
{
public:
    KAppObj(QString appId, QJsonObject manifest);

    KAppEntryInfo entryInfo(const QString &entryId) const;
    QString attribute(const QString &name, const QString &defaultValue) const;
    bool isPluginExist() const;
    QVariantMap extends() const;
    // Null when the application has no such entry.
    QSharedPointer<KAppEntry> entry(int scene, const QString &action) const;

private:
    QString m_appId;
    QJsonObject m_manifest;
};
