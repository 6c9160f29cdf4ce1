#pragma once

#include <tlxlite/global.h>

#include <string>

// Appends "<time> <level> [<tag>] <text>" to log.txt in the office home. A line feed inside the
// text is written as \n. Any thread may log.
class TLXLITE_EXPORT KxLoggerLite
{
public:
    static void writeInfo(const std::wstring &tag, const std::wstring &text);
    static void writeWarning(const std::wstring &tag, const std::wstring &text);
};
