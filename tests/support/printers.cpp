#include "printers.h"

#include <QDebug>

#include <ostream>

template<typename Value>
static void print(const Value &value, std::ostream *out)
{
    constexpr int kMaxLength = 2000;
    QString text;
    QDebug(&text).nospace() << value;
    *out << text.left(kMaxLength);
}

void PrintTo(const QString &value, std::ostream *out)
{
    print(value, out);
}

void PrintTo(const QStringList &value, std::ostream *out)
{
    print(value, out);
}

void PrintTo(const QByteArray &value, std::ostream *out)
{
    print(value, out);
}

void PrintTo(const QVariant &value, std::ostream *out)
{
    print(value, out);
}

void PrintTo(const QVariantMap &value, std::ostream *out)
{
    print(value, out);
}

void PrintTo(const QJsonValue &value, std::ostream *out)
{
    print(value, out);
}

void PrintTo(const QJsonValueRef &value, std::ostream *out)
{
    print(value, out);
}

void PrintTo(const QJsonObject &value, std::ostream *out)
{
    print(value, out);
}

void PrintTo(const QJsonArray &value, std::ostream *out)
{
    print(value, out);
}

std::ostream &operator<<(std::ostream &out, const QString &text)
{
    return out << text.toStdString();
}
