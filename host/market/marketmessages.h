#pragma once

#include <QJsonObject>
#include <QMap>
#include <QStringList>
#include <QUrlQuery>

struct MarketRequest
{
    // A field of the query, decoded.
    QString queryValue(const QString &key) const;
    // The body as a JSON object; empty when it is none.
    QJsonObject json() const;
    // Puts the body into a file, however large it is.
    bool saveBody(const QString &filePath) const;

    QString method;
    // The path and query as they were sent.
    QString target;
    // Decoded.
    QString path;
    // Under lower-case names.
    QMap<QString, QString> headers;
    // A large body is not here but in bodyFile, which lasts as long as the request.
    QByteArray body;
    QString bodyFile;
    // What the groups of the route's pattern matched.
    QStringList captures;
};

struct MarketResponse
{
    static MarketResponse ofJson(const QJsonObject &json, int status = 200);
    static MarketResponse ofBytes(const QByteArray &body, int status = 200);
    // Streams the file; 404 when there is none.
    static MarketResponse ofFile(const QString &path);
    // {"result": "ok", "data": data}
    static MarketResponse ok(const QJsonObject &data = {});
    static MarketResponse error(int status, const QString &result);

    int status = 200;
    QString contentType = "application/octet-stream";
    QMap<QString, QString> headers;
    QByteArray body;
    QString file;
    // Closes the connection half-way through the body.
    bool cutOff = false;
    // Announces no length: only the end of the connection ends the body.
    bool unsized = false;
};
