/*
 * Looks up a theme token's colour in the CommonThemePalette palette.
 */
#pragma once

#include <tlxlite/theme/kdrawhelper.h>

inline QColor themeColor(const QString &token)
{
    return KDrawHelper::getColorFromTheme("CommonThemePalette", token, {}, true);
}
