#include "kxloggerlite.h"

#include <zorn/journal.h>

#include <QDateTime>

static void writeLine(const QString &level, const std::wstring &tag, const std::wstring &text)
{
    const QString time = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
    QString line =
        QStringLiteral("%1 %2 [%3] %4")
            .arg(time, level, QString::fromStdWString(tag), QString::fromStdWString(text));
    zorn::appendToJournal("log.txt", line.replace('\n', "\\n").toUtf8());
}

void KxLoggerLite::writeInfo(const std::wstring &tag, const std::wstring &text)
{
    writeLine("info", tag, text);
}

void KxLoggerLite::writeWarning(const std::wstring &tag, const std::wstring &text)
{
    writeLine("warning", tag, text);
}
