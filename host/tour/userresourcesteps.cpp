#include "market/routes.h"
#include "suite/files.h"
#include "suite/waiting.h"
#include "suite/webpage.h"
#include "tour.h"

#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QLinearGradient>
#include <QPainter>
#include <QScopeGuard>

namespace {

constexpr int kRecordRefused = 6;

QString paintPicture()
{
    QImage picture(1600, 1200, QImage::Format_RGB32);
    QLinearGradient sky(0, 0, 0, picture.height());
    sky.setStops({{0, Qt::darkBlue}, {1, Qt::yellow}});
    QPainter(&picture).fillRect(picture.rect(), sky);

    const QString path = QDir::home().filePath("sunrise.png");
    require(picture.save(path), "cannot write " + path);
    return path;
}

// Makes a call whose work ends in one of two page functions, and expects the first.
QJsonObject callUntil(WebPage &page, const QString &name, const QJsonObject &resInfo,
                      const QString &expected, const QString &unexpected)
{
    page.call(name, {{"resInfo", resInfo}}, "answered");
    const bool ended = waitUntil(
        [&] { return !page.received(expected).isEmpty() || !page.received(unexpected).isEmpty(); });
    require(ended, "it never ended");
    require(page.received(unexpected).isEmpty(), "the page got " + unexpected);
    return page.received(expected).first();
}

QJsonObject pictureAt(const QString &path)
{
    return {{"resType", "picture"}, {"appType", "orvi"}, {"localFilePath", path}};
}

QString upload(QJsonObject &uploaded)
{
    WebPage page;
    uploaded = callUntil(page, "UploadUgcResource", pictureAt(paintPicture()),
                         "onUploadUgcResourceSuccess", "onUploadUgcResourceError")["data"]
                   .toObject();
    require(uploaded.value("previewCdnLinks").toArray().size() == 1, "it has no thumbnail");

    QStringList progress;
    for (const QJsonObject &event : page.received("onUploadUgcResourceProgress"))
        progress.append(QString::number(event["progress"].toInt()) + '%');
    progress.removeDuplicates();
    require(progress.endsWith("100%"), "the progress stopped short");
    return progress.join(' ');
}

QString insert(const QJsonObject &uploaded)
{
    require(!uploaded.isEmpty(), "nothing was uploaded");
    WebPage page;
    const QJsonValue applied =
        callUntil(page, "InsertUgcResource", uploaded, "applyResource", "onDownloadError");

    const QString path = applied["params"]["resInfo"]["resourcePath"].toString();
    const QString original = uploaded["localFilePath"].toString();
    const QByteArray content = readFile(path);
    require(path != original && content == readFile(original), "the bytes differ");
    return QStringLiteral("the same %1 bytes").arg(content.size());
}

QString deleteAgain(const QJsonObject &uploaded)
{
    require(!uploaded.isEmpty(), "nothing was uploaded");
    WebPage page;
    page.call("DeleteUgcResource", {{"resInfo", uploaded}}, "deleted");
    const std::optional<QJsonObject> reply = page.waitFor("deleted");
    require(reply && reply->value("errormsg") == "success", "it was not deleted");
    return "its record and its cloud file are gone";
}

QString undoLateFailure(LocalMarket &market)
{
    market.setOverride([](const MarketRequest &request, const LocalMarket::Route &usual) {
        return request.path.endsWith("/user_collect/v2/add") ? MarketResponse::error(503, "busy")
                                                             : usual(request);
    });
    const auto restore = qScopeGuard([&] { market.setOverride({}); });

    WebPage page;
    const QJsonValue event = callUntil(page, "UploadUgcResource", pictureAt(paintPicture()),
                                       "onUploadUgcResourceError", "onUploadUgcResourceSuccess");
    const QString fileId = event["data"]["cloudFileId"].toString();
    require(event["data"]["errorCode"] == kRecordRefused && !fileId.isEmpty(),
            "it failed for another reason");
    require(waitUntil([&] { return !committedFileIds(market).contains(fileId); }),
            "its cloud file was left behind");
    return QStringLiteral("code %1, and the cloud file is deleted again").arg(kRecordRefused);
}

} // namespace

void tourUserResources(Tour &tour)
{
    QJsonObject uploaded;
    tour.step("upload a picture", [&] { return upload(uploaded); });
    tour.step("insert it", [&] { return insert(uploaded); });
    tour.step("delete it", [&] { return deleteAgain(uploaded); });
    tour.step("upload one whose record is refused", [&] { return undoLateFailure(tour.market()); });
}
