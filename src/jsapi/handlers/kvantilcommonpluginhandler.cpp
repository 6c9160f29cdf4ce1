#include "kvantilcommonpluginhandler.h"

#include "jsreply.h"

#include <tlxlite/apps/kappmgr.h>
#include <tlxlite/core/kpluginmanager.h>
#include <zorn/pluginconfig.h>

#include <QFile>

namespace {

constexpr int kNoScene = 0;

struct Scene
{
    const char *name;
    int number;
};

constexpr Scene kScenes[] = {
    {"AppCenter", 1},       {"RibbonTab", 2}, {"RightMenu", 3}, {"FileMenu", 4},
    {"ObjectFloatMenu", 5}, {"Startpage", 6}, {"Recommend", 7}, {"Taskpane", 8},
};

constexpr const char *kIconAttributes[] = {"appCenterIcon", "appMarketIcon", "appStarIcon",
                                           "quickAccessIcon"};

int sceneNumber(const QString &name)
{
    for (const Scene &scene : kScenes) {
        if (name.compare(scene.name, Qt::CaseInsensitive) == 0)
            return scene.number;
    }
    return kNoScene;
}

QVariantMap describeEntry(const KAppEntry &entry)
{
    QVariantMap schema;
    const QStringList names = entry.attributeNames();
    for (const QString &name : names)
        schema.insert(name, entry.attribute(name, {}));

    for (const char *key : kIconAttributes) {
        const QStringList icons = entry.iconTexts(schema.value(key).toString());
        if (!icons.isEmpty())
            schema.insert(key, icons);
    }
    return schema;
}

QVariantMap describeApp(const KAppObj &app, int scene, const QString &action)
{
    const KAppEntryInfo info = app.entryInfo({});
    QVariantMap description{
        {"appId", info.appId},
        {"entryId", info.entryId},
        {"appName", info.appName},
        {"appDesc", info.appDesc},
        {"action", info.action},
        {"webAppUrl", info.webAppUrl},
        {"appCenterIconName", info.appCenterIconName},
        {"appCenterIconUrl", info.appCenterIconUrl},
        {"appStarIconName", info.appStarIconName},
        {"appStarIconUrl", info.appStarIconUrl},
        {"quickAccessIconName", info.quickAccessIconName},
        {"appSearchIconName", info.appSearchIconName},
        {"appMarketIconName", info.appMarketIconName},
        {"appMarketIconUrl", info.appMarketIconUrl},
        {"version", app.attribute("version", {})},
        {"pluginExist", app.isPluginExist()},
        {"extends", app.extends()},
    };
    if (const QSharedPointer<KAppEntry> entry = app.entry(scene, action))
        description.insert("schema", describeEntry(*entry));
    return description;
}

bool isPluginUsable(const QString &name)
{
    // The name becomes part of a path, with which a page could otherwise look for files anywhere.
    if (name.contains('/') || name.contains('\\') || name == "..")
        return false;

    KPluginManager *manager = KPluginManager::getInstance();
    if (manager && manager->isLoadFinished() && manager->getPlugin(name))
        return true;
    return QFile::exists(kpluginconfig::getPluginPath(name, {}) + '/' + zorn::getLibFileName(name));
}

} // namespace

void KVantilCommonPluginHandler::getAppInfoList(KxWebViewJSContext &context)
{
    const QVariantMap args = parseContextArgs(context, true);
    if (args.isEmpty())
        return writeReply(context, errorReply("contextArgs is empty"));

    const QVariantList appList = args.value("appList").toList();
    if (appList.isEmpty())
        return writeReply(context, errorReply("appList is empty"));

    KAppMgr *manager = KAppMgr::getInstance();
    if (!manager)
        return writeReply(context, errorReply("appMgr is null"));

    QVariantMap descriptions;
    for (const QVariant &element : appList) {
        const QVariantMap item = element.toMap();
        const QString appId = item.value("appId").toString();
        if (appId.isEmpty())
            continue;

        const KAppObj *app = manager->getApp(appId);
        const int scene = sceneNumber(item.value("sceneType", "AppCenter").toString());
        descriptions[appId] = app && scene != kNoScene
            ? describeApp(*app, scene, item.value("action").toString())
            : QVariantMap();
    }
    // Pages take the map as it is, with no "callstatus" around it.
    writeReply(context, descriptions);
}

void KVantilCommonPluginHandler::isPluginConfiguredOrCanUse(KxWebViewJSContext &context)
{
    const QVariantMap args = parseContextArgs(context, true);
    writeReply(context,
               args.contains("pluginName")
                   ? okReply(isPluginUsable(args.value("pluginName").toString()))
                   : errorReply("pluginName is empty"));
}
