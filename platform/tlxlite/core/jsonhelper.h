#pragma once

#include <tlxlite/global.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QVariant>

#include <json/value.h>

// Texts are written compactly. A text that is no JSON object reads as an empty object.
namespace JsonHelper {

TLXLITE_EXPORT QString variantMapSerialize(const QVariantMap &map);
TLXLITE_EXPORT QString convertVariantToString(const QVariant &mapOrList);
TLXLITE_EXPORT QString convertQJsonToString(const QJsonObject &object);
TLXLITE_EXPORT QString convertQJsonToString(const QJsonArray &array);

TLXLITE_EXPORT QJsonObject convertStringToQJson(const QString &text);
TLXLITE_EXPORT QJsonObject convertByteArrayToQJson(const QByteArray &utf8);

TLXLITE_EXPORT Json::Value variantMapToJsonValue(const QVariantMap &map);

} // namespace JsonHelper
