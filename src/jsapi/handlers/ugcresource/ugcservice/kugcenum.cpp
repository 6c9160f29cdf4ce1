/*
 * Converts enum values to lower-case key names and back through the meta-object data that Q_ENUM
 * registers.
 */
#include "kugcenum.h"

#include <QMetaEnum>

namespace {

template<typename Enum>
QString keyText(int value)
{
    // valueToKey() gives null for an unknown value, and fromLatin1() makes an empty string of it.
    return QString::fromLatin1(QMetaEnum::fromType<Enum>().valueToKey(value)).toLower();
}

template<typename Enum>
int keyValue(const QString &text)
{
    // The mixed-case keys are not found in upper case, but the -1 for that equals their value.
    return QMetaEnum::fromType<Enum>().keyToValue(text.toUpper().toUtf8());
}

} // namespace

QString ugcResourceTypeText(int type)
{
    return keyText<KUgcEnum::KUgcResourceType>(type);
}

QString ugcAppTypeText(int type)
{
    return keyText<KUgcEnum::KUgcAppType>(type);
}

QString ugcErrorCodeText(int code)
{
    return keyText<KUgcEnum::KUgcErrorCode>(code);
}

int ugcResourceTypeFromText(const QString &text)
{
    return keyValue<KUgcEnum::KUgcResourceType>(text);
}

int ugcAppTypeFromText(const QString &text)
{
    return keyValue<KUgcEnum::KUgcAppType>(text);
}
