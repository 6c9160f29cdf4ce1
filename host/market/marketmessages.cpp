#include "marketmessages.h"

#include "suite/files.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>

QString MarketRequest::queryValue(const QString &key) const
{
    return QUrlQuery(target.section('?', 1)).queryItemValue(key, QUrl::FullyDecoded);
}

QJsonObject MarketRequest::json() const
{
    return QJsonDocument::fromJson(body).object();
}

bool MarketRequest::saveBody(const QString &filePath) const
{
    if (bodyFile.isEmpty())
        return writeFile(filePath, body);

    QFile::remove(filePath);
    return QFileInfo(filePath).absoluteDir().mkpath(".") && QFile::rename(bodyFile, filePath);
}

MarketResponse MarketResponse::ofJson(const QJsonObject &json, int status)
{
    MarketResponse response = ofBytes(QJsonDocument(json).toJson(QJsonDocument::Compact), status);
    response.contentType = "application/json";
    return response;
}

MarketResponse MarketResponse::ofBytes(const QByteArray &body, int status)
{
    MarketResponse response;
    response.status = status;
    response.body = body;
    return response;
}

MarketResponse MarketResponse::ofFile(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return error(404, "notFound");

    MarketResponse response;
    response.file = path;
    return response;
}

MarketResponse MarketResponse::ok(const QJsonObject &data)
{
    return ofJson({{"result", "ok"}, {"data", data}});
}

MarketResponse MarketResponse::error(int status, const QString &result)
{
    return ofJson({{"result", result}}, status);
}
