/*
 * Runs the exported DownloadResource against a test marketplace, from the call to the files on
 * disk. A test publishes a resource or sets an answer, calls download(), which waits until all is
 * idle, and then compares the two callback logs with the files under the folder. Fonts and word
 * art take a second step, in which their archive is unzipped into a folder beside it, and a
 * failure there is reported through the same callback as a failed transfer.
 */
#include "market/routes.h"
#include "suite/zipwriter.h"
#include "support/overlappingzips.h"
#include "support/suitetest.h"

#include <zorn/domains.h>

using namespace kvantilresnetwork;
using namespace vantil::download;

namespace {

class ResourceDownload : public SuiteTest
{
protected:
    void download(const QString &id, int kind, const QVariantMap &params = {})
    {
        MODULE_EXPORT(DownloadResource)(id, kind, params, succeeded, failed);
        // A failed assertion leaves only this helper, and the test that called it goes on.
        ASSERT_TRUE(waitUntilIdle());
    }

    const QString folder = homePath("templates/download/kvantilcorelite/");
    const QByteArray archive = zipOf({{"face.ttf", "glyphs"}});
    CallLog<QString, DownloadSuccessInfo> succeeded;
    CallLog<QString, DownloadFailInfo> failed;
};

TEST_F(ResourceDownload, EachKindHasItsFileAndOnlyFontsAndWordArtAreUnzipped)
{
    marketSpy.answer("/download/", MarketResponse::ofBytes(archive));
    // The id repeats the kind, so the number in each file name tells the kind that made it. Of the
    // 39 calls 16 succeed and 22 fail, and the one left is NoKind, which is refused without a
    // callback. The picture border is a zip as well, but stays packed.
    for (int kind = -2; kind <= 36; ++kind)
        download(QString::number(kind), kind);

    EXPECT_EQ(succeeded.count(), 16);
    EXPECT_EQ(failed.count(), 22);
    EXPECT_EQ(filesUnder(folder).join(' '),
              "aiwordart32.png artword7.zip artword7/face.ttf audio5.mp3 chart0.crtx "
              "cloudfont2.zip cloudfont2/face.ttf icon3.svg item_symbol21.png mb8.pptx "
              "picture4.jpg picture_border11.zip smart_template10.pptx smartart1.clp textbox6.tl "
              "textstyle_set30.dotx word_content_block35.dotx word_theme_mb31.dotx");
}

TEST_F(ResourceDownload, TheMarketplaceLearnsWhereTheDownloadCameFrom)
{
    // The application's name decides the extension of a template, which is xlsx for "ORVE" and
    // absent for "shell", as well as most of the entrances.
    const struct
    {
        const char *host;
        Kind kind;
        const char *file;
        // Entrance, resource key, position, both channels, mode and rid.
        const char *origin;
    } cases[] = {
        {"orvo", Bullet, "item_symbol1.png",
         "orvo,bullet,newest_0_resourcebtn,orvo_symbol19_florec,pc_vantil_infeature,2,"},
        {"orve", TextStyleSet, "textstyle_set1.dotx",
         "orvo,stylesheet,newest_0_resourcebtn,pc_vantil_stylesheet,pc_vantil_stylesheet,4,77"},
        {"orvi", AiWordArt, "aiwordart1.png", "orvi,orvi,subChannel,,,0,"},
        {"ORVE", Template, "mb1.xlsx",
         "orve_rtask_rtask-popup,store19_template,newest_0_resourcebtn,pc_vantil_store,"
         "pc_vantil_store,2,"},
        {"shell", Template, "mb1",
         "shell,store19_template,newest_0_resourcebtn,pc_vantil_store,pc_vantil_store,2,"},
    };

    marketSpy.answer("/download/", MarketResponse::ofBytes("x"));
    for (const auto &row : cases) {
        QCoreApplication::setApplicationName(row.host);
        // The same rid goes into every call, but only the TextStyleSet row sends it on. The other
        // rows end in an empty field.
        download("1", row.kind, {{"rid", 77}});

        const MarketRequest request = marketSpy.requests().last();
        QStringList origin;
        for (const char *key :
             {"entrance", "resource_key", "position", "channel", "second_channel", "mode", "rid"})
            origin.append(request.queryValue(key));
        EXPECT_EQ(origin.join(','), row.origin);
        EXPECT_TRUE(request.queryValue("client_id").startsWith("pc_kvantilcorelite_app_"));
        EXPECT_EQ(request.queryValue("report_id").size(), 32);
        EXPECT_EQ(succeeded.last<1>().localPath, folder + row.file);
    }
}

TEST_F(ResourceDownload, OnlyAiWordArtComesFromAGivenAddress)
{
    const QVariantMap params{{"url", publishResource(market(), "elsewhere", "1", "given")}};
    // The picture exists at its usual address as well, so its content tells which of the two
    // addresses was used.
    publishResource(market(), "picture", "1", "usual");
    download("1", AiWordArt, params);
    download("1", Picture, params);

    EXPECT_EQ(readFile(folder + "aiwordart1.png"), "given");
    EXPECT_EQ(readFile(folder + "picture1.jpg"), "usual");
}

TEST_F(ResourceDownload, AnOddIdKeepsItsFileName)
{
    // "%1" looks like a placeholder of QString::arg and "%2F" like an escaped slash. Both must
    // reach the file name unchanged, neither filled in nor decoded.
    const QString id = "..字 %1%2F?#:*";
    publishResource(market(), "icon", id, "x");
    // Empty callbacks do not keep the file from being downloaded.
    MODULE_EXPORT(DownloadResource)(id, Icon, {}, {}, {});

    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(filesUnder(folder), QStringList{"icon" + id + ".svg"});
}

TEST_F(ResourceDownload, BadArgumentsAreRefusedBeforeAnythingIsSent)
{
    // An empty id and NoKind are refused without a callback, and the third call has none to run,
    // so the log stays empty.
    download({}, Font);
    download("1", NoKind);
    MODULE_EXPORT(DownloadResource)("1", 9, {}, {}, {});
    EXPECT_EQ(failed.count(), 0);

    // Separators of either kind and a null character are refused in an id, as it becomes part of a
    // file name. With kind 9 below, that makes the four failures.
    for (const QString &id : {QString("/../x"), QString("\\..\\x"), QString("x") + QChar::Null})
        download(id, Font);
    download("1", 9);

    ASSERT_EQ(failed.count(), 4);
    for (const auto &[taskId, info] : failed.calls()) {
        EXPECT_EQ(taskId, "");
        EXPECT_EQ(info.httpStatusCode, 400);
        EXPECT_EQ(info.sdkErrorCode, 2);
        EXPECT_EQ(info.errorMsg, info.description);
        EXPECT_EQ(info.content, info.description.toUtf8());
    }
    EXPECT_EQ(failed.last<1>().description, "Not support function type 9");
    EXPECT_EQ(marketSpy.requests().size(), 0);
    EXPECT_FALSE(QFile::exists(folder));
}

TEST_F(ResourceDownload, AFailedTransferIsReportedOnceAndLeavesNoFile)
{
    const auto expectFailure = [this](const QString &id, int status) {
        SCOPED_TRACE(id);
        // A fresh log for each case, so that a count of one means one report for this transfer.
        failed = {};
        publishResource(market(), "cloudfont", id, QByteArray(2000000, 'x'));
        download(id, Font);

        ASSERT_EQ(failed.count(), 1);
        EXPECT_EQ(failed.last<1>().httpStatusCode, status);
        EXPECT_EQ(succeeded.count(), 0);
        EXPECT_EQ(filesUnder(folder), QStringList());
    };

    marketSpy.cutOff("cut-off");
    // The status had arrived before the connection broke, so it is 200 although the transfer
    // failed. The cases that get no answer at all report 0.
    expectFailure("cut-off", 200);

    marketSpy.answer("forbidden", MarketResponse::error(403, "members only"));
    expectFailure("forbidden", 403);

    setPluginSetting("network/timeoutMs", 50);
    marketSpy.hold("stalled");
    expectFailure("stalled", 0);

    // Every later request goes to this address too, so this case has to come last.
    zorn::domains::setUrl("vantilapiorvo", "http://127.0.0.1:1");
    expectFailure("unreachable", 0);
}

TEST_F(ResourceDownload, AFontThatCannotBeUnzippedFailsAndItsArchiveStays)
{
    const QString url = publishResource(market(), "cloudfont", "1", "no archive");
    download("1", Font);
    ASSERT_EQ(failed.count(), 1);
    EXPECT_EQ(failed.last<1>().description,
              "Failed to unzip file \"" + folder + "cloudfont1.zip\"");
    // The reported address carries more after the published one, so only its beginning is
    // compared.
    EXPECT_TRUE(failed.last<1>().url.startsWith(url));

    // Once the application has quit, there is nobody to unzip it.
    publishResource(market(), "cloudfont", "2", archive);
    // The transfer still works after the quit and leaves its archive. Only the unzip step fails.
    suite.quit();
    download("2", Font);

    EXPECT_EQ(failed.count(), 2);
    EXPECT_EQ(succeeded.count(), 0);
    EXPECT_EQ(filesUnder(folder), QStringList({"cloudfont1.zip", "cloudfont2.zip"}));
}

TEST_F(ResourceDownload, ADownloadAfterAQuitBeforeAnyUseMakesNoManager)
{
    publishResource(market(), "cloudfont", "1", archive);
    // Loads the module without calling the function, so that the quit comes before any use.
    Module::resolve("DownloadResource");
    suite.quit();
    download("1", Font);

    ASSERT_EQ(failed.count(), 1);
    EXPECT_EQ(failed.last<1>().description,
              "Failed to unzip file \"" + folder + "cloudfont1.zip\"");
    EXPECT_EQ(coreLite(), nullptr);
}

TEST_F(ResourceDownload, AFontWhoseEntriesOverlapFailsAndNothingIsUnpacked)
{
    publishResource(market(), "cloudfont", "1", zipSharingOneEntry(32, 8));
    publishResource(market(), "cloudfont", "2", zipRunningIntoItsDirectory());
    // A sound archive after the two bad ones shows that a refusal does not hold up later fonts.
    publishResource(market(), "cloudfont", "3", archive);
    for (const char *id : {"1", "2", "3"})
        download(id, Font);

    ASSERT_EQ(failed.count(), 2);
    EXPECT_EQ(failed.last<1>().description,
              "Failed to unzip file \"" + folder + "cloudfont2.zip\"");
    EXPECT_EQ(succeeded.count(), 1);
    EXPECT_EQ(
        filesUnder(folder),
        QStringList({"cloudfont1.zip", "cloudfont2.zip", "cloudfont3.zip", "cloudfont3/face.ttf"}));
}

} // namespace
