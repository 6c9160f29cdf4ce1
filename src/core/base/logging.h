#pragma once

#include <QString>

// Lines for the suite's log. Without a tag, the tag is the module's name.
void logInfo(const QString &text);
void logInfo(const QString &tag, const QString &text);
void logWarning(const QString &tag, const QString &text);
