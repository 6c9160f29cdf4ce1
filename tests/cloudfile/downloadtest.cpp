#include "drivetest.h"
#include "transferlog.h"

using testing::ElementsAre;
using Log = TransferLog<DownloadFileState>;

namespace {

constexpr char kStart[] = "downloadCloudFilesEx";
constexpr char kPoll[] = "getBatchDownloadCloudFilesState";

// In the text, ' stands for ".
KRpcResponse report(QString text)
{
    return {{"jsonConten", text.replace('\'', '"')}};
}

class CloudDownload : public DriveTest
{
protected:
    static QString download(const QString &fileId, const QString &name, const Log &log)
    {
        return MODULE_EXPORT(DownloadFile)(fileId, scratchPath(name), log.success(), log.progress(),
                                           log.failure());
    }

    // The service starts every download, and the test writes the reports.
    void takeOverReports()
    {
        DownloadCloudFilesExResult started;
        started.taskIds = {"t"};
        driveSpy.answer(kStart, started);
        driveSpy.hold(kPoll);
    }

    void answerNextPoll(const KRpcResponse &reply, bool ok = true)
    {
        answer(driveSpy.call(kPoll, m_polls++), reply, ok);
    }

    Log first;
    Log second;

private:
    int m_polls = 0;
};

TEST_F(CloudDownload, FilesArriveInOneBatch)
{
    const QByteArray content = QByteArray("a\0|", 3).repeated(200000);
    const QString taskId = download(putInDrive("a", "big", content), "new/big", first);
    download(putInDrive({}, "empty", {}), {}, second);

    ASSERT_EQ(first.outcome(), "success");
    ASSERT_EQ(second.outcome(), "success");
    EXPECT_EQ(first.taskId(), taskId);
    EXPECT_EQ(first.last().localPath, scratchPath("new/big"));
    EXPECT_TRUE(readFile(first.last().localPath) == content);
    EXPECT_EQ(filesUnder(scratchPath({})), QStringList({"empty", "new/big"}));
    EXPECT_EQ(driveSpy.argument<QStringList>(kPoll).at(0).split('|').size(), 2);
}

TEST_F(CloudDownload, TwoDownloadsOfOneFileEachGetTheirOwnOutcome)
{
    const QString fileId = putInDrive({}, "a");
    ASSERT_TRUE(writeFile(scratchPath("no folder"), "x"));
    download(fileId, "copy", first);
    download(fileId, "no folder/copy", second);

    EXPECT_EQ(first.outcome(), "success");
    EXPECT_EQ(second.outcome(), "failure");
}

TEST_F(CloudDownload, DownloadsOfOneFileTakeTurns)
{
    takeOverReports();
    download("1", "a", first);
    download("1", "b", second);
    answerNextPoll(report("running|{'queued':[{'fileid':1}]}"));
    answerNextPoll(report("running|{'queued':[{'fileid':1}]}"));

    EXPECT_THAT(first.events(), ElementsAre("progress"));
    EXPECT_THAT(second.events(), ElementsAre("progress"));
}

TEST_F(CloudDownload, AStartThatFailsOrNamesNoTaskEndsIt)
{
    download("404", "a", first);
    ASSERT_EQ(first.outcome(), "failure");
    EXPECT_EQ(first.last().state, LocalDrive::NotFound);
    EXPECT_EQ(first.last().method, kStart);
    EXPECT_THAT(logLines("Method:"),
                ElementsAre(R"([kvantilcorelite] Method: downloadCloudFilesEx \n State: 3 \n )"
                            R"(downloadInfo.fileId: 404 \n downloadInfo.downloadPath: )"
                            + scratchPath("a") + R"( \n)"));

    DownloadCloudFilesExResult nameless;
    nameless.taskIds = {""};
    driveSpy.answer(kStart, nameless);
    download("1", "a", second);
    EXPECT_EQ(second.outcome(), "failure");
}

TEST_F(CloudDownload, AReportIsReadWholeAndEndsATaskOnce)
{
    takeOverReports();
    const QString id = "9007199254740993"; // No double can hold it.
    download(id, "a", first);
    download("0123", "b", second);
    answerNextPoll(report(QString("finished|{'success':[7, {'fileid':%1, 'size':'5000000000', "
                                  "'from':{'groupid':1000000}, 'timestamp':8, 'percent':'100', "
                                  "'msg':'a|b||c', 'result':'ok'}, {'fileid':%1}, {'fileid':123}], "
                                  "'failed':[{'fileid':%1}], 'queued':[{'fileid':%1}]}|more")
                              .arg(id)));

    ASSERT_THAT(first.events(), ElementsAre("success"));
    const DownloadFileState state = first.last();
    EXPECT_EQ(QStringList({state.fileId, state.groupId, state.parentId, state.msg, state.result}),
              QStringList({id, "1000000", "0", "a|b||c", "ok"}));
    EXPECT_EQ(std::tuple(state.size, state.timestamp, state.percent), std::tuple(5000000000, 8, 0));
    EXPECT_EQ(second.events(), QStringList());
}

TEST_F(CloudDownload, PollingOutlastsRepliesThatSayNothing)
{
    takeOverReports();
    download("1", "a", first);
    answerNextPoll({}, false);
    answerNextPoll(report("nottask"));
    answerNextPoll(report("running|{'success':[{'fileid':1}"));
    answerNextPoll(report("running|{'queued':[{'fileid':1, 'percent':40}]}"));
    EXPECT_EQ(first.last().percent, 40);
    answerNextPoll(report("finished|{'failed':[{'fileid':1}]}"));

    EXPECT_THAT(first.events(), ElementsAre("progress", "failure"));
    EXPECT_EQ(logLines(R"(\n Args: t \nResultList nottask \n)").size(), 1);
}

TEST_F(CloudDownload, ALateReportReachesNeitherACancelledTaskNorItsSuccessor)
{
    takeOverReports();
    const QString taskId = download("1", "a", first);
    driveSpy.call(kPoll);
    MODULE_EXPORT(CancelTask)(taskId);
    download("1", "b", second);
    answerNextPoll(report("finished|{'success':[{'fileid':1}]}"));

    EXPECT_EQ(first.events() + second.events(), QStringList());
}

} // namespace
