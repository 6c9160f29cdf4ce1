#include "ugctest.h"

#include <QDesktopServices>
#include <QDir>
#include <QStandardPaths>
#include <QUrl>

#include <utility>

namespace {

constexpr char kFileUrl[] = "/v1/file_url";
constexpr char kDownload[] = "/storage/files/";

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

    FolderOpener opener;
};

TEST_F(UgcStored, AnInsertIsAnsweredThenReportedThenApplied)
{
    QJsonObject record = stored("template", "deck.pptx");
    record["id"] = "42";
    EXPECT_EQ(page->call("InsertUgcResource", {{"resInfo", record}}),
              json("{'callstatus':'ok', 'errormsg':'success',"
                   " 'result':{'code':0, 'codeMsg':'success', 'taskId':'2'}}"));
    const QJsonObject applied = page->waitFor("applyResource").value();

    const QString path = homePath("templates/" + downloads().value(0));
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
            // With no length announced, the end of the connection looks like the end of the file.
            marketSpy.intercept(kDownload, [](const MarketRequest &request, const auto &usual) {
                MarketResponse response = usual(request);
                response.body = readFile(std::exchange(response.file, {}));
                response.body.truncate(response.body.size() / 3);
                response.unsized = true;
                return response;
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

// Only a digest is checked, as the page may send the md5 in any case and with space around it.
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

} // namespace

#include "insertdeletetest.moc"
