/*
 * Asks the plugin calls of a page what applications look like and whether a plugin can be used.
 * The fixture writes a list with one application into the home before each test, and its helpers
 * unwrap the "result" of a reply, where errors arrive as well. The last test runs on another
 * fixture, where there is no application manager but plugin files are still found.
 */
#include "suite/webpage.h"
#include "support/suitetest.h"

#include <zorn/pluginconfig.h>

#include <QDir>

namespace {

// The word "big" is there to be told apart: as appCenterIcon it names a set in "icons" and is
// replaced by that set's files, as "tip" it is plain text. "star" names no set and stays a word.
constexpr char kApps[] = R"({"charts": {
    "appName": "Charts", "appMarketIconUrl": "http://icons/market", "version": "1.2",
    "plugin": "kvantilbase", "extends": {"rank": 3},
    "entries": [
        {"scene": 1, "attributes": {"appCenterIcon": "big", "appStarIcon": "star", "tip": "big"},
         "icons": {"big": ["light.svg", "dark.svg"]}},
        {"scene": 8, "action": "open", "attributes": {"tip": "pane"}}]}})";

class PluginHandler : public SuiteTest
{
protected:
    void SetUp() override { ASSERT_TRUE(writeFile(homePath("apps.json"), kApps)); }

    QJsonValue call(const QString &method, const QJsonObject &params)
    {
        return page.call("common.plugin." + method, params).value("result");
    }

    // The items go into the list as written, so a test can pass several, none, or one that is no
    // object.
    QJsonValue describe(const QByteArray &items)
    {
        return call("getAppInfoList", json("{'appList':[" + items + "]}"));
    }

    QJsonValue canUse(const QString &name)
    {
        const QJsonValue reply = call("isPluginConfiguredOrCanUse", {{"pluginName", name}});
        // The reply has a status and an answer of its own inside the outer result. Both are looked
        // at, so a false is not mistaken for an error.
        EXPECT_EQ(reply["callstatus"], "ok") << name;
        return reply["result"];
    }

    WebPage page;
};

TEST_F(PluginHandler, AnApplicationIsDescribedWithItsEntryForTheScene)
{
    // Without a scene the entry of scene 1 is used. Texts that the list does not give come as
    // empty strings, not as missing keys.
    EXPECT_EQ(describe("{'appId':'charts'}"), json(R"({'charts': {
        'appId':'charts', 'entryId':'', 'appName':'Charts', 'appDesc':'', 'action':'',
        'webAppUrl':'', 'appCenterIconName':'', 'appCenterIconUrl':'', 'appStarIconName':'',
        'appStarIconUrl':'', 'quickAccessIconName':'', 'appSearchIconName':'',
        'appMarketIconName':'', 'appMarketIconUrl':'http://icons/market', 'version':'1.2',
        'pluginExist':true, 'extends':{'rank':3},
        'schema':{'appCenterIcon':['light.svg', 'dark.svg'], 'appStarIcon':'star', 'tip':'big'}}})"));

    EXPECT_EQ(
        describe("{'appId':'charts', 'sceneType':'TASKPANE', 'action':'open'}")["charts"]["schema"],
        json("{'tip':'pane'}"));

    // The scene is known, or the description would be empty as for "Attic" below. But its entry
    // has the action "open" and none is asked for here, so only the schema is missing.
    const QJsonValue withoutEntry = describe("{'appId':'charts', 'sceneType':'Taskpane'}");
    EXPECT_EQ(withoutEntry["charts"]["appName"], "Charts");
    EXPECT_TRUE(withoutEntry["charts"]["schema"].isUndefined());
}

TEST_F(PluginHandler, WhatIsUnknownGetsAnEmptyDescription)
{
    // Replies are keyed by id, so the second "charts", with its unknown scene, replaces the first
    // with an empty object. An empty id and an item that is no object leave no key at all.
    EXPECT_EQ(describe("{'appId':'charts'}, {'appId':'charts', 'sceneType':'Attic'}, "
                       "{'appId':'maps'}, {'appId':''}, 5"),
              json("{'charts':{}, 'maps':{}}"));
}

TEST_F(PluginHandler, MissingArgumentsAreErrors)
{
    const auto error = [](const char *message) {
        return QJsonObject{{"callstatus", "error"}, {"errormsg", message}};
    };
    EXPECT_EQ(call("getAppInfoList", {}), error("contextArgs is empty"));
    EXPECT_EQ(describe(""), error("appList is empty"));
    EXPECT_EQ(call("isPluginConfiguredOrCanUse", {}), error("pluginName is empty"));
}

TEST_F(PluginHandler, OnlyAnInstalledPluginCanBeUsedAndNoPathCanBeProbed)
{
    EXPECT_EQ(canUse("kvantilbase"), true);
    EXPECT_EQ(canUse("missing"), false);
    // An empty name is answered with false; only a missing one is an error.
    EXPECT_EQ(canUse(""), false);

    // The name is used twice in the path, and this one leads to the file all the same.
    ASSERT_TRUE(writeFile(scratchPath(zorn::getLibFileName("secret")), {}));
    // The path leads through this folder and up out of it again, which the system allows only if
    // the folder exists.
    ASSERT_TRUE(QDir().mkpath(scratchPath("secret")));
    // Enough steps up to reach the root from the plugins' folder; further ones stay at the root.
    const QString probe = QString("../").repeated(32) + scratchPath("secret");
    // Proves that the path does reach the file, so the false below comes from the name being
    // refused and not from a file that is missing.
    ASSERT_TRUE(QFile::exists(kpluginconfig::getPluginPath(probe, zorn::getLibFileName(probe))));
    EXPECT_EQ(canUse(probe), false);
}

using PluginHandlerOutsideTheSuite = PlainApplicationTest;

TEST_F(PluginHandlerOutsideTheSuite, HasNoApplicationsButFindsPluginFiles)
{
    WebPage page;
    const QJsonObject apps = page.call("common.plugin.getAppInfoList", json("{'appList':[{}]}"));
    EXPECT_EQ(apps["result"]["errormsg"], "appMgr is null");
    EXPECT_EQ(
        page.call("common.plugin.isPluginConfiguredOrCanUse", {{"pluginName", "kvantilbase"}}),
        json("{'result':{'callstatus':'ok', 'result':true}}"));
}

} // namespace
