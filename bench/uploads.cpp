// The local marketplace runs in this process, so what it needs counts against the module's memory.

#include "benchmarks.h"
#include "inputs.h"
#include "market/localmarket.h"
#include "measuring.h"
#include "suite/waiting.h"
#include "suite/webpage.h"

#include <QDir>
#include <QJsonArray>

#include <algorithm>

namespace {

constexpr int kTimeoutMs = 10 * 60 * 1000;

// Makes a call so many times at once, and waits for as many calls of a page function. Returns the
// data of the last.
QJsonValue callUntil(const QString &name, const QJsonValue &resInfo, const QString &expected,
                     int count = 1)
{
    WebPage page;
    QJsonObject data;
    int arrived = 0;
    QObject::connect(&page, &WebPage::pageFunctionCalled, [&](const QString &function) {
        if (function == expected) {
            data = page.functionCalls().last().data;
            ++arrived;
        }
    });

    for (int i = 0; i < count; ++i)
        page.call(name, {{"resInfo", resInfo}}, "answered");
    verify(waitUntilIdle(kTimeoutMs) && arrived == count, name + " failed");
    return data;
}

// Returns the record of the last upload.
QJsonValue upload(const QString &type, const QString &path, int count = 1)
{
    const QJsonObject resInfo{{"resType", type}, {"appType", "orvi"}, {"localFilePath", path}};
    return callUntil("UploadUgcResource", resInfo, "onUploadUgcResourceSuccess", count)["data"];
}

// Returns the path of the downloaded file.
QString insert(const QJsonValue &record)
{
    const QJsonValue event = callUntil("InsertUgcResource", record, "onDownloadSuccess");
    return event["result"]["data"]["localFilePath"].toString();
}

void uploadAndInsertLargeFile(benchmark::State &state)
{
    const QString path = largeFile();
    const MemoryWatch memory;
    const GuiWatch gui;
    QJsonValue record;
    while (state.KeepRunning())
        record = upload("video", path);
    state.counters[kHoldMs] = gui.longestHoldMs();

    const QString inserted = insert(record);
    state.counters[kGrowthMiB] = memory.growthMiB();

    verify(inserted != path, "nothing was downloaded");
    runProgram("cmp", {path, inserted});
    QFile::remove(inserted);
}

// Until this process reads a file whose path passes the test.
void waitUntilOpen(const std::function<bool(const QString &)> &isWanted, const QString &what)
{
    const auto isOpen = [&] {
        const QFileInfoList open = QDir("/proc/self/fd").entryInfoList(QDir::Files);
        return std::any_of(open.begin(), open.end(), [&](const QFileInfo &descriptor) {
            return isWanted(descriptor.symLinkTarget());
        });
    };
    verify(waitUntil(isOpen, kTimeoutMs), "nothing reads " + what);
}

// Times an insert of 100 KiB from the call to the success event, while other work goes on that the
// insert is not to wait for.
void timeInsert(benchmark::State &state, const QJsonValue &record)
{
    QString inserted;
    while (state.KeepRunning()) {
        WebPage page;
        page.call("InsertUgcResource", {{"resInfo", record}});
        const auto ended = [&] {
            return !page.received("onDownloadSuccess").isEmpty()
                || !page.received("onDownloadError").isEmpty();
        };
        verify(waitUntil(ended, kTimeoutMs) && !page.received("onDownloadSuccess").isEmpty(),
               "the insert failed");
        const QJsonValue result = page.received("onDownloadSuccess").first().value("result");
        inserted = result["data"]["localFilePath"].toString();
    }
    runProgram("cmp", {mediumFile(), inserted});
    // So that the next round downloads it again.
    QFile::remove(inserted);
}

QJsonValue mediumRecord()
{
    const QJsonValue record = upload("audio", mediumFile());
    verify(!record["md5"].toString().isEmpty(), "the record has no md5 to check");
    return record;
}

// While a large upload works out its digests.
void insertWhileHashing(benchmark::State &state)
{
    const QJsonValue record = mediumRecord();
    WebPage hashing;
    hashing.call(
        "UploadUgcResource",
        {{"resInfo",
          QJsonObject{{"resType", "video"}, {"appType", "orvi"}, {"localFilePath", largeFile()}}}},
        "answered");
    const std::optional<QJsonObject> started = hashing.waitFor("answered");
    verify(started.has_value(), "the large upload does not start");
    waitUntilOpen([](const QString &path) { return path == largeFile(); }, largeFile());

    timeInsert(state, record);
    verify(hashing.received("onUploadUgcResourceSuccess").isEmpty(),
           "the large upload ended before the insert");
    hashing.call("CancelUgcTask", {{"taskId", started->value("result")["taskId"]}});
    verify(waitUntilIdle(kTimeoutMs), "the large upload does not stop");
}

// While the download of a large insert is checked against its md5.
void insertWhileChecking(benchmark::State &state)
{
    const QJsonValue large = upload("video", largeFile());
    const QJsonValue record = mediumRecord();
    WebPage checking;
    checking.call("InsertUgcResource", {{"resInfo", large}});
    const QString checked = "/" + large["id"].toString() + ".mp4";
    waitUntilOpen(
        [&](const QString &path) {
            return path.endsWith(checked) && path.contains("/partialdownloads/");
        },
        "the large insert's download");

    timeInsert(state, record);
    verify(checking.received("onDownloadSuccess").isEmpty(),
           "the large insert ended before the small one");
    verify(waitUntilIdle(kTimeoutMs), "the large insert does not end");
    QFile::remove(checking.received("onDownloadSuccess")
                      .value(0)
                      .value("result")["data"]["localFilePath"]
                      .toString());
}

void putWithCurl(benchmark::State &state, const QString &url)
{
    const QString path = largeFile();
    const MemoryWatch memory;
    const GuiWatch gui;
    while (state.KeepRunning()) {
        runProgram("curl",
                   {"--silent", "--show-error", "--fail", "--noproxy", "*", "--header",
                    "Expect:", "--upload-file", path, url});
    }
    state.counters[kHoldMs] = gui.longestHoldMs();
    state.counters[kGrowthMiB] = memory.growthMiB();
}

void uploadPhoto(benchmark::State &state)
{
    const QString path = photo();
    const GuiWatch gui;
    QJsonValue record;
    while (state.KeepRunning())
        record = upload("picture", path);
    state.counters[kHoldMs] = gui.longestHoldMs();
    verify(!record["previewCdnLinks"].toArray().isEmpty(), "the photo got no thumbnail");
}

void uploadQueue(benchmark::State &state, int count)
{
    const QString path = smallFile();
    while (state.KeepRunning())
        upload("video", path, count);
}

} // namespace

void addUploadBenchmarks(const LocalMarket &market)
{
    // Each finds the marketplace empty.
    const auto add = [&market](const QString &name, auto body, auto... arguments) {
        addBenchmark(name, [=, folder = market.folder()](benchmark::State &state) {
            body(state, arguments...);
            verify(QDir(folder).removeRecursively() && QDir().mkpath(folder),
                   "cannot empty " + folder);
        });
    };
    // This one comes first, so that its figures include what a process's first upload sets up.
    add("upload/large", uploadAndInsertLargeFile);
    add("upload/curl", putWithCurl, market.url() + "/storage/upload/curl");
    add("insert/while-hashing", insertWhileHashing);
    add("insert/while-checking", insertWhileChecking);
    add("upload/photo", uploadPhoto);
    add("upload/queue/100", uploadQueue, 100);
    add("upload/queue/1000", uploadQueue, 1000);
}
