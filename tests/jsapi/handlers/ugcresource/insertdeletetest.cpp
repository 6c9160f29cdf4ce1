#include "support/filesystems.h"
#include "ugctest.h"

#include <zorn/dirs.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QJsonDocument>
#include <QLockFile>
#include <QMutex>
#include <QProcess>
#include <QSemaphore>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <QUuid>

#include <array>
#include <atomic>
#include <malloc.h>
#include <optional>
#include <sys/stat.h>
#include <utility>

namespace {

constexpr char kFileUrl[] = "/v1/file_url";
constexpr char kLogTag[] = "[KUgcPrivateDownload]";
constexpr char kDownload[] = "/storage/files/";

// With no length announced, the end of the connection looks like the end of the file.
MarketResponse cutShortWithoutLength(MarketResponse response)
{
    response.body = readFile(std::exchange(response.file, {}));
    response.body.truncate(response.body.size() / 3);
    response.unsized = true;
    return response;
}

class FolderOpener : public QObject
{
    Q_OBJECT

public:
    FolderOpener() { QDesktopServices::setUrlHandler("file", this, "open"); }
    ~FolderOpener() override { QDesktopServices::unsetUrlHandler("file"); }

    QStringList opened;

public slots:
    void open(const QUrl &url) { opened.append(url.toLocalFile()); }
};

class UgcStored : public UgcTest
{
protected:
    QJsonObject stored(const QString &type, const QString &name)
    {
        return upload(resource(type, file(name))).toObject();
    }

    // What a page of its own hears of an insert.
    static QList<WebPage::FunctionCall> insert(const QJsonObject &resInfo)
    {
        WebPage inserter;
        inserter.call("InsertUgcResource", {{"resInfo", resInfo}});
        EXPECT_TRUE(waitUntilIdle());
        return inserter.functionCalls();
    }

    static QStringList namesOf(const QList<WebPage::FunctionCall> &calls)
    {
        QStringList names;
        for (const WebPage::FunctionCall &call : calls)
            names.append(call.name);
        return names;
    }

    static QStringList downloads() { return filesUnder(homePath("templates")); }

    // Starts an insert on the page and returns its task's id once its download has been asked for.
    QString startInsert(const QJsonObject &resInfo)
    {
        const int downloads = marketSpy.requests(kDownload).size();
        const QJsonValue reply = page->call("InsertUgcResource", {{"resInfo", resInfo}});
        EXPECT_TRUE(marketSpy.waitForRequests(kDownload, downloads + 1));
        return reply["result"]["taskId"].toString();
    }

    // The event that ended an insert of the page, under its name. Others may still be under way.
    QJsonObject endingOf(const QString &taskId) const
    {
        QJsonObject ending;
        EXPECT_TRUE(waitUntil([&] {
            for (const WebPage::FunctionCall &call : page->functionCalls()) {
                if (call.data["result"]["taskId"] == taskId && call.name != "onDownloadProgress")
                    ending = {{call.name, call.data["result"]}};
            }
            return !ending.isEmpty();
        }));
        return ending;
    }

    // All that is in a folder, hidden entries too.
    static QStringList entriesOf(const QString &folder)
    {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                      | QDir::NoDotAndDotDot);
    }

    // The folder and the path of a record's file.
    static QString folderOf(const QJsonObject &record)
    {
        return QDir::cleanPath(homePath("templates/vantilresourceshop/ugc/audio/"
                                        + record["id"].toString() + '/'
                                        + record["md5"].toString()));
    }
    static QString pathOf(const QJsonObject &record)
    {
        return folderOf(record) + '/' + record["id"].toString() + ".mp3";
    }

    // A place with a file in it, without a lock, and its id.
    static QString place(const QByteArray &content)
    {
        const QString name = QUuid::createUuid().toString(QUuid::Id128);
        EXPECT_TRUE(writeFile(partialDownloadsFolder() + '/' + name + "/file", content));
        return name;
    }

    // Qt's own lock, as the process of the id would leave it that ran the application, or this
    // one, if none is named.
    static void writeLock(const QString &path, qint64 pid, const QByteArray &application = {})
    {
        QLockFile lock(path);
        EXPECT_TRUE(lock.tryLock(0));
        QList<QByteArray> lines = readFile(path).split('\n');
        lock.unlock();
        lines[0] = QByteArray::number(pid);
        if (!application.isEmpty())
            lines[1] = application;
        EXPECT_TRUE(writeFile(path, lines.join('\n')));
    }

    static qint64 endedProcessId()
    {
        QProcess ended;
        ended.start("true", {});
        EXPECT_TRUE(ended.waitForStarted());
        const qint64 pid = ended.processId();
        EXPECT_TRUE(ended.waitForFinished());
        return pid;
    }

    // One with Qt's own lock, as a process leaves it that has ended without letting it go.
    static QString placeOfAnEndedProcess(const QByteArray &content)
    {
        const QString name = place(content);
        writeLock(partialDownloadsFolder() + '/' + name + ".lock", endedProcessId());
        return name;
    }

    // The templates folder becomes a link to another file system; false where there is none.
    static bool moveTemplatesElsewhere()
    {
        const QString other = otherFileSystemFolder();
        return !other.isEmpty() && QDir().mkpath(other + "/templates")
            && QFile::link(other + "/templates", homePath("templates"));
    }

    FolderOpener opener;
};

// Another process of the home, a page of its own that inserts.
class OtherHost
{
public:
    explicit OtherHost(const LocalMarket &market,
                       const QProcessEnvironment &environment =
                           withFsFaults(QProcessEnvironment::systemEnvironment()))
    {
        m_process.setProcessEnvironment(environment);
        m_process.start(zorn::dirs::frameworks("vantil-host"), {"page", "--market", market.url()});
    }
    ~OtherHost()
    {
        m_process.kill();
        m_process.waitForFinished();
    }

    void insert(const QJsonObject &record)
    {
        const QJsonObject call{{"call", "InsertUgcResource"},
                               {"params", QJsonObject{{"resInfo", record}}}};
        m_process.write(QJsonDocument(call).toJson(QJsonDocument::Compact) + '\n');
    }

    // The data of the first call of the page function.
    QJsonObject waitFor(const QString &function)
    {
        QJsonObject found;
        EXPECT_TRUE(waitUntil([&] {
            while (m_process.canReadLine()) {
                const QJsonObject line = QJsonDocument::fromJson(m_process.readLine()).object();
                m_lines.append(line);
            }
            for (const QJsonObject &line : qAsConst(m_lines)) {
                if (line["function"] == function && found.isEmpty())
                    found = line["data"].toObject();
            }
            return !found.isEmpty();
        })) << function.toStdString();
        return found;
    }

    void kill()
    {
        m_process.kill();
        EXPECT_TRUE(m_process.waitForFinished());
    }

private:
    QProcess m_process;
    QList<QJsonObject> m_lines;
};

TEST_F(UgcStored, AnInsertIsAnsweredThenReportedThenApplied)
{
    QJsonObject record = stored("template", "deck.pptx");
    record["id"] = "42";
    EXPECT_EQ(page->call("InsertUgcResource", {{"resInfo", record}}),
              json("{'callstatus':'ok', 'errormsg':'success',"
                   " 'result':{'code':0, 'codeMsg':'success', 'taskId':'2'}}"));
    const QJsonObject applied = page->waitFor("applyResource").value();

    const QString path = homePath("templates/vantilresourceshop/ugc/template/42/"
                                  + record["md5"].toString() + "/42.pptx");
    record["name"] = "42.pptx";
    record["localFilePath"] = path;
    const auto event = [&](const QString &key, int value) {
        const QJsonObject result{
            {"resType", "template"}, {"id", "42"}, {"taskId", "2"}, {"data", record}, {key, value}};
        return QJsonObject{{"result", result}};
    };
    EXPECT_EQ(page->received("onDownloadProgress").last(), event("percent", 100));
    EXPECT_EQ(page->received("onDownloadSuccess"), QList<QJsonObject>{event("errorCode", 0)});

    const QJsonObject params{{"resInfo", QJsonObject{{"resourcePath", path}}},
                             {"bUgcResource", true},
                             {"nUgcFromDoc", 0},
                             {"ugcResourceInfo", record},
                             {"applyResWithoutDocTab", false}};
    EXPECT_EQ(applied,
              QJsonObject({{"firstId", "template"}, {"secondId", "42"}, {"params", params}}));
    EXPECT_EQ(opener.opened, QStringList());
}

TEST_F(UgcStored, AFileThatIsThereIsNotFetchedAgain)
{
    const QString path = homePath("templates/vantilresourceshop/ugc/audio/7/X.MP3");
    writeFile(path, "sound");

    const auto calls = insert(
        json("{'resType':'audio', 'appType':'orvo', 'id':'7', 'cloudFileId':'1', 'suffix':'mp3'}"));
    ASSERT_EQ(namesOf(calls),
              QStringList({"onDownloadProgress", "onDownloadSuccess", "applyResource"}));
    EXPECT_EQ(calls[1].data["result"]["data"]["localFilePath"], path);
    EXPECT_EQ(marketSpy.requests().size(), 0);
}

TEST_F(UgcStored, APageCannotSteerTheDownloadOutOfItsFolder)
{
    QJsonObject record = stored("audio", "a.mp3");
    const QString md5 = record["md5"].toString();
    record["id"] = "x/../../y";
    record["md5"] = "..";
    record["cloudFileId"] = record["cloudFileId"].toString() + "&a=#";
    insert(record);
    EXPECT_EQ(sent(kFileUrl).queryValue("file_id"), record["cloudFileId"].toString());

    // That is no digest, so there is nothing to check; only one file in its folder is found.
    record["cloudFileId"] = cloudFiles().first();
    EXPECT_EQ(namesOf(insert(record)).last(), "applyResource");
    EXPECT_EQ(downloads(), QStringList("vantilresourceshop/ugc/audio/x....y/x....y.mp3"));

    record["md5"] = md5;
    insert(record);
    EXPECT_EQ(downloads(),
              QStringList({"vantilresourceshop/ugc/audio/x....y/" + md5 + "/x....y.mp3",
                           "vantilresourceshop/ugc/audio/x....y/x....y.mp3"}));
}

// The md5 names a folder, which the log may name: what it holds cannot begin a line there, nor
// move back over one.
TEST_F(UgcStored, APageCannotWriteControlsIntoTheLog)
{
    QJsonObject record = stored("audio", "a.mp3");
    record["md5"] = "up\x1b[1A\x1b[2Kand\rback";
    // Where the move cannot take its turn, it logs the folder.
    fsfaults::set("VANTIL_FSFAULTS_NORENAME2", "1");
    fsfaults::set("VANTIL_FSFAULTS_NOLINKS", "1");
    fsfaults::set("VANTIL_FSFAULTS_NOLOCKS", "1");
    EXPECT_EQ(namesOf(insert(record)).last(), "publishMsg");
    fsfaults::reset();

    EXPECT_EQ(logLines(R"(up\x1b[1A\x1b[2Kand\rback)").size(), 1)
        << logLines(kLogTag).join('\n').toStdString();
    const QByteArray log = readFile(homePath("log.txt"));
    EXPECT_FALSE(log.contains('\x1b') || log.contains('\r'));
}

TEST_F(UgcStored, AFontIsCopiedToTheDesktopOnceAndShownEachTime)
{
    const QJsonObject record = stored("font", "serif.ttf");
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation)
        + "/Vantil资源中心/我的上传/字体/";
    const QString copy = folder + record["id"].toString() + ".ttf";

    EXPECT_EQ(insert(record).last().data["params"].toObject().value("resInfo")["applyRes"], false);
    EXPECT_EQ(readFile(copy), "some content");

    writeFile(copy, "the user's own");
    WebPage().call("InsertUgcResource", {{"resInfo", record}});
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(readFile(copy), "the user's own");
    EXPECT_EQ(opener.opened, QStringList({folder, folder}));
}

TEST_F(UgcStored, AFailedInsertLeavesNoFileForTheNextToTake)
{
    const QJsonObject record = stored("audio", "a.mp3");
    const std::function<void()> faults[] = {
        [&] { marketSpy.answer(kFileUrl, MarketResponse::error(503, "busy")); },
        [&] { marketSpy.answer(kFileUrl, MarketResponse::ok()); },
        [&] {
            marketSpy.answer(kFileUrl, MarketResponse::ok({{"url", "file:///etc/hostname"}}));
        },
        [&] { marketSpy.answer(kDownload, MarketResponse::error(404, "notFound")); },
        [&] { marketSpy.cutOff(kDownload); },
        [&] {
            // The file is deleted while its download is being answered.
            const MarketResponse response = MarketResponse::ofFile(file("going.mp3"));
            QFile::remove(response.file);
            marketSpy.answer(kDownload, response);
        },
        [&] {
            marketSpy.intercept(kDownload, [](const MarketRequest &request, const auto &usual) {
                return cutShortWithoutLength(usual(request));
            });
        },
        [&] { marketSpy.answer(kDownload, MarketResponse::ofBytes("other bytes!")); },
    };
    for (const auto &fault : faults) {
        fault();
        const auto calls = insert(record);
        ASSERT_THAT(namesOf(calls).mid(calls.size() - 2),
                    testing::ElementsAre("onDownloadError", "publishMsg"));
        EXPECT_EQ(calls[calls.size() - 2].data["result"]["errorCode"], 4);
        EXPECT_EQ(calls.last().data, json("{'code':1, 'message':''}"));
        EXPECT_EQ(downloads(), QStringList());
        marketSpy.forgetRules();
    }
    EXPECT_EQ(insert(record).last().name, "applyResource");
    EXPECT_EQ(readFile(homePath("templates/" + downloads().value(0))), "some content");
}

TEST_F(UgcStored, ARecordWithoutADigestTakesTheDownloadAsItComes)
{
    QJsonObject record = stored("audio", "a.mp3");
    record.remove("md5");
    marketSpy.answer(kDownload, MarketResponse::ofBytes("other bytes!"));

    const auto calls = insert(record);
    ASSERT_EQ(calls.last().name, "applyResource");
    EXPECT_EQ(readFile(calls.last().data["params"]["resInfo"]["resourcePath"].toString()),
              "other bytes!");
}

// Only a digest is checked, as the page may send the md5 in any case and with space around it. An
// md5 that names a digest's folder is checked against it.
TEST_F(UgcStored, AnMd5ThatIsNoDigestChecksNothing)
{
    const QJsonObject uploaded = stored("audio", "a.mp3");
    const QString md5 = uploaded["md5"].toString();
    const struct
    {
        const char *name;
        QString md5;
        bool checked;
    } rows[] = {
        {"upper case", md5.toUpper(), true},
        {"space after it", md5 + ' ', true},
        {"space around it", "\t" + md5 + "\r\n", true},
        {"a character that its folder goes without", md5 + '?', true},
        {"characters around it that its folder goes without", '<' + md5 + '>', true},
        {"31 digits", md5.left(31), false},
        {"33 digits", md5 + '0', false},
        {"other letters", QString(32, 'g'), false},
        {"digits of another script", QString(32, QChar(0x0663)), false},
        {"space alone", " \n", false},
    };
    // Empty when the insert has failed.
    const auto inserted = [](const QList<WebPage::FunctionCall> &calls) {
        return readFile(calls.last().data["params"]["resInfo"]["resourcePath"].toString());
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        QJsonObject record = uploaded;
        record["md5"] = row.md5;
        // Each in a folder of its own.
        record["id"] = row.name;
        marketSpy.answer(kDownload, MarketResponse::ofBytes("other bytes!"));
        const auto calls = insert(record);
        marketSpy.forgetRules();
        if (row.checked) {
            EXPECT_EQ(calls.last().name, "publishMsg");
            EXPECT_EQ(inserted(insert(record)), "some content");
        } else {
            EXPECT_EQ(inserted(calls), "other bytes!");
        }
    }
}

// They share the folder and the file's name. The one that is cut short looks whole to the download
// layer, and only its digest tells.
TEST_F(UgcStored, TwoInsertsAtOnceEachStandOnTheirOwnFile)
{
    const QJsonObject record = stored("audio", "a.mp3");
    for (const bool cutEndsFirst : {true, false}) {
        SCOPED_TRACE(cutEndsFirst ? "the cut one ends first" : "the cut one ends last");
        // The server's threads wait for their turn; both are let go on every path.
        const auto turns = std::make_shared<std::array<QSemaphore, 2>>();
        const auto arrived = std::make_shared<std::atomic<int>>(0);
        marketSpy.intercept(kDownload, [=](const MarketRequest &request, const auto &usual) {
            const int turn = (*arrived)++;
            turns->at(turn).acquire();
            return turn == 0 ? cutShortWithoutLength(usual(request)) : usual(request);
        });
        const QString cut = startInsert(record);
        const QString whole = startInsert(record);

        turns->at(cutEndsFirst ? 0 : 1).release();
        const QJsonObject first = endingOf(cutEndsFirst ? cut : whole);
        turns->at(cutEndsFirst ? 1 : 0).release();
        const QJsonObject last = endingOf(cutEndsFirst ? whole : cut);
        EXPECT_TRUE(waitUntilIdle());
        marketSpy.forgetRules();

        const QJsonObject failure = (cutEndsFirst ? first : last)["onDownloadError"].toObject();
        const QJsonObject success = (cutEndsFirst ? last : first)["onDownloadSuccess"].toObject();
        EXPECT_EQ(failure["errorCode"], 4);
        const QString path = success["data"]["localFilePath"].toString();
        EXPECT_EQ(readFile(path), "some content");
        EXPECT_EQ(entriesOf(QFileInfo(path).path()), QStringList(QFileInfo(path).fileName()));
        // So that the next round downloads again.
        QFile::remove(path);
    }
}

constexpr int kFreedFill = 0xa5;

// Without a length, the download's first figure comes as its answer ends. A page may open a dialog
// there, and the user cancel the insert from it, while the answer is still being told.
TEST_F(UgcStored, AnInsertCancelledFromADialogOpenAtItsProgressEndsOnce)
{
    const QJsonObject record = stored("audio", "a.mp3");
    marketSpy.intercept(kDownload, [](const MarketRequest &request, const auto &usual) {
        MarketResponse response = usual(request);
        response.body = readFile(std::exchange(response.file, {}));
        response.unsized = true;
        return response;
    });
    QString taskId;
    bool opened = false;
    QObject::connect(page.get(), &WebPage::pageFunctionCalled, [&] {
        if (page->functionCalls().last().name != "onDownloadProgress"
            || std::exchange(opened, true))
            return;
        QEventLoop dialog;
        QTimer::singleShot(0, [&] { page->call("CancelUgcTask", {{"taskId", taskId}}); });
        // Closed once the insert has let go of all it had.
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (downloadPlaces().isEmpty())
                dialog.quit();
        });
        poll.start(1);
        dialog.exec();
    });
    // What is freed is overwritten at once, so that whatever is still used after it goes is seen.
    mallopt(M_PERTURB, kFreedFill);
    taskId = startInsert(record);

    ASSERT_TRUE(waitUntil([&] { return opened; }));
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(namesOf(page->functionCalls()).filter("onDownload"),
              QStringList({"onDownloadProgress"}));
    EXPECT_EQ(downloadPlaces(), QStringList());
}

// One of them finds the other's file at the name, which it then takes: nothing failed.
TEST_F(UgcStored, AnInsertThatFindsItsFilePlacedAlreadyLogsNoFailure)
{
    const QJsonObject record = stored("audio", "a.mp3");
    const MarketSpy::Hold downloads = marketSpy.hold(kDownload);
    const QString one = startInsert(record);
    const QString other = startInsert(record);
    ASSERT_TRUE(marketSpy.waitForRequests(kDownload, 2));
    downloads.open();
    downloads.open();

    EXPECT_TRUE(endingOf(one).contains("onDownloadSuccess"));
    EXPECT_TRUE(endingOf(other).contains("onDownloadSuccess"));
    EXPECT_TRUE(waitUntilIdle());
    EXPECT_EQ(logLines(kLogTag), QStringList());
}

// A download waits in a place of its insert's own, beside a lock that the insert holds.
TEST_F(UgcStored, AnInsertRemovesOnlyThePlacesThatNobodyHolds)
{
    const QJsonObject record = stored("audio", "a.mp3");
    const QString folder = partialDownloadsFolder();
    // A download that came after its insert was cancelled has no lock.
    const QString cancelled = place("late");
    const QString died = placeOfAnEndedProcess("half");
    // One whose lock a living process holds, as another process inserting the record would.
    const QString held = place("at work");
    QLockFile holder(folder + '/' + held + ".lock");
    ASSERT_TRUE(holder.tryLock(0));

    const MarketSpy::Hold waiting = marketSpy.hold(kDownload);
    const QString first = startInsert(record);
    const QStringList atFirst = entriesOf(folder);
    EXPECT_EQ(atFirst.filter(cancelled) + atFirst.filter(died), QStringList());
    EXPECT_EQ(atFirst.filter(held), QStringList({held, held + ".lock"}));
    EXPECT_EQ(atFirst.size(), 4);

    const QString second = startInsert(record);
    const QStringList atSecond = entriesOf(folder);
    EXPECT_EQ(atSecond.size(), 6);
    for (const QString &entry : atFirst)
        EXPECT_TRUE(atSecond.contains(entry)) << entry;

    waiting.open();
    EXPECT_TRUE(endingOf(first).contains("onDownloadSuccess"));
    EXPECT_TRUE(endingOf(second).contains("onDownloadSuccess"));
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(entriesOf(folder), QStringList({held, held + ".lock"}));
    EXPECT_EQ(readFile(folder + '/' + held + "/file"), "at work");
    EXPECT_EQ(downloads(),
              QStringList("vantilresourceshop/ugc/audio/" + record["id"].toString() + '/'
                          + record["md5"].toString() + '/' + record["id"].toString() + ".mp3"));

    // One whose file is there at once clears them too.
    place("later");
    EXPECT_EQ(namesOf(insert(record)).last(), "applyResource");
    EXPECT_EQ(entriesOf(folder), QStringList({held, held + ".lock"}));

    holder.unlock();
    QDir(folder + '/' + held).removeRecursively();
}

// Cleaning keeps leading dots, so a record's folder may have any name that a place could have.
TEST_F(UgcStored, NoRecordsFolderIsTakenForAPlace)
{
    QJsonObject record = stored("audio", "a.mp3");
    record["id"] = "42";
    record["md5"] = ".download-" + QString(32, 'a');
    QJsonObject above = record;
    above["md5"] = "..";

    const QJsonValue applied = insert(record).last().data;
    const QString path = applied["params"]["resInfo"]["resourcePath"].toString();
    ASSERT_EQ(readFile(path), "some content");
    EXPECT_EQ(namesOf(insert(above)).last(), "applyResource");
    EXPECT_EQ(readFile(path), "some content");
    EXPECT_EQ(downloads().size(), 2);
}

// The name is free when the insert begins, and taken while it downloads.
TEST_F(UgcStored, WhatComesToTheNameIsTakenAndNeverWrittenThrough)
{
    const QJsonObject record = stored("audio", "a.mp3");
    const QString path =
        homePath("templates/vantilresourceshop/ugc/audio/" + record["id"].toString() + '/'
                 + record["md5"].toString() + '/' + record["id"].toString() + ".mp3");
    const QString elsewhere = scratchPath("elsewhere.mp3");
    const struct
    {
        const char *name;
        std::function<bool()> take;
        const char *ending;
        QByteArray content;
        // What the log says stands at the name, where the insert fails for it.
        const char *logged;
    } rows[] = {
        {"a file", [&] { return writeFile(path, "the user's own"); }, "onDownloadSuccess",
         "the user's own", nullptr},
        // Nothing at the name is a file that the lookup could take.
        {"a dangling link", [&] { return QFile::link(elsewhere, path); }, "onDownloadError", "",
         "a link to nothing"},
        {"a folder", [&] { return QDir().mkdir(path); }, "onDownloadError", "", "a folder"},
        {"a FIFO", [&] { return mkfifo(QFile::encodeName(path), 0600) == 0; }, "onDownloadError",
         "", "a pipe, a socket or a device"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const MarketSpy::Hold download = marketSpy.hold(kDownload);
        const QString taskId = startInsert(record);
        ASSERT_TRUE(row.take());
        const int logged = logLines(kLogTag).size();
        download.open();
        const QJsonObject ending = endingOf(taskId);
        ASSERT_TRUE(waitUntilIdle());

        ASSERT_TRUE(ending.contains(row.ending));
        // Never a FIFO, whose open would wait for a writer.
        EXPECT_EQ(QFileInfo(path).isFile() ? readFile(path) : QByteArray(), row.content);
        EXPECT_FALSE(QFileInfo::exists(elsewhere));
        EXPECT_EQ(downloadPlaces(), QStringList());
        EXPECT_EQ(logLines(kLogTag).mid(logged),
                  row.logged ? QStringList(QStringLiteral("%1 cannot move the download in %2: its "
                                                          "name is taken by %3")
                                               .arg(kLogTag, folderOf(record), row.logged))
                             : QStringList());
        ASSERT_TRUE(QFile::remove(path) || QDir().rmdir(path));
    }
}

// The lookup takes a file of the record's suffix, in any case, that is not hidden.
TEST_F(UgcStored, ADownloadThatTheLookupWouldNotFindIsNotKept)
{
    const QJsonObject uploaded = stored("audio", "a.mp3");
    const struct
    {
        const char *name;
        const char *id;
        const char *suffix;
    } rows[] = {
        {"a wildcard for a suffix", "42", "?"},
        {"half a set for a suffix", "42", "["},
        {"an id that cleaning takes away", "/", "mp3"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        QJsonObject record = uploaded;
        record["id"] = row.id;
        record["suffix"] = row.suffix;
        const int requested = marketSpy.requests(kDownload).size();
        for (int attempt = 0; attempt < 2; ++attempt) {
            const auto calls = insert(record);
            ASSERT_EQ(namesOf(calls).mid(calls.size() - 2),
                      QStringList({"onDownloadError", "publishMsg"}));
            EXPECT_EQ(calls[calls.size() - 2].data["result"]["errorCode"], 4);
        }
        EXPECT_EQ(marketSpy.requests(kDownload).size(), requested + 2);
        EXPECT_EQ(downloads(), QStringList());
    }
}

// Uploads work out their digests on the default runner.
TEST_F(UgcStored, AnInsertIsReportedWhileAnUploadIsHashed)
{
    const QJsonObject record = stored("audio", "a.mp3");
    ASSERT_FALSE(record["md5"].toString().isEmpty());
    const QString hashing = startHashingHugeUpload();

    WebPage inserter;
    inserter.call("InsertUgcResource", {{"resInfo", record}});
    EXPECT_TRUE(waitUntil([&] { return !inserter.received("applyResource").isEmpty(); }));
    for (const WebPage::FunctionCall &event : eventsOf(hashing))
        EXPECT_EQ(event.name, kUploadProgress);
    page->call("CancelUgcTask", {{"taskId", hashing}});
}

TEST_F(UgcStored, AnInsertIsCancelledOnlyByItsId)
{
    const QJsonObject record = stored("audio", "a.mp3");
    const MarketSpy::Hold download = marketSpy.hold(kDownload);
    const QJsonValue first = page->call("InsertUgcResource", {{"resInfo", record}});
    const QJsonValue second = page->call("InsertUgcResource", {{"resInfo", record}});
    ASSERT_TRUE(marketSpy.waitForRequests(kDownload, 2));

    page->call("CancelAllUploadTasks");
    page->call("CancelUgcTask", {{"taskId", first["result"]["taskId"]}});
    download.open();
    ASSERT_TRUE(waitUntilIdle());

    ASSERT_EQ(page->received("onDownloadSuccess").size(), 1);
    EXPECT_EQ(page->received("onDownloadSuccess")[0].value("result")["taskId"],
              second["result"]["taskId"]);
    EXPECT_EQ(page->received("applyResource").size(), 1);
}

TEST_F(UgcStored, TheCloudFileIsDeletedOnlyAfterItsRecord)
{
    const QJsonObject record = stored("audio", "a.mp3");
    const auto failureCode = [&] {
        const QJsonValue reply = ask("DeleteUgcResource", {{"resInfo", record}});
        EXPECT_EQ(reply["callstatus"], "ok");
        EXPECT_EQ(reply["errormsg"], "error");
        return reply["result"]["data"]["errorCode"];
    };

    for (const int status : {200, 503}) {
        marketSpy.answer(kRemoveRecord, MarketResponse::error(status, "busy"));
        EXPECT_EQ(failureCode(), 7);
    }
    EXPECT_EQ(marketSpy.requests(kDeleteFile).size(), 0);

    marketSpy.answer(kRemoveRecord, MarketResponse::ok());
    for (const int status : {200, 503}) {
        marketSpy.answer(kDeleteFile, MarketResponse::error(status, "busy"));
        EXPECT_EQ(failureCode(), 4);
    }
}

TEST_F(UgcStored, ASettingMovesTheDeleteRequest)
{
    setPluginSetting("kvantilcorelite/ugcCloudDeleteUrl", market().url() + "/elsewhere");
    marketSpy.answer("/elsewhere", MarketResponse::ok());
    marketSpy.answer(kRemoveRecord, MarketResponse::ok());

    const QJsonObject record =
        json("{'resType':'font', 'appType':'pdf', 'id':'a&b', 'cloudFileId':'9007199254740993'}");
    EXPECT_EQ(ask("DeleteUgcResource", {{"resInfo", record}})["errormsg"], "success");
    EXPECT_EQ(sent(kRemoveRecord).queryValue("collect_ids"), "a&b");
    EXPECT_EQ(sent("/elsewhere").body,
              "{\n    \"file_id\": 9007199254740993,\n    \"group_id\": 0\n}\n");
}

// Wherever a record's folder lies, its file comes to its name whole, and only then.
struct Place
{
    const char *name;
    bool otherFileSystem;
    bool ownMoves;
    bool locks;
};

constexpr Place kPlaces[] = {
    {"InTheHome", false, true, true},
    {"OtherFileSystem", true, true, true},
    {"WithoutOwnMoves", false, false, true},
    {"OtherFileSystemWithoutOwnMoves", true, false, true},
    {"OtherFileSystemWithoutLocks", true, true, false},
};

class UgcPlaced : public UgcStored, public testing::WithParamInterface<Place>
{
protected:
    void SetUp() override
    {
        if (GetParam().otherFileSystem && !moveTemplatesElsewhere())
            GTEST_SKIP() << "no other file system here";
        if (!GetParam().ownMoves) {
            fault("VANTIL_FSFAULTS_NORENAME2", "1");
            fault("VANTIL_FSFAULTS_NOLINKS", "1");
        }
        if (!GetParam().locks)
            fault("VANTIL_FSFAULTS_NOLOCKS", "1");
        // A crash would leave a file that has its name before its data is on the disk empty there,
        // and the lookup would take it as it is.
        fault("VANTIL_FSFAULTS_SYNCFIRST", "/vantilresourceshop/ugc/");
    }
    void TearDown() override
    {
        fsfaults::reset();
        for (const char *name : qAsConst(m_faults))
            qunsetenv(name);
    }

    // Here and in the processes that the test starts.
    void fault(const char *name, const char *value)
    {
        fsfaults::set(name, value);
        qputenv(name, value);
        m_faults.append(name);
    }

private:
    QList<const char *> m_faults;
};

TEST_P(UgcPlaced, AnInsertPlacesItsFileAndOnlyThat)
{
    QJsonObject record = stored("audio", "a.mp3");
    for (const bool withMd5 : {true, false}) {
        SCOPED_TRACE(withMd5 ? "with an md5" : "without one");
        if (!withMd5)
            record.remove("md5");
        const auto calls = insert(record);
        ASSERT_EQ(namesOf(calls).last(), "applyResource");
        EXPECT_EQ(calls.last().data["params"]["resInfo"]["resourcePath"], pathOf(record));
        EXPECT_EQ(readFile(pathOf(record)), "some content");
        EXPECT_EQ(entriesOf(folderOf(record)).filter(QRegularExpression("^[^0-9]")), QStringList());
    }
}

// Those where the file is copied beside its name first.
class UgcCopied : public UgcPlaced
{
};

// A process that ends while its copy is beside the name leaves it to the next insert to clear.
TEST_P(UgcCopied, ACopyThatAProcessLeftIsClearedByTheNextInsert)
{
    const QJsonObject record = stored("audio", "a.mp3");
    const FsHold hold(FsHold::Move, folderOf(record));
    OtherHost other(market(), hold.environment());
    other.insert(record);
    ASSERT_TRUE(hold.waitUntilHeld());
    ASSERT_EQ(entriesOf(folderOf(record)).size(), 1);
    other.kill();

    EXPECT_EQ(namesOf(insert(record)).last(), "applyResource");
    EXPECT_EQ(entriesOf(folderOf(record)), QStringList(QFileInfo(pathOf(record)).fileName()));
    EXPECT_EQ(readFile(pathOf(record)), "some content");
    EXPECT_EQ(downloadPlaces(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Places, UgcPlaced, testing::ValuesIn(kPlaces), RowName());
INSTANTIATE_TEST_SUITE_P(Places, UgcCopied, testing::Values(kPlaces[1], kPlaces[3], kPlaces[4]),
                         RowName());

// The other process has found the name free, and is held before it names its own file.
TEST_F(UgcStored, TwoProcessesOfOneHomeReportTheFileThatOnePlaced)
{
    const QJsonObject record = stored("audio", "a.mp3");
    const FsHold hold(FsHold::Move, partialDownloadsFolder());
    OtherHost other(market(), hold.environment());
    other.insert(record);
    ASSERT_TRUE(hold.waitUntilHeld());

    const auto calls = insert(record);
    ASSERT_EQ(namesOf(calls).last(), "applyResource");
    EXPECT_EQ(calls.last().data["params"]["resInfo"]["resourcePath"], pathOf(record));
    hold.release();
    const QJsonObject success = other.waitFor("onDownloadSuccess");
    EXPECT_EQ(success["result"]["data"]["localFilePath"], pathOf(record));
    EXPECT_EQ(readFile(pathOf(record)), "some content");
    EXPECT_EQ(entriesOf(folderOf(record)), QStringList(QFileInfo(pathOf(record)).fileName()));
    other.waitFor("applyResource");
    EXPECT_TRUE(waitUntil([] { return downloadPlaces().isEmpty(); }));
}

// A check that would go on for longer than any wait.
TEST_F(UgcStored, AnInsertIsReportedWhileAnotherIsChecked)
{
    const QJsonObject checked = stored("audio", "a.mp3");
    const QJsonObject other = stored("audio", "b.mp3");
    const FsHold hold(FsHold::Read, "/" + checked["id"].toString() + ".mp3");
    hold.holdHere();
    const QString taskId = startInsert(checked);
    ASSERT_TRUE(hold.waitUntilHeld());

    WebPage inserter;
    inserter.call("InsertUgcResource", {{"resInfo", other}});
    EXPECT_TRUE(waitUntil([&] { return !inserter.received("applyResource").isEmpty(); }));
    for (const WebPage::FunctionCall &event : eventsOf(taskId))
        EXPECT_EQ(event.name, "onDownloadProgress");
    page->call("CancelUgcTask", {{"taskId", taskId}});
}

TEST_F(UgcStored, AQuitEndsARunningCheck)
{
    const QJsonObject record = stored("audio", "a.mp3");
    const QString checked = "/" + record["id"].toString() + ".mp3";
    const FsHold hold(FsHold::Read, checked);
    hold.holdHere();
    startInsert(record);
    ASSERT_TRUE(hold.waitUntilHeld());

    suite.quit();
    const QFileInfoList open = QDir("/proc/self/fd").entryInfoList(QDir::Files);
    for (const QFileInfo &descriptor : open)
        EXPECT_FALSE(descriptor.symLinkTarget().endsWith(checked)) << descriptor.symLinkTarget();
}

// What this process has open in the places' folders, removed files too. Their locks lie beside
// them.
QStringList openInPlaces()
{
    const QString places = QDir(partialDownloadsFolder()).canonicalPath() + '/';
    QStringList open;
    for (const QFileInfo &descriptor : QDir("/proc/self/fd").entryInfoList(QDir::Files)) {
        const QString file = descriptor.symLinkTarget();
        if (file.startsWith(places) && file.mid(places.size()).contains('/'))
            open.append(file);
    }
    return open;
}

// The download has asked for the file and waits for its body while the place is closed. What it
// has written goes with the place, on the place's worker: a large file takes a while to remove.
TEST_F(UgcStored, ACancelledInsertsDownloadLetsGoOfItsFileBeforeItsPlaceIsClosed)
{
    const QJsonObject record = stored("audio", "a.mp3");
    const MarketSpy::Hold body = marketSpy.hold(kDownload);
    const QString taskId = startInsert(record);
    ASSERT_EQ(partialDownloads().size(), 1);

    const FsHold removal(FsHold::Remove, "/partialdownloads/");
    removal.holdHere();
    page->call("CancelUgcTask", {{"taskId", taskId}});
    ASSERT_TRUE(removal.waitUntilHeld());
    EXPECT_EQ(openInPlaces(), QStringList());
    EXPECT_FALSE(removal.reachedTheMainThread());
    removal.release();
    ASSERT_TRUE(waitUntil([] { return downloadPlaces().isEmpty(); }));

    body.open();
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(downloadPlaces(), QStringList());
    EXPECT_EQ(downloads(), QStringList());
}

// The body comes to a disk that is full. What the download wrote goes with the place, as when it is
// cancelled.
TEST_F(UgcStored, AFailedInsertsDownloadLetsGoOfItsFileAndLeavesItToThePlace)
{
    const QJsonObject record = stored("audio", "a.mp3");
    const MarketSpy::Hold body = marketSpy.hold(kDownload);
    startInsert(record);
    ASSERT_EQ(partialDownloads().size(), 1);

    fsfaults::set("VANTIL_FSFAULTS_NOSPACE", "/partialdownloads/");
    const FsHold removal(FsHold::Remove, "/partialdownloads/");
    removal.holdHere();
    body.open();
    ASSERT_TRUE(removal.waitUntilHeld());
    EXPECT_EQ(openInPlaces(), QStringList());
    EXPECT_FALSE(removal.reachedTheMainThread());
    removal.release();
    fsfaults::reset();

    ASSERT_TRUE(waitUntilIdle());
    const QList<WebPage::FunctionCall> calls = page->functionCalls();
    EXPECT_THAT(namesOf(calls).mid(calls.size() - 2),
                testing::ElementsAre("onDownloadError", "publishMsg"));
    EXPECT_EQ(downloadPlaces(), QStringList());
    EXPECT_EQ(downloads(), QStringList());
}

// As a fixture's first base, it hears what Qt warns of from the moment the test listens until the
// application object and all that went with it have gone.
class QtWarningsHeard
{
protected:
    ~QtWarningsHeard()
    {
        qInstallMessageHandler(nullptr);
        const QMutexLocker lock(&s_mutex);
        EXPECT_EQ(s_heard, QStringList());
    }

    static void listen() { qInstallMessageHandler(hear); }

private:
    static void hear(QtMsgType type, const QMessageLogContext &, const QString &text)
    {
        // The offscreen platform's own.
        if (type == QtDebugMsg || type == QtInfoMsg || text.startsWith("This plugin does not"))
            return;
        const QMutexLocker lock(&s_mutex);
        s_heard.append(text);
    }

    static inline QMutex s_mutex;
    static inline QStringList s_heard;
};

class UgcQuit : protected QtWarningsHeard, public UgcStored
{
};

// The steps go with the application object, after the quit has ended the workers.
TEST_F(UgcQuit, AHostThatQuitsWithInsertsUnderWayLeavesNoPlaceAndNoWarning)
{
    const QJsonObject record = stored("audio", "a.mp3");
    const MarketSpy::Hold download = marketSpy.hold(kDownload);
    for (int insert = 0; insert < 3; ++insert)
        page->call("InsertUgcResource", {{"resInfo", record}});
    ASSERT_TRUE(marketSpy.waitForRequests(kDownload, 3));
    ASSERT_EQ(downloadPlaces().size(), 6);

    listen();
    suite.quit();
}

// A process may end between making its lock and writing it.
TEST_F(UgcStored, ALockThatNamesNoProcessIsStaleAfterAMinute)
{
    const QJsonObject record = stored("audio", "a.mp3");
    const QString folder = partialDownloadsFolder();
    const auto place = [&](qint64 age) {
        const QString name = QUuid::createUuid().toString(QUuid::Id128);
        EXPECT_TRUE(writeFile(folder + '/' + name + "/file", "half"));
        QFile lock(folder + '/' + name + ".lock");
        EXPECT_TRUE(lock.open(QIODevice::WriteOnly));
        EXPECT_TRUE(lock.setFileTime(QDateTime::currentDateTime().addSecs(-age),
                                     QFileDevice::FileModificationTime));
        return name;
    };
    place(61);
    const QString young = place(0);

    EXPECT_EQ(namesOf(insert(record)).last(), "applyResource");
    EXPECT_EQ(entriesOf(folder), QStringList({young, young + ".lock"}));
    QDir(folder + '/' + young).removeRecursively();
    QFile::remove(folder + '/' + young + ".lock");
}

// Where the file system keeps no locks, Qt can take a lock but never remove one that it finds.
TEST_F(UgcStored, WithoutLocksThePlaceOfAnEndedProcessIsClearedAndOnlyThat)
{
    const QJsonObject record = stored("audio", "a.mp3");
    fsfaults::set("VANTIL_FSFAULTS_NOLOCKS", "1");
    const QString folder = partialDownloadsFolder();
    const QString died = placeOfAnEndedProcess("half");
    const QString copy = folderOf(record) + "/." + died;
    ASSERT_TRUE(writeFile(copy, "half a copy"));
    ASSERT_TRUE(writeFile(folder + '/' + died + ".copy", copy.toUtf8()));
    const QString held = place("at work");
    QLockFile holder(folder + '/' + held + ".lock");
    ASSERT_TRUE(holder.tryLock(0));

    EXPECT_EQ(namesOf(insert(record)).last(), "applyResource");
    EXPECT_EQ(entriesOf(folder), QStringList({held, held + ".lock"}));
    EXPECT_EQ(entriesOf(folderOf(record)), QStringList(QFileInfo(pathOf(record)).fileName()));
    EXPECT_EQ(readFile(folder + '/' + held + "/file"), "at work");

    holder.unlock();
    QDir(folder + '/' + held).removeRecursively();
    fsfaults::reset();
}

// What a lock or a remover's turn leaves, and whether the next insert keeps it, on a file system
// with locks and on one without. Each row makes the entries of one id, a place's folder among them
// unless it says otherwise.
TEST_F(UgcStored, AnInsertClearsWhatNoLiveProcessHoldsAndOnlyThat)
{
    const QJsonObject record = stored("audio", "a.mp3");
    const QString folder = partialDownloadsFolder();
    QProcess running;
    running.start("sleep", {"600"});
    ASSERT_TRUE(running.waitForStarted());
    const qint64 ended = endedProcessId();
    const QByteArray thisProgram =
        QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8();
    std::optional<QLockFile> heldTurn;

    const struct
    {
        const char *name;
        bool withPlace;
        std::function<void(const QString &lock)> make;
        bool kept;
    } rows[] = {
        {"a lock of a live process of its application", true,
         [&](const QString &lock) { writeLock(lock, running.processId(), "sleep"); }, true},
        {"a lock of a live process of another program", true,
         [&](const QString &lock) { writeLock(lock, running.processId(), "vantil-host"); }, false},
        {"a lock that names this process, which does not hold it", true,
         [&](const QString &lock) {
             writeLock(lock, QCoreApplication::applicationPid(), thisProgram);
         },
         false},
        {"a lock that names no process, after a minute", true,
         [&](const QString &lock) {
             QFile file(lock);
             EXPECT_TRUE(file.open(QIODevice::WriteOnly));
             EXPECT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-61),
                                          QFileDevice::FileModificationTime));
         },
         false},
        {"a lock of an ended process and the turn of an ended remover", true,
         [&](const QString &lock) {
             writeLock(lock, ended);
             writeLock(lock + ".rmlock", ended);
         },
         false},
        {"the turn of an ended remover, once its place has gone", false,
         [&](const QString &lock) { writeLock(lock + ".rmlock", ended); }, false},
        {"a lock of an ended process whose turn a live remover holds", true,
         [&](const QString &lock) {
             writeLock(lock, ended);
             heldTurn.emplace(lock + ".rmlock");
             EXPECT_TRUE(heldTurn->tryLock(0));
         },
         true},
    };
    for (const bool locks : {true, false}) {
        SCOPED_TRACE(locks ? "with locks" : "without locks");
        ASSERT_TRUE(QDir().mkpath(folder));
        QStringList kept;
        for (const auto &row : rows) {
            const QString id =
                row.withPlace ? place(row.name) : QUuid::createUuid().toString(QUuid::Id128);
            row.make(folder + '/' + id + ".lock");
            if (row.kept)
                kept += entriesOf(folder).filter(id);
        }
        kept.sort();
        if (!locks)
            fsfaults::set("VANTIL_FSFAULTS_NOLOCKS", "1");

        EXPECT_EQ(namesOf(insert(record)).last(), "applyResource");
        EXPECT_EQ(entriesOf(folder), kept);

        heldTurn.reset();
        fsfaults::reset();
        QDir(folder).removeRecursively();
    }
    running.kill();
    running.waitForFinished();
}

// The page hears of a network failure, and the log tells which step of the disk failed, and why.
TEST_F(UgcStored, APlaceThatCannotBeUsedIsLoggedWithTheReason)
{
    const QJsonObject record = stored("audio", "a.mp3");
    // Its blocks are larger than a file's buffer, so they are written straight to the disk.
    const QJsonObject large =
        upload(resource("audio", file("large.mp3", QByteArray(3 << 20, 'x')))).toObject();
    const auto noRoomElsewhere = [] {
        fsfaults::set("VANTIL_FSFAULTS_NOSPACE", otherFileSystemFolder().toLocal8Bit());
        const QString templates = homePath("templates");
        return QFileInfo(templates).isSymLink()
            || (QDir(templates).removeRecursively() && moveTemplatesElsewhere());
    };
    // Each fault is false where it cannot be made.
    const struct
    {
        const char *name;
        std::function<bool()> fault;
        QJsonObject record;
        QString line;
    } rows[] = {
        {"no folder for the places",
         [] { return writeFile(partialDownloadsFolder(), "in the way"); }, record,
         "cannot make the places' folder in " + partialDownloadsFolder() + ": "
             + qt_error_string(EEXIST)},
        {"no turn to move",
         [] {
             fsfaults::set("VANTIL_FSFAULTS_NORENAME2", "1");
             fsfaults::set("VANTIL_FSFAULTS_NOLINKS", "1");
             fsfaults::set("VANTIL_FSFAULTS_NOLOCKS", "1");
             return true;
         },
         record,
         "cannot move the download in " + folderOf(record) + ": " + qt_error_string(ENOLCK)},
        // The last write of a small file fails as it is closed, those of a large one before.
        {"no room for a small copy on another file system", noRoomElsewhere, record,
         "cannot copy the download in " + folderOf(record) + ": " + qt_error_string(ENOSPC)},
        {"no room for a large copy on another file system", noRoomElsewhere, large,
         "cannot copy the download in " + folderOf(large) + ": " + qt_error_string(ENOSPC)},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        if (!row.fault()) {
            fsfaults::reset();
            continue;
        }
        const auto calls = insert(row.record);
        fsfaults::reset();
        QFile::remove(partialDownloadsFolder());

        ASSERT_EQ(namesOf(calls).mid(calls.size() - 2),
                  QStringList({"onDownloadError", "publishMsg"}));
        EXPECT_EQ(calls[calls.size() - 2].data["result"]["errorCode"], 4);
        EXPECT_EQ(logLines(row.line).size(), 1) << logLines(kLogTag).join('\n').toStdString();
    }
}

// Where the file system has neither a rename that refuses to replace nor links, another process of
// the home may hold the turn to move for as long as its own move takes, or for good.
class UgcTurnHeld : public UgcStored
{
protected:
    void SetUp() override
    {
        fsfaults::set("VANTIL_FSFAULTS_NORENAME2", "1");
        fsfaults::set("VANTIL_FSFAULTS_NOLINKS", "1");
    }
    void TearDown() override { fsfaults::reset(); }
};

TEST_F(UgcTurnHeld, AnInsertWaitsOnlySoLongAndTheNextStartsAfresh)
{
    const QJsonObject record = stored("audio", "a.mp3");
    TurnHolder holder;
    ASSERT_TRUE(holder.isHeld());
    const auto calls = insert(record);
    ASSERT_EQ(namesOf(calls).mid(calls.size() - 2), QStringList({"onDownloadError", "publishMsg"}));
    EXPECT_EQ(calls[calls.size() - 2].data["result"]["errorCode"], 4);
    EXPECT_TRUE(holder.isHeld());
    EXPECT_EQ(
        logLines("cannot move the download in " + folderOf(record) + ": " + qt_error_string(ETIME))
            .size(),
        1);

    holder.release();
    EXPECT_EQ(namesOf(insert(record)).last(), "applyResource");
    EXPECT_EQ(readFile(pathOf(record)), "some content");
    EXPECT_EQ(downloadPlaces(), QStringList());
}

// Every insert fails until it has been removed, so the log says where it is and what it is.
TEST_F(UgcTurnHeld, WhatStandsWhereTheTurnIsKeptIsLoggedWhereItIsNoFile)
{
    const QJsonObject record = stored("audio", "a.mp3");
    const QString turn = homePath("moves.lock");
    const struct
    {
        const char *name;
        std::function<bool()> put;
        const char *logged;
    } rows[] = {
        {"a folder", [&] { return QDir().mkdir(turn); }, "a folder"},
        {"a link to a file",
         [&] {
             return writeFile(scratchPath("theirs"), "")
                 && QFile::link(scratchPath("theirs"), turn);
         },
         "a link to a file"},
        {"a FIFO", [&] { return mkfifo(QFile::encodeName(turn), 0600) == 0; },
         "a pipe, a socket or a device"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(row.put());
        const int logged = logLines(kLogTag).size();
        const auto calls = insert(record);

        ASSERT_EQ(namesOf(calls).mid(calls.size() - 2),
                  QStringList({"onDownloadError", "publishMsg"}));
        EXPECT_EQ(logLines(kLogTag).mid(logged),
                  QStringList(QStringLiteral("%1 cannot take the turn to move in %2: moves.lock is "
                                             "%3, and no turn is had until it is removed")
                                  .arg(kLogTag, QFileInfo(turn).path(), row.logged)));
        ASSERT_TRUE(QFile::remove(turn) || QDir().rmdir(turn));
    }
    EXPECT_EQ(namesOf(insert(record)).last(), "applyResource");
}

TEST_F(UgcTurnHeld, AQuitEndsAnInsertThatWaitsForItsTurn)
{
    const QJsonObject record = stored("audio", "a.mp3");
    // Lets go before the move would give up by itself, so that only the flag ends the wait while
    // the turn is held.
    constexpr int kBeforeTheMoveGivesUpMs = 5000;
    const TurnHolder holder(kBeforeTheMoveGivesUpMs);
    ASSERT_TRUE(holder.isHeld());
    const QString turn = homePath("moves.lock");
    startInsert(record);
    ASSERT_TRUE(waitUntil([&] { return openCount(turn) == 2; }));

    suite.quit();
    EXPECT_TRUE(holder.isHeld());
    EXPECT_EQ(openCount(turn), 1);
    EXPECT_FALSE(QFileInfo::exists(pathOf(record)));
}

} // namespace

#include "insertdeletetest.moc"
