#include "kappmgr.h"

#include "webicon.h"

#include <tlxlite/core/applicationchild.h>
#include <tlxlite/core/jsonhelper.h>
#include <zorn/dirs.h>

#include <QFile>

KAppMgr *KAppMgr::getInstance()
{
    return applicationChild<KAppMgr>();
}

KAppObj *KAppMgr::getApp(const QString &appId)
{
    QFile file(zorn::dirs::officeHome() + "/apps.json");
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;

    const QJsonValue manifest = JsonHelper::convertByteArrayToQJson(file.readAll()).value(appId);
    if (!manifest.isObject())
        return nullptr;
    return &m_apps.insert_or_assign(appId, KAppObj(appId, manifest.toObject())).first->second;
}

void KAppMgr::addIconUrl(const QString &key, const QString &url)
{
    m_iconUrls.insert(key, url);
}

QIcon KAppMgr::getIcon(const QString &key, bool)
{
    return m_iconUrls.contains(key) ? webIcon(QUrl(m_iconUrls.value(key))) : QIcon();
}
