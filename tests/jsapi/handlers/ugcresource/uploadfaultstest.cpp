/*
 * Makes uploads fail in many ways and checks what each failure leaves behind: the code in the
 * record, the files in the cloud, temporary entries and reports. A table pairs five requests of an
 * upload with three faults each, and one parameterized test runs the rows. The cases after it deal
 * with unusable files, incomplete slots, odd ids, a file that changes midway and cloud files that
 * the page named. Rules set on marketSpy last beyond one upload, so a case that needs the usual
 * replies again has to call forgetRules() first.
 */
#include "ugctest.h"

#include <tlxlite/core/jsonhelper.h>

#include <QDir>

namespace {

enum class Fault { Refused, CutOff, Garbage };
// When the commit's reply is lost, the module never learns what it would have to delete.
enum class Left { Nothing, UnknownFile };

struct FaultRow
{
    const char *name;
    // Refers to a constant of ugctest.h that lives as long as the program, so a copied row still
    // names a live pattern.
    const RequestPattern &request;
    Fault fault;
    int code;
    Left left;
};

class UgcRequestFault : public UgcTest, public testing::WithParamInterface<FaultRow>
{
protected:
    void inject(const RequestPattern &request, Fault fault)
    {
        switch (fault) {
        case Fault::Refused:
            return marketSpy.answer(request, MarketResponse::error(503, "busy"));
        case Fault::CutOff:
            return marketSpy.cutOff(request);
        case Fault::Garbage:
            // The status is 200, so only the body shows the fault: no JSON starts with "<", and
            // the byte 0xff never occurs in UTF-8.
            return marketSpy.answer(request, MarketResponse::ofBytes("<html>\xff{"));
        }
    }
};

TEST_P(UgcRequestFault, EndsTheUploadOnceAndUndoesIt)
{
    const FaultRow &row = GetParam();
    inject(row.request, row.fault);

    const QJsonValue record = upload(picture(), kUploadError);
    EXPECT_EQ(record["errorCode"], row.code);
    EXPECT_EQ(cloudFiles().size(), row.left == Left::UnknownFile ? 1 : 0);
    EXPECT_EQ(temporaryEntries(), QStringList());
    EXPECT_EQ(reports("vantil_vantilstore_upload").value(0).value("upload_eorrocode"),
              QString::number(row.code));
    // Has to be an ASSERT, since first() below needs an entry. Its "detail" holds, as text, the
    // same record that the page received.
    ASSERT_EQ(monitorRecords().size(), 1);
    EXPECT_EQ(monitorRecords().first().value("operation"), "kvantilcorelite upload files");
    EXPECT_EQ(
        record,
        JsonHelper::convertStringToQJson(monitorRecords().first().value("detail").toString()));

    marketSpy.forgetRules();
    // This tells something only in the row "commit cut off", where one file stays: the record must
    // not claim to know its id.
    EXPECT_THAT(cloudFiles(), testing::Not(testing::Contains(record["cloudFileId"].toString())));
    upload(picture());
}

// The code follows the stage and not the kind of fault: 4 up to the commit, 5 for the thumbnail, 6
// for the record. In the last two stages the file is already committed, so Left::Nothing there
// means that it was deleted again.
const FaultRow kFaults[] = {
    {"slot refused", kSlot, Fault::Refused, 4, Left::Nothing},
    {"slot cut off", kSlot, Fault::CutOff, 4, Left::Nothing},
    {"slot garbage", kSlot, Fault::Garbage, 4, Left::Nothing},
    {"transfer refused", kTransfer, Fault::Refused, 4, Left::Nothing},
    {"transfer cut off", kTransfer, Fault::CutOff, 4, Left::Nothing},
    {"transfer garbage", kTransfer, Fault::Garbage, 4, Left::Nothing},
    {"commit refused", kCommit, Fault::Refused, 4, Left::Nothing},
    {"commit cut off", kCommit, Fault::CutOff, 4, Left::UnknownFile},
    {"commit garbage", kCommit, Fault::Garbage, 4, Left::Nothing},
    {"thumbnail refused", kThumbnail, Fault::Refused, 5, Left::Nothing},
    {"thumbnail cut off", kThumbnail, Fault::CutOff, 5, Left::Nothing},
    {"thumbnail garbage", kThumbnail, Fault::Garbage, 5, Left::Nothing},
    {"record refused", kAddRecord, Fault::Refused, 6, Left::Nothing},
    {"record cut off", kAddRecord, Fault::CutOff, 6, Left::Nothing},
    {"record garbage", kAddRecord, Fault::Garbage, 6, Left::Nothing},
};
INSTANTIATE_TEST_SUITE_P(Faults, UgcRequestFault, testing::ValuesIn(kFaults), RowName());

class UgcUploadFault : public UgcTest
{
protected:
    QJsonValue codeOf(const QJsonObject &resInfo)
    {
        return upload(resInfo, kUploadError)["errorCode"];
    }

    static QJsonObject table(const QJsonArray &thumbnails)
    {
        return resource("table", file("table.xml"), {{"localThumbFilePaths", thumbnails}});
    }
};

TEST_F(UgcUploadFault, AnUnusableFileFailsBeforeAnyRequest)
{
    // A code of 0 is still a failure here, because codeOf() expects the error event whatever the
    // code. /dev/zero never comes to an end, and /proc/self/mem can be opened but gives an error
    // when read from its start. A code that the page sends along, 13 here, comes back unchanged.
    const struct
    {
        const char *name;
        QJsonObject resInfo;
        int code;
    } rows[] = {
        {"missing", resource("audio", scratchPath("missing.mp3")), 0},
        {"a folder", resource("audio", QDir::homePath()), 0},
        {"endless", resource("audio", "/dev/zero"), 0},
        {"read error", resource("audio", "/proc/self/mem"), 0},
        {"came with a code", resource("audio", file("a.mp3"), {{"errorCode", 13}}), 13},
        {"no image", resource("picture", file("text.png")), 9},
        {"no GIF", resource("picture", image("png.gif")), 9},
        {"no SVG", resource("icon", file("text.svg")), 9},
        {"no thumbnails", table({}), 0},
        {"a thumbnail missing", table({image("1.png"), scratchPath("2.png")}), 9},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(codeOf(row.resInfo), row.code);
    }
    EXPECT_EQ(marketSpy.requests().size(), 0);
}

TEST_F(UgcUploadFault, AThumbnailThatCannotBeSavedOrRead)
{
    // A folder exists, so it passes where the missing 2.png above ended with 9, but it cannot be
    // read, which gives 5. The good 1.png is not sent either.
    EXPECT_EQ(codeOf(table({image("1.png"), QDir::homePath()})), 5);
    EXPECT_EQ(marketSpy.requests(kThumbnail).size(), 0);
    EXPECT_EQ(cloudFiles(), QStringList());

    const QByteArray temp = qgetenv("TMPDIR");
    // TMPDIR now names a plain file, so nothing can be created beneath it and the thumbnail has
    // nowhere to go. The old value has to come back afterwards, as the fixture's last check lists
    // QDir::temp(), which follows TMPDIR.
    qputenv("TMPDIR", QFile::encodeName(file("no folder")));
    EXPECT_EQ(codeOf(picture()), 9);
    qputenv("TMPDIR", temp);
}

TEST_F(UgcUploadFault, AnIncompleteSlotIsNotCommitted)
{
    // Each edit spoils one part of the slot's data: two drop a member, one points the transfer at
    // a local file, and two change where the response's values are taken from, the last of them
    // without args_etag.
    const std::function<void(QJsonObject &)> edits[] = {
        [](QJsonObject &slot) { slot.remove("url"); },
        [](QJsonObject &slot) { slot.remove("parent_id"); },
        [](QJsonObject &slot) { slot["request"] = json("{'url':'file:///tmp/stolen'}"); },
        [](QJsonObject &slot) {
            slot["response"] = json("{'args_key':'a', 'args_etag':'b.etag'}");
        },
        [](QJsonObject &slot) { slot["response"] = json("{'args_key':'a.x-storage-key'}"); },
    };
    for (const auto &edit : edits) {
        editReply(kSlot, edit);
        EXPECT_EQ(codeOf(picture()), 4);
    }
    EXPECT_EQ(marketSpy.requests(kCommit).size(), 0);
}

TEST_F(UgcUploadFault, ACommitNeedsAnIdAboveZero)
{
    for (const QJsonValue id : QJsonArray{0, -7, true, "seven", QJsonValue()}) {
        marketSpy.answer(kCommit, MarketResponse::ok({{"id", id}}));
        EXPECT_EQ(codeOf(picture()), 4);
    }
    // A string of digits does count as an id. It is read as a number, so "007" comes back as "7".
    marketSpy.answer(kCommit, MarketResponse::ok({{"id", "007"}}));
    EXPECT_EQ(upload(picture())["cloudFileId"], "7");
}

TEST_F(UgcUploadFault, AFileThatChangesAfterItsDigestsIsNotCommitted)
{
    // The slot request carries the digest, so while its reply is held the file has been hashed but
    // not yet transferred.
    const MarketSpy::Hold slot = marketSpy.hold(kSlot);
    const QString taskId = startUpload(resource("audio", file("a.mp3", "before")));
    ASSERT_TRUE(marketSpy.waitForRequests(kSlot));
    // Both contents are six bytes long, so the size alone does not give the change away.
    file("a.mp3", "after!");
    slot.open();

    EXPECT_EQ(endingOf(taskId), kUploadError);
    EXPECT_EQ(cloudFiles(), QStringList());
}

TEST_F(UgcUploadFault, ACloudFileThatThePageNamedIsNeverDeleted)
{
    const QString kept = upload(picture())["cloudFileId"].toString();
    for (const RequestPattern &request : {kCommit, kAddRecord}) {
        // Without this the refused commit of the first round would also stop the second, which has
        // to get as far as the record. The two faults thus fall before and after the commit.
        marketSpy.forgetRules();
        marketSpy.answer(request, MarketResponse::error(503, "busy"));
        upload(resource("audio", file("a.mp3"), {{"cloudFileId", kept}}), kUploadError);
        EXPECT_EQ(cloudFiles(), QStringList(kept));
    }
}

TEST_F(UgcUploadFault, WithoutTheNetworkLibraryTheSlotIsNotAskedFor)
{
    uninstallPlugin("kvantilbase");
    EXPECT_EQ(codeOf(picture()), 4);
}

} // namespace
