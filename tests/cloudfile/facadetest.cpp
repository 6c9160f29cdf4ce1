#include "cloudfile/addonpaths.h"
#include "cloudfile/kxcloudfileproxyexlib.h"
#include "drivetest.h"

#include <zorn/dirs.h>

#include <QDir>

using testing::ElementsAre;

namespace {

using CloudFacade = DriveTest;

TEST_F(CloudFacade, ReachesTheClientInTheModulesFile)
{
    signInAtCompany("42");
    putInDrive({}, "a.txt", "123");
    const KxCloudFileProxyExLib facade;

    const CallLog<QString, qint64, qint64> space;
    const CallLog<bool> forbidden;
    const QString requestId = facade.getCloudStorageInfo(space);
    facade.getPersonalWorkspaceForbid(forbidden);
    ASSERT_TRUE(waitUntilIdle());

    EXPECT_THAT(space.calls(), ElementsAre(std::tuple(requestId, 3, DriveStore::kCapacity)));
    EXPECT_THAT(forbidden.calls(), ElementsAre(std::tuple(false)));
    EXPECT_EQ(facade.corpSpecialGroupId(), DriveStore::kGroupId);
    EXPECT_THAT(reports("vantilcore_load"), testing::IsEmpty());
}

TEST_F(CloudFacade, AMissingFileIsReportedAndLeavesTheFallbacks)
{
    uninstallPlugin("kvantilcorelite");
    const KxCloudFileProxyExLib facade;

    EXPECT_EQ(facade.getCloudStorageInfo({}), "");
    facade.getPersonalWorkspaceForbid({});
    EXPECT_FALSE(facade.isPersonalWorkspaceForbid());
    EXPECT_EQ(facade.corpSpecialGroupId(), "");
    EXPECT_EQ(driveSpy.methods(), QStringList());

    const QString error = "path not exist " + Module::filePath();
    EXPECT_THAT(reports("vantilcore_load"),
                ElementsAre(QJsonObject{{"result", "fail"},
                                        {"error_code", ""},
                                        {"error_desc", error},
                                        {"type", "kvantilcorelite"}}));
    EXPECT_THAT(logLines("load dll"),
                ElementsAre("[KxCloudFileProxyExLib] load dll failed , " + error));
    ASSERT_EQ(monitorRecords().size(), 1);
    EXPECT_EQ(monitorRecords().first()["detail"], "error_code , error_desc " + error);
}

TEST_F(CloudFacade, TheSyncRootIsTheCurrentUsers)
{
    setCloudSetting("syncFileRoot", "/synced");
    EXPECT_EQ(KxCloudFileProxyExLib::syncFileRoot(), "/synced");
    suite.signOut();
    EXPECT_EQ(KxCloudFileProxyExLib::syncFileRoot(), "");
}

TEST_F(CloudFacade, AddonFoldersLieInTheProductsHome)
{
    setSwitch("PluginPlatformProductName/value", "custom");
    const QString home = zorn::dirs::harvaneHome() + "/custom";

    EXPECT_EQ(addonPath(NamedAddonList, false, {}), home + "/addons/list/win-x64/1.0.0/orvi");
    EXPECT_EQ(addonPath(5, true, "name"), "");
    EXPECT_FALSE(QDir(home).exists());
    EXPECT_EQ(addonPath(AddonPool, true, "name"), home + "/addons/pool/win-x64");
    EXPECT_TRUE(QDir(home + "/addons/pool/win-x64").exists());
}

} // namespace
