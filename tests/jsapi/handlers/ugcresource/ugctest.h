#pragma once

#include "market/routes.h"
#include "suite/webpage.h"
#include "support/drivespy.h"
#include "support/suitetest.h"

constexpr char kUploadProgress[] = "onUploadUgcResourceProgress";
constexpr char kUploadSuccess[] = "onUploadUgcResourceSuccess";
constexpr char kUploadError[] = "onUploadUgcResourceError";

// The requests of an upload, in their order, and those that undo it.
inline const RequestPattern kSlot{"/v2/upload", "\"sha256\""};
inline const RequestPattern kTransfer{"/storage/upload/"};
inline const RequestPattern kCommit{"/v2/upload", "\"sha1\""};
inline const RequestPattern kThumbnail{"/orvo_cdn_vantil/"};
inline const RequestPattern kAddRecord{"/user_collect/v2/add"};
inline const RequestPattern kRemoveRecord{"/user_collect/v1/del"};
inline const RequestPattern kDeleteFile{"/v1/delete_file"};

// The files and folders in the temporary folder.
QStringList temporaryEntries();
// Where inserts download their files until they are whole, in places of their own.
QString partialDownloadsFolder();
// What is there: the places' folders and locks.
QStringList downloadPlaces();
// The hidden files that the downloads are written to there.
QStringList partialDownloads();

// As a fixture's first base, it looks once the application object has gone, and the runners have
// done what its end left them.
struct LeavesNothingTemporary
{
    ~LeavesNothingTemporary();
};

// A page of a signed-in user.
class UgcTest : private LeavesNothingTemporary, public SuiteTest
{
protected:
    UgcTest();

    // These write a file in the scratch folder and return its path.
    static QString file(const QString &name, const QByteArray &content = "some content");
    static QString image(const QString &name, QSize size = {40, 30});

    static QJsonObject resource(const QString &type, const QString &path, QJsonObject more = {});
    static QJsonObject picture() { return resource("picture", image("cat.png")); }

    // The asynchronous reply to a call.
    QJsonValue ask(const QString &name, const QJsonObject &params = {});
    // Returns the task's id.
    QString startUpload(const QJsonObject &resInfo);
    // Returns the task's id once the upload has begun to read the file for its digests, which it
    // would go on doing for far longer than any wait.
    QString startHashingHugeUpload();
    // The name of the event that ended an upload, once all that followed it is over too.
    QString endingOf(const QString &taskId);
    // The record in the event that ended an upload, which has to be the one expected.
    QJsonValue upload(const QJsonObject &resInfo, const QString &expected = kUploadSuccess);

    // The page's calls that name a task, oldest first.
    QList<WebPage::FunctionCall> eventsOf(const QString &taskId) const;
    // The only request of its kind.
    MarketRequest sent(const RequestPattern &pattern) const;
    // Changes the "data" of the usual reply.
    void editReply(const RequestPattern &pattern, std::function<void(QJsonObject &)> edit);

    void setStorage(qint64 used, qint64 total);

    QStringList cloudFiles() { return committedFileIds(market()); }
    QStringList records() { return collectionRecordIds(market()); }

    DriveSpy driveSpy{suite.drive()};
    std::unique_ptr<WebPage> page = std::make_unique<WebPage>();

private:
    int m_callCount = 0;
};
