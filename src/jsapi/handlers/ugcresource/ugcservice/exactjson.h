#pragma once

#include <QVariant>

// What QJsonDocument::toJson() writes, except that a 64-bit integer keeps every digit.
QByteArray toExactJson(const QVariantMap &object);
