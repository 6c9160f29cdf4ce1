#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>
#include <QVariant>

#include <iosfwd>

// How GoogleTest shows Qt's values.
void PrintTo(const QString &value, std::ostream *out);
void PrintTo(const QStringList &value, std::ostream *out);
void PrintTo(const QByteArray &value, std::ostream *out);
void PrintTo(const QVariant &value, std::ostream *out);
void PrintTo(const QVariantMap &value, std::ostream *out);
void PrintTo(const QJsonValue &value, std::ostream *out);
void PrintTo(const QJsonValueRef &value, std::ostream *out);
void PrintTo(const QJsonObject &value, std::ostream *out);
void PrintTo(const QJsonArray &value, std::ostream *out);

// For SCOPED_TRACE and for messages after an assertion.
std::ostream &operator<<(std::ostream &out, const QString &text);
