#pragma once

#include <tlxlite/global.h>

#include <QColor>

class TLXLITE_EXPORT KDrawHelper
{
public:
    static QString getCurrentSkinNameFromTheme();

    // The colour of a token in the current skin. There is one palette, "CommonThemePalette".
    static QColor getColorFromTheme(const QString &palette, const QString &token,
                                    const QColor &defaultColor, bool inherit);
};
