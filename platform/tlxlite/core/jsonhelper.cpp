/*
 * Turns Qt variants and JSON objects into compact text or jsoncpp values, and parses text back
 * into a QJsonObject. The text writers end in compactText(), which walks maps and lists itself so
 * that 64-bit integers in them keep their digits. The jsoncpp side is a second recursion, in which
 * toJsonValue() and variantMapToJsonValue() call each other for nested maps.
 */
#include "jsonhelper.h"

#include <QJsonDocument>

namespace {

// QJsonDocument and QJsonValue::fromVariant() round integers above 2^53, and ids are that large.
QString compactText(const QVariant &value)
{
    QStringList parts;
    switch (value.userType()) {
    case QMetaType::QVariantMap: {
        const QVariantMap map = value.toMap();
        for (auto entry = map.begin(); entry != map.end(); ++entry)
            parts.append(compactText(entry.key()) + ':' + compactText(entry.value()));
        return '{' + parts.join(',') + '}';
    }
    case QMetaType::QVariantList: {
        const QVariantList elements = value.toList();
        for (const QVariant &element : elements)
            parts.append(compactText(element));
        return '[' + parts.join(',') + ']';
    }
    // 9007199254740993, which is 2^53 + 1, is written as it stands; as a double it would become
    // 9007199254740992.
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return value.toString();
    default:
        // A document holds only an array or an object, so a single value goes in as an array's one
        // element and the brackets are cut off: ["a"] becomes "a". Map keys come here too, for
        // their quotes and escapes.
        const QJsonDocument inBrackets(QJsonArray{QJsonValue::fromVariant(value)});
        return QString::fromUtf8(inBrackets.toJson(QJsonDocument::Compact).mid(1).chopped(1));
    }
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
    // Kept apart from the signed types because values above 2^63 - 1 do not fit Int64.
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
    return compactText(map);
}

QString convertVariantToString(const QVariant &mapOrList)
{
    // Serves only to tell whether the variant is a map or a list; the text is written from the
    // variant itself. A plain number or string gives an empty text.
    const QJsonValue value = QJsonValue::fromVariant(mapOrList);
    return value.isObject() || value.isArray() ? compactText(mapOrList) : QString();
}

QString convertQJsonToString(const QJsonObject &object)
{
    return compactText(object.toVariantMap());
}

QString convertQJsonToString(const QJsonArray &array)
{
    return compactText(array.toVariantList());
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
    // Typed from the start, so that an empty map becomes {} and not null.
    Json::Value object(Json::objectValue);
    for (auto entry = map.begin(); entry != map.end(); ++entry)
        object[entry.key().toStdString()] = toJsonValue(entry.value());
    return object;
}

} // namespace JsonHelper
