#pragma once

#include <tlxlite/global.h>

#include <QColor>
#include <QPainterPath>

class TLXLITE_EXPORT KDrawHelper
{
public:
    enum Corner { TopLeft = 1, TopRight = 2, BottomLeft = 4, BottomRight = 8, AllCorners = 15 };

    // The dynamic property by which a widget asks for the style of another class.
    static constexpr char ObjectThemeClassName[] = "themeClassName";

    static QString getCurrentSkinNameFromTheme();

    // The colour of a token in the current skin. There is one palette, "CommonThemePalette".
    static QColor getColorFromTheme(const QString &palette, const QString &token,
                                    const QColor &defaultColor, bool inherit);

    // "#rrggbb", "#aarrggbb" or a colour's name.
    static QColor stringToColor(const QString &text) { return {text}; }

    // The rectangle, with the corners of the mask rounded.
    static QPainterPath getBoundPath(const QRectF &rect, qreal radius, int corners);
};
