#include "core/base/datareport.h"
#include "core/base/localfolders.h"
#include "core/base/monitor.h"
#include "core/base/vantilnetwork.h"
#include "support/suitetest.h"

#include <QDir>
#include <QSet>

namespace {

using Helpers = SuiteTest;

TEST_F(Helpers, AReportNamesItsComponentAndAMarkedOneGoesOutTwice)
{
    const QString marker = "ababab_kvantil_kdc_all_event_efefef";
    QCoreApplication::setApplicationName("ORVE");
    postDataReportEvent("plain", {{"component", ""}, {marker, "0"}});
    postDataReportEvent("marked", {{"component", "own"}, {marker, "1"}});

    EXPECT_THAT(reports("plain"),
                testing::ElementsAre(QJsonObject{{"component", "orve"}, {marker, "0"}}));
    EXPECT_THAT(reports("marked"),
                testing::ElementsAre(QJsonObject{{"component", "own"}, {marker, "1"}}));
    EXPECT_THAT(reports("vantil_commonality_data_vantilsvr"),
                testing::ElementsAre(
                    QJsonObject{{"component", "own"}, {marker, "1"}, {"sub_event_id", "marked"}}));
}

TEST_F(Helpers, ReportIdsOfOneMomentDiffer)
{
    // This program has its own copy of the module's objects, and must not load a second.
    uninstallPlugin("kvantilcorelite");

    QSet<QString> ids;
    for (int i = 0; i < 100; ++i)
        ids.insert(buildUniqueReportId());

    EXPECT_EQ(ids.size(), 100);
    EXPECT_THAT(ids.begin()->toStdString(), testing::MatchesRegex("[0-9a-f]{32}"));
}

TEST_F(Helpers, AFailureRecordKeepsItsPercentSigns)
{
    kvantilresnetwork::DownloadFailInfo info;
    info.url = "http://a/%2F%8";
    info.content = "body";
    EXPECT_EQ(downloadFailInfoToString(info),
              "errorCode: -1, httpStatusCode: 0, description: , url : http://a/%2F%8, bMd5Err 0, "
              "bUnzipErr 0, errorMsg: , content: body");
}

TEST_F(Helpers, FailuresReachTheMonitorUnlessTheOtherPlatformCollects)
{
    postMonitorFailure("module", "operation", "detail");
    setSwitch("FirebasePlatform");
    postMonitorFailure("module", "operation", "unheard");

    EXPECT_THAT(
        monitorRecords(),
        testing::ElementsAre(json("{'module':'module', 'operation':'operation', "
                                  "'detail':'detail', 'code':0, 'level':4, 'category':3}")));
}

TEST_F(Helpers, ResourceFoldersAreCleanedAndCreated)
{
    const std::pair<QStringList, QString> cases[] = {
        {{"shop", "x:y<z"}, "shop/xyz/"},
        {{"shop", "..", "..?", ".", "a/b"}, "shop/ab/"},
        {{"shop", QString("..") + QChar(0), "图\\*片|>"}, "shop/图片/"},
        {{"shop", ""}, "shop//"},
    };
    for (const auto &[parts, folder] : cases) {
        EXPECT_EQ(resourceLocalDir(parts), homePath("templates/" + folder));
        EXPECT_TRUE(QDir(homePath("templates/" + folder)).exists()) << folder;
    }
}

} // namespace
