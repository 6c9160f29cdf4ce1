#pragma once

#include <zorn/global.h>

#include <QString>

namespace zorn {

// Appends one line to a file in the office home. Lines of several threads and processes do not mix.
ZORN_EXPORT void appendToJournal(const QString &fileName, const QByteArray &line);

} // namespace zorn
