#include "jsonhelper.h"

#include <QJsonDocument>

namespace {

// Left to itself, QJsonDocument would round integers above 2^53, and ids are that large.
QString compactText(const QJsonValue &value)
{
    QStringList parts;
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto member = object.begin(); member != object.end(); ++member)
            parts.append(compactText(member.key()) + ':' + compactText(member.value()));
        return '{' + parts.join(',') + '}';
    }
    if (value.isArray()) {
        for (const QJsonValue element : value.toArray())
            parts.append(compactText(element));
        return '[' + parts.join(',') + ']';
    }
    if (const QVariant scalar = value.toVariant(); scalar.userType() == QMetaType::LongLong)
        return scalar.toString();

    const QByteArray inBrackets = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(inBrackets.mid(1).chopped(1));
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
    const QJsonValue value = QJsonValue::fromVariant(mapOrList);
    return value.isObject() || value.isArray() ? compactText(value) : QString();
}

QString convertQJsonToString(const QJsonObject &object)
{
    return compactText(object);
}

QString convertQJsonToString(const QJsonArray &array)
{
    return compactText(array);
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
