#include "logging.h"

#include "moduleinfo.h"

#include <tlxlite/core/kxloggerlite.h>

void logInfo(const QString &text)
{
    logInfo(currentModuleName(), text);
}

void logInfo(const QString &tag, const QString &text)
{
    KxLoggerLite::writeInfo(tag.toStdWString(), text.toStdWString());
}

void logWarning(const QString &tag, const QString &text)
{
    KxLoggerLite::writeWarning(tag.toStdWString(), text.toStdWString());
}
