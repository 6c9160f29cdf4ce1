#include "exactjson.h"

#include <QJsonDocument>
#include <QUuid>

namespace {

// Turns each 64-bit integer into a text that has the mark at both ends.
QVariant markIntegers(const QVariant &value, const QString &mark)
{
    const auto markEach = [&mark](auto container) {
        for (QVariant &element : container)
            element = markIntegers(element, mark);
        return container;
    };

    switch (value.userType()) {
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return QString(mark + value.toString() + mark);
    case QMetaType::QVariantMap:
        return markEach(value.toMap());
    case QMetaType::QVariantList:
        return markEach(value.toList());
    default:
        return value;
    }
}

} // namespace

// Qt writes every number as a double, which would turn an id above 2^53 into another file's. So
// the integers pass through it as texts, and lose their quotes afterwards.
QByteArray toExactJson(const QVariantMap &object)
{
    const QByteArray mark = QUuid::createUuid().toByteArray(QUuid::Id128);
    QByteArray text = QJsonDocument::fromVariant(markIntegers(object, mark)).toJson();
    return text.replace('"' + mark, "").replace(mark + '"', "");
}
