/*
 * Cancels uploads at every stage and checks that no cloud file, record, temporary thumbnail or
 * further event is left. A request held in the local server stops an upload at a known point. The
 * test cancels there, lets the request go and waits until nothing is under way. Uploads run one
 * after another, so holding the first also keeps the later ones in the queue. Page closings, quits
 * and cancels from inside an event are tried as well.
 */
#include "ugctest.h"

#include <QDir>

namespace {

class UgcCancel : public UgcTest
{
protected:
    QJsonObject cancel(const QString &taskId)
    {
        return page->call("CancelUgcTask", {{"taskId", taskId}});
    }

    QString queue(const QString &name) { return startUpload(resource("template", file(name))); }

    // One entry for each matching request, so a file with two of them is named twice.
    QStringList namesIn(const RequestPattern &pattern) const
    {
        QStringList names;
        for (const MarketRequest &request : marketSpy.requests(pattern))
            names.append(request.json().value("name").toString());
        return names;
    }

    // Lets the page act from inside a call of one of its functions.
    void on(const QString &function, std::function<void(const QJsonValue &)> act)
    {
        // The connection ends with the page. The name and the function are copied into it, as they
        // must outlive this call.
        QObject::connect(page.get(), &WebPage::pageFunctionCalled, [=](const QString &name) {
            if (name == function)
                act(QJsonObject(page->functionCalls().last().data));
        });
    }

    const QJsonObject cancelled = json("{'result':{'code':0, 'codeMsg':'success'}}");
    // The same answer for a task that has ended, one already cancelled and one of another page.
    const QJsonObject notFound = json("{'result':{'code':8, 'codeMsg':'task_id_not_found'}}");
};

// The patterns are referred to and not copied, so they must outlive the rows.
struct StageRow
{
    const char *name;
    const RequestPattern &request;
    // The first request that must not be sent any more.
    const RequestPattern *next;
};

// In the order in which an upload sends its requests.
const StageRow kStages[] = {
    {"slot", kSlot, &kTransfer},      {"transfer", kTransfer, &kCommit},
    {"commit", kCommit, &kThumbnail}, {"thumbnail", kThumbnail, &kAddRecord},
    {"record", kAddRecord, nullptr},
};

// An upload whose request of one stage is waiting in the server.
class UgcStage : public UgcCancel, public testing::WithParamInterface<StageRow>
{
protected:
    void SetUp() override
    {
        taskId = startUpload(picture());
        ASSERT_TRUE(marketSpy.waitForRequests(GetParam().request));
    }

    // Made with the fixture, before SetUp() starts the upload, so the request cannot slip past it.
    const MarketSpy::Hold stage = marketSpy.hold(GetParam().request);
    QString taskId;
};

TEST_P(UgcStage, ACancelLeavesNothingAndTheNextUploadRuns)
{
    // Counted before the cancel, which must add no event of its own.
    const int heard = eventsOf(taskId).size();
    EXPECT_EQ(cancel(taskId), cancelled);
    EXPECT_EQ(cancel(taskId), notFound);
    // The task is gone by the time the reply comes.
    ASSERT_TRUE(waitUntil([] { return temporaryEntries().isEmpty(); }));
    // The answer now meets a task that no longer exists.
    stage.open();
    ASSERT_TRUE(waitUntilIdle());

    EXPECT_EQ(eventsOf(taskId).size(), heard);
    // At the thumbnail and record stages the file had already been committed, so the cancel has to
    // take it out of the cloud again.
    EXPECT_EQ(cloudFiles() + records(), QStringList());
    EXPECT_TRUE(!GetParam().next || marketSpy.requests(*GetParam().next).isEmpty());
    EXPECT_THAT(reports("vantil_vantilstore_upload"), testing::IsEmpty());
    // Succeeds only if the cancelled task has given up its place in the queue.
    upload(picture());
}

TEST_P(UgcStage, ACancelIsCarriedOutAfterItsPageHasClosed)
{
    cancel(taskId);
    page.reset();
    ASSERT_TRUE(waitUntil([] { return temporaryEntries().isEmpty(); }));
    stage.open();
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(cloudFiles() + records(), QStringList());
}

// The fixture checks that the thumbnail goes, and the leak checker that the tasks do.
TEST_P(UgcStage, TheApplicationMayQuit)
{
    // A second upload waits behind the held one, so the quit meets both a running and a waiting
    // task. The single temporary entry belongs to the first.
    startUpload(picture());
    ASSERT_EQ(temporaryEntries().size(), 1);
    suite.quit();
}

INSTANTIATE_TEST_SUITE_P(Stages, UgcStage, testing::ValuesIn(kStages), RowName());

TEST_F(UgcCancel, FromInsideEachProgressEventLeavesNothing)
{
    constexpr int kProgressEvents = 7;
    int cancelAt = 0;
    // The id is taken from the event, as the first events may come before startUpload() has
    // returned it. The event being told is already counted.
    on(kUploadProgress, [&](const QJsonValue &event) {
        const QString taskId = event["taskId"].toString();
        if (eventsOf(taskId).size() == cancelAt) {
            EXPECT_EQ(cancel(taskId), cancelled);
        }
    });

    // In round 3 the third event cancels its own upload, so the count must still be 3 at the end.
    for (cancelAt = 1; cancelAt <= kProgressEvents; ++cancelAt) {
        const QString taskId = startUpload(picture());
        ASSERT_TRUE(waitUntilIdle());
        EXPECT_EQ(eventsOf(taskId).size(), cancelAt);
        EXPECT_EQ(cloudFiles() + records() + temporaryEntries(), QStringList()) << cancelAt;
    }
}

TEST_F(UgcCancel, AfterTheSuccessUndoesNothing)
{
    on(kUploadSuccess, [&](const QJsonValue &event) {
        // The task is gone before the page hears of its success, so neither cancel finds anything
        // to undo.
        EXPECT_EQ(cancel(event["taskId"].toString()), notFound);
        page->call("CancelAllUploadTasks");
    });
    upload(picture());
    EXPECT_EQ(cloudFiles().size(), 1);
    EXPECT_EQ(records().size(), 1);
}

TEST_F(UgcCancel, AnIdIsNeverUsedAgainAndBelongsToItsPage)
{
    const QString first = queue("a.txt");
    ASSERT_EQ(endingOf(first), kUploadSuccess);

    marketSpy.hold(kSlot);
    const QString second = queue("b.txt");
    EXPECT_EQ(cancel(first), notFound);
    // Another page does not find the id, and the cancel after it shows that the upload was left
    // alone.
    EXPECT_EQ(WebPage().call("CancelUgcTask", {{"taskId", second}}), notFound);
    EXPECT_EQ(cancel(second), cancelled);
}

TEST_F(UgcCancel, AWaitingUploadJustLeavesTheQueue)
{
    const MarketSpy::Hold running = marketSpy.hold({"/v2/upload", "a.txt"});
    queue("a.txt");
    const QString middle = queue("b.txt");
    queue("c.txt");
    const QString last = queue("d.txt");
    cancel(middle);
    cancel(last);
    // Queued after the tail was cancelled, so it must join behind c.txt, the last one still
    // waiting.
    const QString later = queue("e.txt");
    ASSERT_TRUE(marketSpy.waitForRequests(kSlot));
    running.open();

    EXPECT_EQ(endingOf(later), kUploadSuccess);
    // Each file that ran has two matching requests. b.txt and d.txt were cancelled while waiting
    // and sent none.
    EXPECT_EQ(namesIn("/v2/upload"),
              QStringList({"a.txt", "a.txt", "c.txt", "c.txt", "e.txt", "e.txt"}));
}

TEST_F(UgcCancel, CancellingAllReachesAllAndSparesWhatFollows)
{
    const MarketSpy::Hold slot = marketSpy.hold(kSlot);
    const auto cancelAll = [&] {
        EXPECT_EQ(page->call("CancelAllUploadTasks"),
                  json("{'callstatus':'ok', 'errormsg':'success', 'result':{'result':'ok'}}"));
    };
    // With nothing to cancel the answer is the same success.
    cancelAll();
    queue("a.txt");
    cancel(queue("b.txt"));
    queue("c.txt");
    cancelAll();
    queue("d.txt");
    const QString stale = queue("e.txt");
    // The first request is still held, so this reaches uploads that were queued after an earlier
    // cancel of all.
    cancelAll();
    EXPECT_EQ(cancel(stale), notFound);
    queue("f.txt");
    const QString last = queue("g.txt");
    slot.open();

    EXPECT_EQ(endingOf(last), kUploadSuccess);
    // b.txt was cancelled alone, and a, c, d and e by the calls for all.
    EXPECT_EQ(namesIn(kCommit), QStringList({"f.txt", "g.txt"}));
}

TEST_F(UgcCancel, StopsTheHashingThatTheNextUploadWaitsFor)
{
    // The next upload cannot begin before the hashing ends, so it finishes in time only if the
    // cancel really stops the work.
    cancel(startHashingHugeUpload());
    upload(picture());

    // Quitting waits for the worker.
    startHashingHugeUpload();
    suite.quit();
}

TEST_F(UgcCancel, AClosedPagesUploadsGoOnAndANewPageAtItsAddressIsHeard)
{
    // The optional keeps its page in its own storage, so emplace() destroys the old page and
    // builds the new one at the same address. A task that knew its page by address alone would
    // then report to the wrong one.
    std::optional<WebPage> reused(std::in_place);
    for (const char *name : {"a.txt", "b.txt"})
        reused->call("UploadUgcResource", {{"resInfo", resource("template", file(name))}}, "old");
    reused.emplace();

    reused->call("UploadUgcResource", {{"resInfo", resource("template", file("c.txt"))}}, "new");
    // Three files in the cloud mean that both uploads of the closed page were finished too.
    ASSERT_TRUE(waitUntil([&] { return cloudFiles().size() == 3; }) && waitUntilIdle());

    EXPECT_EQ(reused->received("old").size(), 0);
    ASSERT_EQ(reused->received(kUploadSuccess).size(), 1);
    EXPECT_EQ(reused->received(kUploadSuccess)[0].value("data")["name"], "c.txt");
}

TEST_F(UgcCancel, ClosedPagesLeaveNoObjectsBehind)
{
    // The page is a temporary and closes at the end of this statement, before its upload is done.
    const auto objectsAfterAPage = [&] {
        WebPage().call("UploadUgcResource", {{"resInfo", picture()}});
        EXPECT_TRUE(waitUntilIdle());
        return suite.application().findChildren<QObject *>(QRegularExpression()).size();
    };
    // The first round may create objects that stay for good, so it sets the number that the second
    // must not exceed.
    const int first = objectsAfterAPage();
    EXPECT_EQ(objectsAfterAPage(), first);
    EXPECT_EQ(records().size(), 2);
}

} // namespace
