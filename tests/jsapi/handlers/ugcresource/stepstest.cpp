// Steps on their own, with records and surroundings that no page call brings about cheaply.

#include "cloudfile/kxcloudfileproxyexlib.h"
#include "jsapi/handlers/ugcresource/ugcservice/kugcasyncactions/kugccloudresourcedownloadaction.h"
#include "jsapi/handlers/ugcresource/ugcservice/kugcasyncactions/kugccloudresourceuploadaction.h"
#include "jsapi/handlers/ugcresource/ugcservice/kugcasyncactions/kugcpictureprepareaction.h"
#include "jsapi/handlers/ugcresource/ugcservice/kugcasyncactions/kugcresourcefilecheckaction.h"
#include "jsapi/handlers/ugcresource/ugcservice/kugcasyncactions/kugcthumbuploadbx9action.h"
#include "jsapi/handlers/ugcresource/ugcservice/kugcasyncactions/kugcvantiladdrecordaction.h"
#include "jsapi/handlers/ugcresource/ugcservice/ugcprivatedownload.h"
#include "jsapi/handlers/ugcresource/ugcservice/ugcthumbnail.h"
#include "legacy/thread/threadrunners.h"
#include "support/filesystems.h"
#include "support/suitetest.h"

#include <QDir>
#include <QFile>
#include <QSemaphore>

namespace {

// Runs a single step against a signed-in suite and a small real picture. What the step reports is
// gathered in heard, in order, and what it works out can be read from info, which the test and the
// step share.
class UgcStep : public SuiteTest
{
protected:
    UgcStep()
    {
        suite.signIn();
        info->localFilePath = scratchPath("cat.png");
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        // EXPECT, because ASSERT returns from its function and cannot be used in a constructor.
        EXPECT_TRUE(image.save(info->localFilePath));
    }

    // Returns while the step may still be at work, so the caller has to keep the step alive for as
    // long as it wants reports. The callbacks are set before exec() so that none is missed.
    void start(KUgcAsyncAction &step)
    {
        step.setResourceInfo(info);
        step.onProgress = [this](const auto &, int percent) { heard << QString::number(percent); };
        step.onSuccess = [this](const auto &) { heard << "success"; };
        step.onFailed = [this](const auto &) { heard << "failure"; };
        step.exec();
    }

    // What the step reports.
    QString run(KUgcAsyncAction &&step)
    {
        // Lets a test run several steps without mixing their reports. The step is a temporary of
        // the caller's expression and so lives until the wait below is over.
        heard.clear();
        start(step);
        EXPECT_TRUE(waitUntilIdle());
        return heard.join(' ');
    }

    const std::shared_ptr<KUgcResourceInfo> info = std::make_shared<KUgcResourceInfo>();
    QStringList heard;
};

TEST_F(UgcStep, TheFileCheckFailsWhenTheFacadeGoesBeforeItsReply)
{
    auto facade = std::make_unique<KxCloudFileProxyExLib>();
    KUgcResourceFileCheckAction step(facade.get());
    start(step);
    // The step holds a plain pointer to the facade, and it still has to end, with one failure,
    // instead of waiting for a reply that cannot come.
    facade.reset();
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(heard, QStringList("failure"));
}

TEST_F(UgcStep, APictureAboveTheLimitGoesWithoutAThumbnail)
{
    // Growing the file pads it with zeros behind the picture, so one byte above the limit is the
    // reason for the missing thumbnail, not damaged content.
    ASSERT_TRUE(QFile::resize(info->localFilePath, ugcMaxCompressFileSize() + 1));
    EXPECT_EQ(run(KUgcPicturePrepareAction()), "100 success");
    EXPECT_EQ(info->localThumbFilePaths, QStringList());

    // Written out instead of taken from ugcMaxCompressFileSize(), so that lowering the limit below
    // this figure fails here.
    ASSERT_TRUE(QFile::resize(info->localFilePath, 104857600));
    EXPECT_EQ(run(KUgcPicturePrepareAction()), "100 success");
    EXPECT_TRUE(info->localThumbFilePaths.value(0).endsWith("/cat_1.png"));
}

// Removing a file can keep a thread waiting for the disk, and a step goes on the GUI thread.
TEST_F(UgcStep, AThumbnailIsRemovedOnTheRunnerWhenItsStepGoes)
{
    auto step = std::make_unique<KUgcPicturePrepareAction>();
    start(*step);
    ASSERT_TRUE(waitUntilIdle());
    const QString thumbnail = info->localThumbFilePaths.value(0);
    ASSERT_TRUE(QFile::exists(thumbnail));

    // The runner has one worker, so what is posted after this waits for it.
    QSemaphore held;
    vantil::base::postThreadRunnerTask(
        vantil::base::KThreadRunnerType::Default, [&held](bool) { held.acquire(); },
        VANTIL_FROM_HERE);
    step.reset();
    // Had the step removed the file itself, it would be gone already. This is no ASSERT, since
    // returning here would destroy the semaphore while the worker waits on it.
    EXPECT_TRUE(QFile::exists(thumbnail));
    held.release();

    ASSERT_TRUE(waitUntilIdle());
    // The folder made for the thumbnail has to go too, not just the file.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(thumbnail).path()));
}

TEST_F(UgcStep, AnInsertsOwnPlaceIsRemovedOnItsWorkerWhenItsStepGoes)
{
    *info = resourceInfoFromVariantMap({{"resType", "audio"},
                                        {"appType", "orvo"},
                                        {"id", "7"},
                                        {"suffix", "mp3"},
                                        {"cloudFileId", "1"}});
    // Without the address the download cannot finish, so its place stays on disk until the step is
    // destroyed.
    const MarketSpy::Hold url = marketSpy.hold("/v1/file_url");
    KxCloudFileProxyExLib facade;
    auto step = std::make_unique<KUgcCloudResourceDownloadAction>(&facade);
    start(*step);
    const auto place = [] {
        return QDir(homePath("partialdownloads"))
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    };
    // Its folder and its lock.
    ASSERT_TRUE(waitUntil([&] { return place().size() == 2; }));

    // Held as it has begun, so that the place is still there because it is being closed, and on
    // a thread that the GUI thread does not wait for.
    const FsHold removal(FsHold::Remove, "/partialdownloads/");
    removal.holdHere();
    step.reset();
    ASSERT_TRUE(removal.waitUntilHeld());
    EXPECT_FALSE(removal.reachedTheMainThread());
    EXPECT_EQ(place().size(), 2);
    removal.release();

    // The answer arrives after the step has gone, and the empty heard below shows that nothing is
    // reported for it.
    url.open();
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(place(), QStringList());
    EXPECT_EQ(heard, QStringList());
}

TEST_F(UgcStep, AFileHasToFitTheCloudCache)
{
    KxCloudFileProxyExLib facade;
    // The file itself is tiny, so the refusal comes from the size in the record. It comes before
    // any request is sent.
    info->size = quint64(1) << 62;
    EXPECT_EQ(run(KUgcCloudResourceUploadAction(&facade)), "failure");
    EXPECT_EQ(info->errorCode, KUgcEnum::CLOUD_CACHE_IS_FULL_ERROR);
    EXPECT_EQ(marketSpy.requests().size(), 0);
}

TEST_F(UgcStep, NoProgressFollowsAThumbnailsFailure)
{
    writeFile(scratchPath("bad.png"), "refuse this");
    info->localThumbFilePaths = QStringList{info->localFilePath, scratchPath("bad.png")};
    const MarketSpy::Hold good = marketSpy.hold("/orvo_cdn_vantil/");
    // Matches on the content as well as the path, so the picture is held while the bad file gets
    // the 503.
    marketSpy.answer({"/orvo_cdn_vantil/", "refuse this"}, MarketResponse::error(503, "busy"));

    KUgcThumbUploadBX9Action step;
    start(step);
    ASSERT_TRUE(waitUntil([&] { return !heard.isEmpty(); }));
    // Lets the other thumbnail finish after the failure was reported. Neither progress nor a link
    // may come of it.
    good.open();
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(heard, QStringList("failure"));
    EXPECT_EQ(info->previewCdnLinks, QStringList());
}

TEST_F(UgcStep, TheThumbnailsLinksComeAfterTheLastProgress)
{
    info->localThumbFilePaths = QStringList{info->localFilePath, info->localFilePath};
    const auto linksIn = [](const KUgcResourceInfo &record) {
        return QString::number(record.previewCdnLinks.size());
    };

    KUgcThumbUploadBX9Action step;
    step.setResourceInfo(info);
    // The callbacks are set here and not by start(), because they have to look at the record at
    // the moment of each report.
    step.onProgress = [&](const auto &record, int percent) {
        heard << QString::number(percent) + ':' + linksIn(record);
    };
    step.onSuccess = [&](const auto &record) { heard << "success:" + linksIn(record); };
    step.exec();
    ASSERT_TRUE(waitUntilIdle());
    // Entries are percent and number of links: at 100 the record still has none, and by success it
    // has both.
    EXPECT_EQ(heard.join(' '), "50:0 99:0 100:0 success:2");
}

TEST_F(UgcStep, ARecordHasItsTrueSizeAndMayComeBackWithoutIds)
{
    marketSpy.answer("/v2/add", MarketResponse::ok());
    // Above 2147483647, so a signed 32-bit size would turn into -1294967296.
    info->size = 3000000000;
    info->id = "kept";
    EXPECT_EQ(run(KUgcVantilAddRecordAction()), "100 success");
    // The comma makes sure that the number ends there, with no exponent or fraction.
    EXPECT_TRUE(marketSpy.requests().first().body.contains(R"("filesize":3000000000,)"));
    EXPECT_EQ(info->id, "kept");
}

} // namespace
