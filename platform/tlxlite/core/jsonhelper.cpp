#include "jsonhelper.h"

#include <QJsonDocument>

namespace {

QString compactText(const QJsonDocument &document)
{
    return QString::fromUtf8(document.toJson(QJsonDocument::Compact));
}

Json::Value toJsonValue(const QVariant &value)
{
    switch (value.userType()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        return Json::nullValue;
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Int:
    case QMetaType::LongLong:
        return Json::Int64(value.toLongLong());
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return Json::UInt64(value.toULongLong());
    case QMetaType::Double:
        return value.toDouble();
    case QMetaType::QVariantMap:
        return JsonHelper::variantMapToJsonValue(value.toMap());
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        Json::Value array(Json::arrayValue);
        const QVariantList elements = value.toList();
        for (const QVariant &element : elements)
            array.append(toJsonValue(element));
        return array;
    }
    default:
        return value.toString().toStdString();
    }
}

} // namespace

namespace JsonHelper {

QString variantMapSerialize(const QVariantMap &map)
{
    return convertQJsonToString(QJsonObject::fromVariantMap(map));
}

QString convertVariantToString(const QVariant &mapOrList)
{
    return compactText(QJsonDocument::fromVariant(mapOrList));
}

QString convertQJsonToString(const QJsonObject &object)
{
    return compactText(QJsonDocument(object));
}

QString convertQJsonToString(const QJsonArray &array)
{
    return compactText(QJsonDocument(array));
}

QJsonObject convertStringToQJson(const QString &text)
{
    return convertByteArrayToQJson(text.toUtf8());
}

QJsonObject convertByteArrayToQJson(const QByteArray &utf8)
{
    return QJsonDocument::fromJson(utf8).object();
}

Json::Value variantMapToJsonValue(const QVariantMap &map)
{
    Json::Value object(Json::objectValue);
    for (auto entry = map.begin(); entry != map.end(); ++entry)
        object[entry.key().toStdString()] = toJsonValue(entry.value());
    return object;
}

} // namespace JsonHelper
