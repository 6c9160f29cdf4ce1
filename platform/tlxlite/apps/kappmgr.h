#pragma once

#include <tlxlite/apps/kappobj.h>
#include <tlxlite/apps/kapprunner.h>

#include <QHash>
#include <QIcon>

#include <map>

// The applications inside the suite, and the icons that it fetches from the web.
class TLXLITE_EXPORT KAppMgr : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Null without the suite's application object.
    static KAppMgr *getInstance();

    // One of apps.json in the office home, which holds a manifest under each id. The manager owns
    // the result; null for an unknown id.
    KAppObj *getApp(const QString &appId);

    KAppRunner *getAppRunner() { return &m_runner; }

    void addIconUrl(const QString &key, const QString &url);
    // Blank until its picture has arrived; null for an unknown key.
    QIcon getIcon(const QString &key, bool disabled);

private:
    std::map<QString, KAppObj> m_apps;
    KAppRunner m_runner;
    QHash<QString, QString> m_iconUrls;
};
