#include "drivetest.h"
#include "transferlog.h"

#include <QDir>

using testing::ElementsAre;
using Values = LocalDrive::Values;

namespace {

constexpr char kStart[] = "uploadFileToCloud";
constexpr char kState[] = "getUploadFileState";
constexpr char kRemove[] = "removeTransTask";

NimbIpcResult finished()
{
    return ipcResult(0, {{"progress", "100"}, {"fileId", "5"}, {"groupId", "6"}});
}

class CloudUpload : public DriveTest
{
protected:
    CloudUpload() { writeFile(source, "content"); }

    QString upload(const QString &cloudDir = "a", const QString &name = {})
    {
        return MODULE_EXPORT(UploadFileToCloud)(cloudDir, source, name, log.success(),
                                                log.progress(), log.failure());
    }

    QString source = scratchPath("报告.txt");
    TransferLog<UploadFileState> log;
};

TEST_F(CloudUpload, AFileArrivesUnderItsOwnName)
{
    setCloudSetting("syncFileRoot", "/synced");
    QDir::setCurrent(scratchPath({}));
    source = "报告.txt";
    const QString taskId = upload("a||b");

    ASSERT_EQ(log.outcome(), "success");
    EXPECT_EQ(log.events(), QStringList({"progress", "success"}));
    EXPECT_EQ(log.taskId(), taskId);
    EXPECT_EQ(log.last().fileName, source);
    EXPECT_EQ(log.last().size, 7);
    EXPECT_EQ(readFile(suite.drive().store().findFile(log.last().fileId).value().filePath()),
              "content");
    EXPECT_EQ(driveSpy.ipcArguments(kStart),
              Values({{"cloudDir", "a||b"},
                      {"filePath", scratchPath(source)},
                      {"fileName", source},
                      {"userId", "10001"},
                      {"hideRecord", "true"}}));
    EXPECT_THAT(logLines(kStart),
                ElementsAre("[kvantilcorelite] KxCloudFileProxy::asyncCallEx uploadFileToCloud "
                            "a||b 报告.txt  /synced/a//b/报告.txt"));
}

TEST_F(CloudUpload, FullProgressIsHeldBackUntilTheFileExists)
{
    driveSpy.hold(kState);
    upload();

    const std::pair<Values, int> reports[] = {
        {{{"progress", "100"}}, 0},
        {{{"progress", "30"}}, 30},
        {{{"progress", "100"}}, 30},
        {{{"progress", "100"}, {"fileId", "5"}}, 100},
    };
    int poll = 0;
    for (const auto &[values, progress] : reports) {
        answer(driveSpy.call(kState, poll++), ipcResult(0, values));
        EXPECT_EQ(log.last().progress, progress) << poll;
    }
    EXPECT_EQ(log.events(), QStringList({"progress", "progress", "progress", "progress"}));
}

struct UploadFault
{
    const char *name;
    const char *call;
    NimbIpcResult reply;
    bool ok;
    // The failure's state and upload code.
    int state;
    int uploadCode;
};

class CloudUploadFault : public CloudUpload, public testing::WithParamInterface<UploadFault>
{
};

TEST_P(CloudUploadFault, EndsTheTask)
{
    const UploadFault &fault = GetParam();
    driveSpy.answer(fault.call, fault.reply, fault.ok);
    const QString taskId = upload();

    ASSERT_EQ(log.outcome(), "failure");
    EXPECT_EQ(log.events().size(), 1);
    EXPECT_EQ(log.last().state, fault.state);
    EXPECT_EQ(log.last().uploadCode, fault.uploadCode);

    const bool requestFailed = fault.uploadCode == 0;
    const QString line = R"(Method: %1 \n State: %2 \n Args: {")";
    EXPECT_EQ(log.last().method, requestFailed ? fault.call : "");
    EXPECT_EQ(logLines(line.arg(fault.call).arg(fault.state)).size(), requestFailed ? 1 : 0);

    MODULE_EXPORT(CancelUploadFileToCloud)(taskId);
    EXPECT_EQ(driveSpy.calls(kRemove).size(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    , CloudUploadFault,
    testing::Values(UploadFault{"start refused", kStart, ipcResult(4), true, 4, 0},
                    UploadFault{"no task id", kStart, ipcResult(0), true, 0, 0},
                    UploadFault{"state refused", kState, ipcResult(3), true, 3, 0},
                    UploadFault{"state call failed", kState, finished(), false, 0, 0},
                    UploadFault{"given up", kState, ipcResult(0, {{"uploadCode", "5"}}), true, 0,
                                5}),
    RowName());

TEST_F(CloudUpload, OverlappingPollsGiveOneOutcome)
{
    // The second upload's start has the first polled again while its reply is still out.
    driveSpy.hold(kState);
    upload();
    driveSpy.call(kState);
    MODULE_EXPORT(UploadFileToCloud)("b", source, {}, {}, {}, {});
    driveSpy.call(kState, 2);

    for (const KCloudCall &call : driveSpy.calls(kState))
        call.answer(true, CloudCodec::encode(finished()));
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(log.events(), QStringList({"progress", "success"}));
}

TEST_F(CloudUpload, ACancelFromTheLastProgressKeepsTheSuccessAway)
{
    const CallLog<> cancelled;
    const auto cancel = [&](const QString &taskId, const UploadFileState &) {
        MODULE_EXPORT(CancelTask)(taskId);
        // As under a dialog, the task is deleted before its callback returns.
        EXPECT_TRUE(waitUntilIdle());
        cancelled();
    };
    MODULE_EXPORT(UploadFileToCloud)("a", source, {}, log.success(), cancel, log.failure());

    ASSERT_TRUE(cancelled.wait());
    EXPECT_EQ(log.events(), QStringList());
    EXPECT_EQ(driveSpy.calls(kRemove).size(), 0);
}

TEST_F(CloudUpload, ACancelBeforeTheStartReplyNamesNoTask)
{
    driveSpy.hold(kStart);
    MODULE_EXPORT(CancelUploadFileToCloud)(upload());
    answer(driveSpy.call(kStart), ipcResult(4));

    EXPECT_EQ(log.events(), QStringList());
    EXPECT_EQ(driveSpy.ipcArguments(kRemove),
              Values({{"taskId", ""}, {"callFrom", "KxCloudFileProxyEx"}}));
    EXPECT_EQ(logLines("Method: removeTransTask").size(), 1);
}

TEST_F(CloudUpload, ACancelStopsTheServicesTransfer)
{
    ASSERT_TRUE(QFile::resize(source, 100 * 1024 * 1024));
    const QString taskId = upload();
    // The start reply is queued already, and the transfer needs hundreds of turns.
    QCoreApplication::sendPostedEvents();
    MODULE_EXPORT(CancelUploadFileToCloud)(taskId);
    ASSERT_TRUE(waitUntilIdle());

    EXPECT_EQ(log.events(), QStringList());
    EXPECT_EQ(driveFiles(), QStringList());
}

TEST_F(CloudUpload, ACancelRemovesTheCacheFileAndNoOther)
{
    const QString root = scratchPath("sync");
    ASSERT_TRUE(QDir().mkpath(root + "/a") && QFile::link(scratchPath("sync2"), root + "/link"));
    source = root + "/a/source";
    driveSpy.hold(kStart);

    const struct
    {
        const char *name;
        QString root, cloudDir, fileName, file;
        bool isRemoved = false;
        bool ok = true;
        int state = 0;
    } cases[] = {
        {"cache file", root, "a||b", "f", "sync/a/b/f", true},
        {"refused", root, "a", "f", "sync/a/f", false, true, 3},
        {"call failed", root, "a", "f", "sync/a/f", false, false},
        {"the source", root, "a|..|a", "", "sync/a/source"},
        {"out by the folder", root, "..|sync2", "f", "sync2/f"},
        {"out by the name", root, "a", "../../f", "f"},
        {"out by a link", root, "link", "f", "sync2/f"},
        {"out past a link", root, "link|..", "f", "f"},
        {"no root", "", scratchPath("sync2"), "f", "sync2/f"},
    };
    for (const auto &row : cases) {
        ASSERT_TRUE(writeFile(scratchPath(row.file), "x"));
        setCloudSetting("syncFileRoot", row.root);
        driveSpy.answer(kRemove, ipcResult(row.state), row.ok);

        MODULE_EXPORT(CancelUploadFileToCloud)(upload(row.cloudDir, row.fileName));
        ASSERT_TRUE(waitUntilIdle());
        EXPECT_EQ(QFile::exists(scratchPath(row.file)), !row.isRemoved) << row.name;
    }
}

} // namespace
