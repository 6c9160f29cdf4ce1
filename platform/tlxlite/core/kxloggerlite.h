#pragma once

#include <tlxlite/global.h>

#include <string>

// Appends "<time> <level> [<tag>] <text>" to log.txt in the office home, one line each. What would
// not show as itself is written as an escape: \n, \r and \t, \xhh, \uhhhh or \Uhhhhhhhh for
// other controls, format characters and line or paragraph separators. Any thread may log.
class TLXLITE_EXPORT KxLoggerLite
{
public:
    static void writeInfo(const std::wstring &tag, const std::wstring &text);
    static void writeWarning(const std::wstring &tag, const std::wstring &text);
};
