// The local marketplace runs in this process, so what it needs counts against the module's memory.

#include "benchmarks.h"
#include "inputs.h"
#include "market/localmarket.h"
#include "measuring.h"
#include "suite/waiting.h"
#include "suite/webpage.h"

#include <QDir>
#include <QJsonArray>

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
    add("upload/photo", uploadPhoto);
    add("upload/queue/100", uploadQueue, 100);
    add("upload/queue/1000", uploadQueue, 1000);
}
