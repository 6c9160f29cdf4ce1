// Pages do things at random against faulty services, until the application quits in the middle of
// it. The seed decides the choices but not how threads interleave, so a failure may take a few runs
// to come back. To try other seeds, or longer:
//
//     VANTIL_STRESS_SEED=100 VANTIL_STRESS_STEPS=3000 scripts/test asan -R UgcStress

#include "support/faultyservices.h"
#include "ugctest.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QPointer>
#include <QRandomGenerator>
#include <QScopedValueRollback>

namespace {

constexpr int kSeedCount = 4;
constexpr int kDefaultSteps = 400;
constexpr int kStepsBetweenRests = 60;
constexpr int kPageCount = 3;

// A variable that is set but is no number gives 0, not the fallback.
int environmentValue(const char *name, int fallback)
{
    return qEnvironmentVariableIsSet(name) ? qEnvironmentVariableIntValue(name) : fallback;
}

// What the pages have started, and how each of those things has ended.
class Ledger
{
public:
    // A Call is kept under its callback's name, such as reply12, and the other two under their
    // task id, such as 12, so they can share one map.
    enum Kind { Call, Upload, Insert };

    // An id may be used once in a whole run, even after it has ended.
    void begin(const QString &id, Kind kind, WebPage *page)
    {
        EXPECT_FALSE(m_endings.contains(id) || m_running.contains(id)) << id << " is used again";
        m_running.insert(id, {kind, page});
    }

    // A second ending fails in expectRunning(), whose message names the first one.
    void end(const QString &id, const QString &ending)
    {
        expectRunning(id, ending);
        m_running.remove(id);
        m_endings.insert(id, ending);
    }

    void expectRunning(const QString &id, const QString &event) const
    {
        EXPECT_TRUE(m_running.contains(id))
            << id << " has " << event << " after " << m_endings.value(id, "no start");
    }

    // Gives what this page still waits for. Things begun by a page that has closed stay in the map
    // but match no open page.
    QStringList running(const WebPage *page, std::initializer_list<Kind> kinds) const
    {
        QStringList ids;
        for (auto entry = m_running.begin(); entry != m_running.end(); ++entry) {
            if (entry->page == page && std::count(kinds.begin(), kinds.end(), entry->kind) > 0)
                ids.append(entry.key());
        }
        return ids;
    }

    int count(const QString &ending) const { return m_endings.keys(ending).size(); }

private:
    struct Entry
    {
        Kind kind;
        // Becomes null when the page is deleted, so a new page at the same address does not take
        // over the old one's entries.
        QPointer<WebPage> page;
    };

    QMap<QString, Entry> m_running;
    QMap<QString, QString> m_endings;
};

// Each step makes one random call and then turns the event loop for a while. Events from the pages
// go through hear(), which books them in the ledger and checks them, and then react(), which may
// take another step inside the event. rest() waits for all of it and looks for leftovers.
class UgcStress : public UgcTest, public testing::WithParamInterface<int>
{
protected:
    UgcStress()
    {
        makeServicesFaulty(suite, seed);
        for (std::unique_ptr<WebPage> &slot : m_pages)
            reopen(slot);
    }

    void step()
    {
        act();
        runEventLoop();
    }

    // Lets all work end. What is left then has hung or leaked.
    void rest()
    {
        // Events that arrive during the wait must not start new work, or it might not come to an
        // end.
        const QScopedValueRollback resting(m_reactions, 0);
        ASSERT_TRUE(waitUntilIdle());

        for (const std::unique_ptr<WebPage> &open : m_pages) {
            EXPECT_EQ(ledger.running(open.get(), {Ledger::Call, Ledger::Upload, Ledger::Insert}),
                      QStringList());
        }
        EXPECT_EQ(countObjects("KUgcServiceTask") + countObjects("KHttpTransfer"), 0);
        // Handlers of open pages may stay, at most one for each, but those of closed pages may
        // not.
        EXPECT_LE(countObjects("KVantilUgcResourceHandlerImpl"), kPageCount);
        EXPECT_EQ(temporaryEntries() + downloadPlaces(), QStringList());
        checkReportedUploads();
    }

    // The reports also tell of the uploads whose pages have closed.
    void checkReportedUploads()
    {
        const QStringList files = cloudFiles();
        QSet<QString> seen;
        for (const QJsonObject &report : reports("vantil_vantilstore_upload")) {
            // Cuts 12.pptx down to 12, the name that newResource() was given. It is the number of
            // an action, so meeting it twice means that one upload was reported twice.
            const QString name = report["name"].toString().section('.', 0, 0);
            EXPECT_FALSE(seen.contains(name)) << name << " is reported twice";
            seen.insert(name);

            const QString fileId = report["cloud_fileid"].toString();
            // An upload reported as a success must have its file in the cloud, unless a page has
            // asked to delete it.
            if (report["upload_eorrocode"] == "0" && !fileId.isEmpty()) {
                EXPECT_TRUE(files.contains(fileId) || m_deletedFiles.contains(fileId))
                    << name << " has lost its cloud file";
            }
        }
    }

    // Has to stay declared above m_random, which is initialised from it. By default the parameters
    // 0 to 3 give the seeds 1 to 4.
    const unsigned seed = environmentValue("VANTIL_STRESS_SEED", 1) + GetParam();
    Ledger ledger;
    int actionCount = 0;

private:
    int roll(int sides) { return m_random.bounded(sides); }

    template<typename List>
    auto pick(const List &list)
    {
        // An empty list gives an empty value, so an insert or a delete before the first stored
        // upload goes out with an empty resInfo.
        return list.isEmpty() ? typename List::value_type() : list.at(roll(list.size()));
    }

    void runEventLoop()
    {
        // The condition itself counts: with 3 it is false three times and true at the fourth look,
        // and with 0 the wait is over at once.
        EXPECT_TRUE(waitUntil([turns = roll(12)]() mutable { return turns-- == 0; }));
    }

    void act()
    {
        // Counted before the call, so each action has its own number for callbacks and files, and
        // roll(actionCount) has at least one side.
        ++actionCount;
        std::unique_ptr<WebPage> &slot = m_pages.at(roll(kPageCount));
        // Out of 100 this makes 45 uploads, 22 inserts, 9 deletes, 16 single cancels, 3 cancels of
        // all uploads and 5 reopened pages.
        const int percent = roll(100);
        if (percent < 45)
            uploadFrom(*slot);
        else if (percent < 67)
            insertInto(*slot);
        else if (percent < 76)
            deleteFrom(*slot);
        else if (percent < 92)
            cancelOne(*slot);
        else if (percent < 95)
            cancelAll(*slot);
        else
            reopen(slot);
    }

    void reopen(std::unique_ptr<WebPage> &slot)
    {
        // The old page goes first, so that the new one may get its address.
        slot.reset();
        slot = std::make_unique<WebPage>();
        // react() may reopen this very slot and so delete the page whose signal is being handled.
        // It has to come last, with nothing after it that uses the page.
        QObject::connect(slot.get(), &WebPage::pageFunctionCalled, [this, page = slot.get()] {
            hear(page, page->functionCalls().last());
            react();
        });
    }

    void hear(WebPage *page, const WebPage::FunctionCall &call)
    {
        const QJsonValue result = call.data["result"];
        // The task id is taken from the result where that is an object, and otherwise from beside
        // it.
        const QString taskId = (result.isObject() ? result : call.data)["taskId"].toString();
        if (call.name.startsWith("reply")) {
            ledger.end(call.name, "reply");
            // A reply with a task id ends the call and starts the upload, which from then on has
            // to end by itself. A refusal has no task id and starts nothing.
            if (!taskId.isEmpty())
                ledger.begin(taskId, Ledger::Upload, page);
        } else if (call.name.endsWith("Progress")) {
            ledger.expectRunning(taskId, call.name);
        } else if (!taskId.isEmpty()) {
            // Any other event with a task id counts as the end of its task, so a second one, or
            // one after a cancel, fails in the ledger.
            ledger.end(taskId, call.name);
        }

        if (call.name == kUploadSuccess) {
            m_stored.append(call.data["data"].toObject());
        } else if (call.name == "onDownloadSuccess") {
            const QByteArray content = readFile(result["data"]["localFilePath"].toString());
            // Compares what is on disk at the moment of the event, so a file announced before it
            // is complete is noticed.
            EXPECT_EQ(QCryptographicHash::hash(content, QCryptographicHash::Md5).toHex(),
                      result["data"]["md5"].toString());
        }
    }

    // Now and then a page acts from inside an event, or runs an event loop there as a dialog does.
    void react()
    {
        // Reacts to one event in twelve. With m_reactions at 2, a step inside an event may have
        // another inside it, but no third.
        if (m_reactions == 0 || roll(12) > 0)
            return;
        const QScopedValueRollback nested(m_reactions, m_reactions - 1);
        step();
    }

    void callWithReply(WebPage &page, const QString &name, const QJsonObject &resInfo)
    {
        const QString callback = "reply" + QString::number(actionCount);
        // An empty return value means that the answer will come through the callback; anything
        // else is the answer already. The call is booked after it returns, so the callback has to
        // come from the event loop and not from inside the call.
        if (page.call(name, {{"resInfo", resInfo}}, callback).isEmpty())
            ledger.begin(callback, Ledger::Call, &page);
    }

    // Its id and its file are both called by the name, which is how its report is recognised.
    QJsonObject newResource(const QString &name)
    {
        QJsonObject more{{"id", name}};
        // Half of the rolls fall to the default picture, and the four special cases share the rest
        // evenly.
        switch (roll(8)) {
        case 0:
            return resource("template", file(name + ".pptx"), more);
        case 1:
            // The name 12 makes 400000 bytes, and longer names make more.
            return resource("video", file(name + ".mp4", name.toUtf8().repeated(200000)), more);
        case 2:
            more["localThumbFilePaths"] = QJsonArray{image(name + "a.png"), image(name + "b.png")};
            return resource("table", file(name + ".xml"), more);
        case 3:
            return resource("picture", roll(2) ? file(name + ".png") : scratchPath("gone"), more);
        default:
            return resource("picture", image(name + ".jpg", {1 + roll(1000), 100}), more);
        }
    }

    void uploadFrom(WebPage &page)
    {
        callWithReply(page, "UploadUgcResource", newResource(QString::number(actionCount)));
    }

    void insertInto(WebPage &page)
    {
        // An insert names no callback: its task id is in the return value and is booked from
        // there.
        const QJsonValue reply = page.call("InsertUgcResource", {{"resInfo", pick(m_stored)}});
        if (reply["callstatus"] == "ok")
            ledger.begin(reply["result"]["taskId"].toString(), Ledger::Insert, &page);
    }

    void deleteFrom(WebPage &page)
    {
        const QJsonObject resInfo = pick(m_stored);
        // Noted before the call, as the file may go even if the page closes before it hears the
        // reply.
        m_deletedFiles.insert(resInfo["cloudFileId"].toString());
        callWithReply(page, "DeleteUgcResource", resInfo);
    }

    // Mostly one of the page's own; else any id, which may have ended or be another page's.
    void cancelOne(WebPage &page)
    {
        const QStringList own = ledger.running(&page, {Ledger::Upload, Ledger::Insert});
        const QString taskId = roll(4) > 0 ? pick(own) : QString::number(roll(actionCount));
        const QJsonValue reply = page.call("CancelUgcTask", {{"taskId", taskId}});
        // Code 0 has to come exactly when the task is this page's own and still running. An empty
        // id, picked when the page has none, has to be refused as well.
        EXPECT_EQ(reply["result"]["code"] == 0, own.contains(taskId)) << taskId;
        if (own.contains(taskId))
            ledger.end(taskId, "cancel");
    }

    void cancelAll(WebPage &page)
    {
        // Ends the page's uploads alone; its inserts stay in the ledger and still have to end.
        page.call("CancelAllUploadTasks");
        for (const QString &taskId : ledger.running(&page, {Ledger::Upload}))
            ledger.end(taskId, "cancel");
    }

    int countObjects(const char *className)
    {
        // The empty expression matches every object name, so this goes through all objects below
        // the application. Comparing by class name needs no headers of the classes.
        const auto objects = suite.application().findChildren<QObject *>(QRegularExpression());
        return int(std::count_if(objects.begin(), objects.end(), [=](const QObject *object) {
            return object->inherits(className);
        }));
    }

    QRandomGenerator m_random{seed};
    // How much deeper reactions may nest.
    int m_reactions = 2;
    // Deleted resources are not taken out, so later inserts may ask for files that are gone.
    QList<QJsonObject> m_stored;
    // Those that a page has asked to delete, whatever came of it.
    QSet<QString> m_deletedFiles;
    std::array<std::unique_ptr<WebPage>, kPageCount> m_pages;
};

TEST_P(UgcStress, EachTaskEndsOnceAndNothingIsLostOrLeft)
{
    SCOPED_TRACE("seed " + std::to_string(seed));
    const int steps = environmentValue("VANTIL_STRESS_STEPS", kDefaultSteps);
    for (int left = steps; left > 0 && !HasFailure(); --left) {
        // Counts down, so 400 steps rest at 360, 300 and so on to 60, six times in all. The last
        // steps have no rest after them, which leaves work under way for the quit.
        if (left % kStepsBetweenRests == 0)
            rest();
        step();
    }
    // The quit is to find a thumbnail and half a download on disk.
    const auto isMidway = [] {
        return !temporaryEntries().isEmpty() && !partialDownloads().isEmpty();
    };
    // Takes at most as many steps again, and quits even if the moment never comes.
    for (int left = steps; left > 0 && !HasFailure() && !isMidway(); --left)
        step();
    suite.quit();
    // Uploads cut short by the quit are held to the same rules: no double report, and no success
    // without its cloud file.
    checkReportedUploads();

    std::cout << "seed " << seed << ": " << actionCount << " actions";
    for (const char *ending :
         {kUploadSuccess, kUploadError, "onDownloadSuccess", "onDownloadError", "cancel"})
        std::cout << ", " << ledger.count(ending) << ' ' << ending;
    std::cout << '\n';
    // A run in which no upload succeeds would pass the other checks without showing much.
    EXPECT_GT(ledger.count(kUploadSuccess), 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, UgcStress, testing::Range(0, kSeedCount));

} // namespace
