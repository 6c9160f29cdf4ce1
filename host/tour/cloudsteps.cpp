#include "suite/files.h"
#include "suite/module.h"
#include "suite/waiting.h"
#include "tour.h"

#include <QDir>
#include <QUrl>

namespace {

constexpr char kCloudDir[] = "Tour|Reports";

QByteArray content()
{
    return QByteArray("A line of the report.\n").repeated(50000);
}

// Starts a transfer with its success and failure callbacks, and waits for one of them.
template<typename State, typename Start>
State transfer(Start start)
{
    const CallLog<QString, State> succeeded;
    const CallLog<QString, State> failed;
    start(succeeded, failed);
    require(waitUntil([&] { return succeeded.count() + failed.count() > 0; }), "it never ended");
    require(failed.count() == 0, "it failed");
    return succeeded.template last<1>();
}

qint64 usedSpace()
{
    const CallLog<QString, qint64, qint64> answered;
    MODULE_EXPORT(GetCloudStorageInfo)(answered);
    require(answered.wait(), "the used space is not known");
    return answered.last<1>();
}

QString upload(QString &fileId)
{
    const QString path = QDir::home().filePath("report.txt");
    require(writeFile(path, content()), "there is no file to upload");

    const qint64 usedBefore = usedSpace();
    const auto state = transfer<UploadFileState>([&](auto success, auto failure) {
        MODULE_EXPORT(UploadFileToCloud)(kCloudDir, path, {}, success, {}, failure);
    });
    require(usedSpace() - usedBefore == content().size(), "the used space has not grown by it");

    fileId = state.fileId;
    return QStringLiteral("%1 is file %2").arg(state.fileName, state.fileId);
}

QString download(const QString &fileId)
{
    const QString path = QDir::home().filePath("report-again.txt");
    const auto state = transfer<DownloadFileState>([&](auto success, auto failure) {
        MODULE_EXPORT(DownloadFile)(fileId, path, success, {}, failure);
    });
    require(readFile(state.localPath) == content(), "the bytes differ");
    return QStringLiteral("the same %1 bytes").arg(state.size);
}

QString share(const QString &fileId)
{
    const CallLog<bool, QVariantMap> answered;
    MODULE_EXPORT(OpenCloudFileSharelink)(fileId, {}, answered);
    require(answered.wait(), "there is no answer");
    require(answered.last<0>(), answered.last<1>()["errorInfo"].toString());

    const QVariantMap link = answered.last<1>()["linkInfo"].toMap();
    require(readFile(link["link_url"].toUrl().toLocalFile()) == content(),
            "the link does not lead to the file");
    return link["range"].toString() + " may " + link["permission"].toString();
}

QString remove(const QString &fileId)
{
    const qint64 usedBefore = usedSpace();
    const CallLog<QString, bool, qint64> answered;
    MODULE_EXPORT(DeleteCloudFile)(kCloudDir, fileId, answered);
    require(answered.wait() && answered.last<1>(), "it was not deleted");

    const qint64 freed = usedBefore - usedSpace();
    require(freed == content().size(), "its space is still in use");
    return QStringLiteral("%1 bytes are free again").arg(freed);
}

} // namespace

void tourCloud(Tour &tour)
{
    QString fileId;
    tour.step("upload a file", [&] { return upload(fileId); });
    tour.step("download it", [&] { return download(fileId); });
    tour.step("open its share link", [&] { return share(fileId); });
    tour.step("delete it", [&] { return remove(fileId); });
}
