/*
 * Follows uploads that succeed, from the page's call through the market's requests to the record,
 * the progress figures and the reports. UgcType takes thirteen resource types through a whole life
 * of upload, insert and delete, after which nothing may be left. The UgcUpload cases look closer
 * at templates, the exact messages, large ids, thumbnails and files of several blocks. Expected
 * values come from the source files and from what the market has stored, and are compared with
 * what the module sent and told the page.
 */
#include "ugctest.h"

#include <QCryptographicHash>
#include <QDir>
#include <QImage>
#include <QJsonDocument>
#include <QUrl>

namespace {

using testing::MatchesRegex;

const QByteArray kGif = QByteArray::fromBase64("R0lGODlhAQABAIAAAAAAAP///ywAAAAAAQABAAACAUwAOw==");
const QByteArray kSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"/>)";

// Hashes the file in one piece, apart from the module's own reading, and gives lower-case hex.
QString digestOf(const QString &path, QCryptographicHash::Algorithm algorithm)
{
    return QCryptographicHash::hash(readFile(path), algorithm).toHex();
}

class UgcUpload : public UgcTest
{
protected:
    // Gathers the figures of all uploads on this page, not of one task, so a case that compares
    // the whole list has to do so before it starts another upload.
    QList<int> progress() const
    {
        QList<int> figures;
        for (const QJsonObject &event : page->received(kUploadProgress))
            figures.append(event["progress"].toInt());
        return figures;
    }

    // What the object storage has under each of the record's links.
    QByteArrayList previewsOf(const QJsonValue &record)
    {
        QByteArrayList previews;
        // A link begins with a slash and is also the object's path below the market's "objects"
        // folder. The result has one entry for each link, in the same order.
        for (const QJsonValue link : record["previewCdnLinks"].toArray())
            previews.append(readFile(market().folder() + "/objects" + link.toString()));
        return previews;
    }
};

// What sets one resource type apart. The display name ends the cloud folder, as in "My
// Resource/Vantil Resource/Chart" for "charts", and the shop key equals the name except for audio,
// whose key is "sound".
struct TypeRow
{
    const char *name;
    int number;
    const char *displayName;
    const char *shopKey;
    bool isDocumentPart;
    int thumbnails;
};

class UgcType : public UgcUpload, public testing::WithParamInterface<TypeRow>
{
};

TEST_P(UgcType, UploadsInsertsAndDeletes)
{
    const TypeRow &type = GetParam();
    const QString path = image("source.png");
    QJsonObject more;
    // The thumbnails of document parts have to come from the page, while those of pictures and
    // icons are made from the file itself.
    if (type.isDocumentPart && type.thumbnails > 0)
        more["localThumbFilePaths"] = QJsonArray{image("thumb.png")};

    const QJsonValue record = upload(resource(type.name, path, more));
    EXPECT_EQ(previewsOf(record).size(), type.thumbnails);
    EXPECT_EQ(sent(kSlot).json().value("folder"),
              QString("My Resource/Vantil Resource/") + type.displayName);
    // The body is an array even for a single record, hence the [0].
    EXPECT_EQ(QJsonDocument::fromJson(sent(kAddRecord).body)[0]["resource_type"], type.number);
    EXPECT_EQ(cloudFiles(), QStringList(record["cloudFileId"].toString()));
    EXPECT_EQ(records(), QStringList(record["id"].toString()));

    // No callback is given: the outcome of an insert is the applyResource call that the page
    // receives.
    page->call("InsertUgcResource", {{"resInfo", record}});
    const QJsonValue applied = page->waitFor("applyResource").value();
    // The id names both a folder and the file, with the digest between them: id 5 and digest d of
    // a picture give ugc/picture/5/d/5.png.
    const QString inserted =
        homePath(QStringLiteral("templates/vantilresourceshop/ugc/%1/%2/%3/%2.png")
                     .arg(type.name, record["id"].toString(), record["md5"].toString()));
    EXPECT_EQ(applied["firstId"], type.shopKey);
    // Only document parts carry their number here: a table gives 2, but audio gives 0 and not 12.
    EXPECT_EQ(applied["params"]["nUgcFromDoc"], type.isDocumentPart ? type.number : 0);
    EXPECT_EQ(applied["params"]["resInfo"]["resourcePath"], inserted);
    EXPECT_EQ(readFile(inserted), readFile(path));

    EXPECT_EQ(ask("DeleteUgcResource", {{"resInfo", record}})["errormsg"], "success");
    EXPECT_EQ(cloudFiles() + records() + temporaryEntries(), QStringList());
}

const TypeRow kTypes[] = {
    {"table", 2, "Table", "table", true, 1},
    {"slide", 3, "Slide", "slide", true, 0},
    {"font", 5, "Font", "font", false, 0},
    {"textbox", 7, "Textbox", "textbox", true, 1},
    {"pictures", 8, "Picture", "pictures", false, 1},
    {"icons", 9, "Icon", "icons", false, 1},
    {"charts", 10, "Chart", "charts", true, 1},
    {"audio", 12, "Audio", "sound", false, 0},
    {"video", 13, "Video", "video", false, 0},
    {"singleshape", 24, "Singleshape", "singleshape", true, 1},
    {"groupshape", 25, "Groupshape", "groupshape", true, 1},
    {"picture", 26, "Picture", "picture", false, 1},
    {"icon", 27, "Icon", "icon", false, 1},
};
INSTANTIATE_TEST_SUITE_P(WithARecord, UgcType, testing::ValuesIn(kTypes), RowName());

TEST_F(UgcUpload, ATemplateKeepsItsNameAndGetsNoRecord)
{
    // The type is recognized in spite of its capital letter, and the suffix is put in lower case
    // while the name keeps its own.
    const QJsonValue record = upload(resource("Template", file("Report.DOCX")));

    // The suffix decides the application and overrides the "orvi" that resource() sends: docx
    // gives orvo, xls orve, and csv none that is known.
    EXPECT_EQ(record["appType"], "orvo");
    EXPECT_EQ(record["suffix"], "docx");
    EXPECT_EQ(sent(kSlot).json().value("folder"), "My Template");
    EXPECT_EQ(sent(kCommit).json().value("name"), "Report.DOCX");
    // Four figures against the seven of a picture, as no thumbnail and no record follow the
    // commit.
    EXPECT_EQ(progress(), QList<int>({50, 75, 99, 100}));
    EXPECT_EQ(cloudFiles().size(), 1);
    EXPECT_EQ(records(), QStringList());

    EXPECT_EQ(upload(resource("template", file("empty.xls", "")))["appType"], "orve");
    EXPECT_EQ(upload(resource("template", file("list.csv")))["appType"], "invalidapp");
}

TEST_F(UgcUpload, TellsTheServicesThePageAndTheDataCollection)
{
    const QString path = image("cat.png");
    const QString md5 = digestOf(path, QCryptographicHash::Md5);
    const qint64 size = QFileInfo(path).size();
    // The two additional members mean nothing to the upload itself and have to return in the
    // record as they were.
    const QJsonValue record =
        upload(resource("picture", path, json("{'applyAction':3, 'setBg':true}")));
    const QString fileId = cloudFiles().value(0);
    const QString link = record["previewCdnLinks"][0].toString();

    const QJsonObject slot = sent(kSlot).json();
    // The cloud file gets a generated name with the digest in it, and the commit has to repeat it
    // exactly. The user's "cat.png" appears only in the records and the report.
    EXPECT_THAT(slot["name"].toString().toStdString(),
                MatchesRegex("Picture_[0-9]{13}_" + md5.toStdString() + "\\.png"));
    EXPECT_EQ(slot["size"], size);
    EXPECT_EQ(slot["sha256"], digestOf(path, QCryptographicHash::Sha256));
    EXPECT_EQ(sent(kCommit).json().value("name"), slot["name"]);
    EXPECT_EQ(sent(kCommit).headers["content-type"], "application/json; charset=utf8");
    EXPECT_THAT(link.toStdString(),
                MatchesRegex("/storage/vantilresource/ugc/picture/[0-9]{13}/[0-9a-f]+\\.png"));

    // Puts the run's own values into the expected text, which is taken by value because replace()
    // changes it in place. $size stands bare where a number is expected and in quotes where the
    // report has text.
    const auto filled = [&](QByteArray text) {
        return json(text.replace("$md5", md5.toUtf8())
                        .replace("$size", QByteArray::number(size))
                        .replace("$file", fileId.toUtf8())
                        .replace("$id", records().value(0).toUtf8())
                        .replace("$link", link.toUtf8())
                        .replace("$path", path.toUtf8()));
    };
    EXPECT_TRUE(sent(kAddRecord).queryValue("rmsp").startsWith("pc_kvantilcorelite_app_"));
    // Whole objects are compared here and below, so a member too many fails as surely as one
    // missing.
    EXPECT_EQ(QJsonDocument::fromJson(sent(kAddRecord).body).array(), QJsonArray{filled(R"({
        'meta':{'file_id':'$file', 'moban_type':1, 'filesize':$size, 'md5':'$md5', 'storage_url':'',
                'thumb_big_url':'$link', 'thumb_small_url':'$link', 'author':'', 'author_url':'',
                'state':1, 'ext':''},
        'previews':[], 'mb_name':'cat.png', 'resource_type':26, 'file_format':'png', 'mb_app':3,
        'platform':8, 'resource_from':'user', 'position':1})")});
    EXPECT_EQ(record, filled(R"({
        'id':'$id', 'resType':'picture', 'appType':'orvi', 'name':'cat.png', 'size':$size,
        'md5':'$md5', 'suffix':'png', 'cloudFileId':'$file', 'localFilePath':'$path', 'errorCode':0,
        'previewCdnLinks':['$link'], 'internExtraInfo':{'collect_id':'$id'}, 'applyAction':3,
        'setBg':true})"));
    EXPECT_EQ(reports("vantil_vantilstore_upload"), QList<QJsonObject>{filled(R"({
        'upload_mode':'manual', 'name':'cat.png', 'format':'png', 'app_type':'3', 'res_type':'26',
        'md5':'$md5', 'size':'$size', 'cloud_fileid':'$file', 'has_thumb':'1',
        'upload_eorrocode':'0', 'component':'orvi'})")});
    // The repeated 66 and 83 are part of the sequence: every event counts, even one that brings no
    // advance.
    EXPECT_EQ(progress(), QList<int>({33, 50, 66, 66, 83, 83, 100}));
    EXPECT_THAT(monitorRecords(), testing::IsEmpty());
}

TEST_F(UgcUpload, LargeIdsKeepEveryDigit)
{
    // From 2^53 = 9007199254740992 on, a double holds only even integers, so an id of
    // 9007199254740997 that passed through one would end in 996. The reply is edited as text, so
    // that the test itself cannot round anything.
    marketSpy.intercept(kSlot, [](const MarketRequest &request, const LocalMarket::Route &usual) {
        MarketResponse response = usual(request);
        response.body.replace(R"("9007199254740993")", "9007199254740995")
            .replace(R"("local")", "[9223372036854775807,null]");
        return response;
    });
    marketSpy.answer(kCommit, MarketResponse::ofBytes(R"({"data":{"id":9007199254740997}})"));
    marketSpy.answer(
        kAddRecord,
        MarketResponse::ofBytes(
            R"({"result":"ok","data":{"list":[{"id":9007199254740999,"collect_id":456}]}})"));

    const QJsonValue record = upload(picture());
    EXPECT_EQ(record["cloudFileId"], "9007199254740997");
    EXPECT_EQ(record["id"], "9007199254740999");
    // Here the two ids differ, which shows that collect_id is taken from its own member and not
    // copied from the record's id.
    EXPECT_EQ(record["internExtraInfo"]["collect_id"], "456");
    // The body is searched as text, because parsing it might hide a rounded digit. The pieces
    // include line breaks and indents, so they fix the layout too.
    EXPECT_THAT(sent(kCommit).body.toStdString(),
                testing::AllOf(testing::HasSubstr("\n    \"parentid\": 9007199254740995,\n"),
                               testing::HasSubstr(" 9223372036854775807,\n        null\n")));
}

TEST_F(UgcUpload, ThumbnailsFitTheirSquareAndAreNeverEnlarged)
{
    // The square measures 800 pixels for pictures and 256 for icons. 1600x400 is halved to
    // 800x200, and 300x200 fits and stays. 10000x1 shrinks by 0.08, which would leave no height,
    // so a side never falls below 1.
    const struct
    {
        const char *type;
        const char *name;
        QSize size;
        QSize thumbnail;
    } rows[] = {
        {"picture", "wide.jpg", {1600, 400}, {800, 200}},
        {"picture", "a.b.png", {300, 200}, {300, 200}},
        {"picture", "line.png", {10000, 1}, {800, 1}},
        {"picture", "misnamed.bmp", {1, 2000}, {1, 800}},
        {"icon", "logo.png", {512, 512}, {256, 256}},
    };
    for (const auto &row : rows) {
        const QJsonValue record = upload(resource(row.type, image(row.name, row.size)));
        // Naming the format makes sure that each thumbnail is a PNG, also for the JPEG source:
        // other data gives a null image with the size 0x0.
        EXPECT_EQ(QImage::fromData(previewsOf(record).value(0), "png").size(), row.thumbnail)
            << row.name;
    }
}

TEST_F(UgcUpload, AGifPictureAndAnSvgIconAreTheirOwnThumbnails)
{
    EXPECT_EQ(previewsOf(upload(resource("picture", file("Photo.GIF", kGif)))),
              QByteArrayList{kGif});
    EXPECT_EQ(previewsOf(upload(resource("icon", file("logo.svg", kSvg)))), QByteArrayList{kSvg});
    // The source itself served as the thumbnail, so clearing up thumbnails after the upload must
    // not take it along.
    EXPECT_EQ(readFile(scratchPath("Photo.GIF")), kGif);
}

TEST_F(UgcUpload, LinksKeepTheOrderOfTheThumbnailsWhichStay)
{
    // The second part of the pattern narrows the hold to the thumbnail whose content is "first".
    // These are plain texts, which shows that the page's thumbnails are sent as they are.
    const MarketSpy::Hold first = marketSpy.hold({"/orvo_cdn_vantil/", "first"});
    const QJsonArray thumbnails{file("thumbs/0.png", "first"), file("thumbs/1.png", "second"),
                                file("thumbs/2.png", "third")};
    const QString taskId =
        startUpload(resource("table", file("t.xml"), {{"localThumbFilePaths", thumbnails}}));
    // With the first thumbnail still held, this figure can only come from the progress of the
    // others. Opening the hold after it makes the first arrive last, so links listed by arrival
    // would be in the wrong order.
    ASSERT_TRUE(waitUntil([&] { return progress().contains(77); }));
    first.open();

    ASSERT_EQ(endingOf(taskId), kUploadSuccess);
    EXPECT_EQ(previewsOf(eventsOf(taskId).last().data.value("data")),
              QByteArrayList({"first", "second", "third"}));
    EXPECT_EQ(filesUnder(scratchPath("thumbs")).size(), 3);
}

TEST_F(UgcUpload, AFileOfSeveralBlocksArrivesWhole)
{
    QByteArray content;
    // Repeats each number a hundred times until 11 MiB are reached. The content differs from place
    // to place, so a block that is lost, doubled or swapped changes it.
    for (int line = 0; content.size() < 11 * 1024 * 1024; ++line)
        content += QByteArray::number(line).repeated(100);
    const QString path = file("clip.mp4", content);

    const QJsonValue record = upload(resource("video", path));
    EXPECT_EQ(record["md5"], digestOf(path, QCryptographicHash::Md5));
    EXPECT_EQ(sent(kSlot).json().value("sha256"), digestOf(path, QCryptographicHash::Sha256));
    // EXPECT_TRUE on the comparison keeps a failure from printing both contents.
    EXPECT_TRUE(readFile(market().folder() + "/files/" + cloudFiles().value(0)) == content);
    const QList<int> figures = progress();
    EXPECT_TRUE(std::is_sorted(figures.begin(), figures.end()));
}

} // namespace
