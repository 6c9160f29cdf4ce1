#include "kxloggerlite.h"

#include <zorn/journal.h>

#include <QDateTime>
#include <QVector>

namespace {

// What a viewer or a terminal takes for something else than a sign of its own: a control ends the
// line, moves back over it or starts an escape sequence, a separator ends the line in an editor,
// and a format character (a direction override, a tag) hides or reorders what follows.
bool isShownAsItself(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return false;
    default:
        return true;
    }
}

QString escaped(const QString &line)
{
    QString text;
    text.reserve(line.size());
    for (const char32_t c : line.toUcs4()) {
        if (isShownAsItself(c))
            text.append(QString::fromUcs4(&c, 1));
        else if (c == '\n')
            text.append("\\n");
        else if (c == '\r')
            text.append("\\r");
        else if (c == '\t')
            text.append("\\t");
        else if (c < 0x100)
            text.append(QStringLiteral("\\x%1").arg(uint(c), 2, 16, QChar('0')));
        else if (c < 0x10000)
            text.append(QStringLiteral("\\u%1").arg(uint(c), 4, 16, QChar('0')));
        else
            text.append(QStringLiteral("\\U%1").arg(uint(c), 8, 16, QChar('0')));
    }
    return text;
}

void writeLine(const QString &level, const std::wstring &tag, const std::wstring &text)
{
    const QString time = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
    const QString line =
        QStringLiteral("%1 %2 [%3] %4")
            .arg(time, level, QString::fromStdWString(tag), QString::fromStdWString(text));
    zorn::appendToJournal("log.txt", escaped(line).toUtf8());
}

} // namespace

void KxLoggerLite::writeInfo(const std::wstring &tag, const std::wstring &text)
{
    writeLine("info", tag, text);
}

void KxLoggerLite::writeWarning(const std::wstring &tag, const std::wstring &text)
{
    writeLine("warning", tag, text);
}
