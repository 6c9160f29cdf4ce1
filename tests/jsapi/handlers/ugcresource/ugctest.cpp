/*
 * Gives the upload tests their fixture: helpers that write source files, call the page's functions
 * and gather the events that come back. The usual path starts with startUpload(), which takes the
 * task's id from the reply, goes on to endingOf(), which waits for the event that ends the task,
 * and then to eventsOf(), which picks that task's calls out of the page's log; upload() runs all
 * three. The request helpers read or alter what passes through marketSpy, and the free functions
 * list what remains in the temporary and download folders.
 */
#include "ugctest.h"

#include <tlxlite/core/kbackgroundwork.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QImage>
#include <QJsonDocument>
#include <QThread>

#include <algorithm>

UgcTest::UgcTest()
{
    suite.signIn();
}

QString UgcTest::file(const QString &name, const QByteArray &content)
{
    EXPECT_TRUE(writeFile(scratchPath(name), content));
    return scratchPath(name);
}

QString UgcTest::image(const QString &name, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    // Any name that does not end in ".jpg" gets PNG data, so "png.gif" and "misnamed.bmp" are PNG
    // files under a wrong name.
    EXPECT_TRUE(image.save(scratchPath(name), name.endsWith(".jpg") ? "jpg" : "png"));
    return scratchPath(name);
}

QJsonObject UgcTest::resource(const QString &type, const QString &path, QJsonObject more)
{
    more["resType"] = type;
    more["appType"] = "orvi";
    more["localFilePath"] = path;
    return more;
}

QJsonValue UgcTest::ask(const QString &name, const QJsonObject &params)
{
    // The counter gives each call a callback name of its own, reply1, reply2 and so on, so an
    // earlier call's reply cannot be taken for this one.
    const QString callback = "reply" + QString::number(++m_callCount);
    EXPECT_EQ(page->call(name, params, callback), QJsonObject());
    return page->waitFor(callback).value_or(QJsonObject());
}

QString UgcTest::startUpload(const QJsonObject &resInfo)
{
    const QJsonValue reply = ask("UploadUgcResource", {{"resInfo", resInfo}});
    EXPECT_EQ(reply["result"]["code"], 0);
    return reply["result"]["taskId"].toString();
}

QString UgcTest::startHashingHugeUpload()
{
    // Sparse.
    constexpr qint64 kSize = qint64(100) << 30;
    setStorage(0, 2 * kSize);
    EXPECT_TRUE(QFile::resize(file("huge.mp4"), kSize));
    const QString taskId = startUpload(resource("video", scratchPath("huge.mp4")));
    // A descriptor of this process that links to the file shows that the upload has opened it.
    EXPECT_TRUE(waitUntil([] {
        const QFileInfoList open = QDir("/proc/self/fd").entryInfoList(QDir::Files);
        return std::any_of(open.begin(), open.end(), [](const QFileInfo &descriptor) {
            return descriptor.symLinkTarget().endsWith("huge.mp4");
        });
    }));
    return taskId;
}

QString UgcTest::endingOf(const QString &taskId)
{
    const auto endings = [&] {
        QStringList names;
        for (const WebPage::FunctionCall &event : eventsOf(taskId)) {
            // Progress is skipped only until the first ending. A progress call after a success
            // would give "onUploadUgcResourceSuccess and onUploadUgcResourceProgress", which
            // matches no expected name.
            if (event.name != kUploadProgress || !names.isEmpty())
                names.append(event.name);
        }
        return names;
    };
    // The wait for idle lets late events arrive before the list is built again for the result.
    EXPECT_TRUE(waitUntil([&] { return !endings().isEmpty(); }) && waitUntilIdle());
    // Anything after the first ending shows in the name.
    return endings().join(" and ");
}

QJsonValue UgcTest::upload(const QJsonObject &resInfo, const QString &expected)
{
    const QString taskId = startUpload(resInfo);
    EXPECT_EQ(endingOf(taskId), expected);
    const QList<WebPage::FunctionCall> events = eventsOf(taskId);
    return events.isEmpty() ? QJsonValue() : events.last().data["data"];
}

QList<WebPage::FunctionCall> UgcTest::eventsOf(const QString &taskId) const
{
    QList<WebPage::FunctionCall> events;
    for (const WebPage::FunctionCall &call : page->functionCalls()) {
        if (call.data["taskId"] == taskId)
            events.append(call);
    }
    return events;
}

MarketRequest UgcTest::sent(const RequestPattern &pattern) const
{
    const QList<MarketRequest> requests = marketSpy.requests(pattern);
    EXPECT_EQ(requests.size(), 1);
    return requests.value(0);
}

void UgcTest::editReply(const RequestPattern &pattern, std::function<void(QJsonObject &)> edit)
{
    // The market serves the request first, so only the "data" of its reply changes. The edit is
    // copied because the rule outlives this call.
    marketSpy.intercept(pattern, [edit](const auto &request, const LocalMarket::Route &usual) {
        QJsonObject data = QJsonDocument::fromJson(usual(request).body)["data"].toObject();
        edit(data);
        return MarketResponse::ok(data);
    });
}

void UgcTest::setStorage(qint64 used, qint64 total)
{
    GetStorageInfoResult storage;
    storage.usedSpace = used;
    storage.totalSpace = total;
    driveSpy.answer("getStorageInfo", storage);
}

LeavesNothingTemporary::~LeavesNothingTemporary()
{
    // The steps that went with the application left files to their runners, and no event loop is
    // left to wait in.
    const QDeadlineTimer deadline(kWaitTimeoutMs);
    // The deadline keeps work that never ends from hanging the run.
    while (KBackgroundWork::isPending() && !deadline.hasExpired())
        QThread::yieldCurrentThread();
    EXPECT_EQ(temporaryEntries() + downloadPlaces(), QStringList());
}

QStringList temporaryEntries()
{
    return QDir::temp().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

QString partialDownloadsFolder()
{
    return homePath("partialdownloads");
}

QStringList downloadPlaces()
{
    return QDir(partialDownloadsFolder())
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

QStringList partialDownloads()
{
    // Matches when the last part of the path is a dot and word characters alone: "/x/.part"
    // passes, "/x/a.part" does not.
    return filesUnder(partialDownloadsFolder()).filter(QRegularExpression(R"(/\.\w+$)"));
}
