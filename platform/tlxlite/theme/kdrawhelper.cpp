#include "kdrawhelper.h"

#include "kskin.h"

#include <tlxlite/core/applicationchild.h>

namespace {

struct ThemeColor
{
    const char *token;
    QRgb light;
    QRgb dark;
};

constexpr ThemeColor kCommonPalette[] = {
    {"zu-color-background-plate", 0xffffffff, 0xff26282c},
    {"zu-color-fill-regular", 0xffe7e9ed, 0xff3b3e45},
    {"zu-color-line-regular", 0xffd5d8de, 0xff4b4f57},
    {"zu-color-public-normal", 0xff1f62d0, 0xff6ea5ff},
    {"zu-color-state-hover", 0x0f000000, 0x1affffff},
    {"zu-color-text-primary", 0xff1b1d21, 0xffeceef1},
    {"zu-color-text-public", 0xff1f62d0, 0xff6ea5ff},
    {"zu-color-text-secondary", 0xff50555e, 0xffbfc3ca},
    {"zu-color-text-tertiary", 0xff6f7580, 0xff979ca6},
};

} // namespace

QString KDrawHelper::getCurrentSkinNameFromTheme()
{
    const KSkin *skin = applicationChild<KSkin>();
    return skin ? skin->name() : "light";
}

QColor KDrawHelper::getColorFromTheme(const QString &palette, const QString &token,
                                      const QColor &defaultColor, bool)
{
    if (palette != "CommonThemePalette")
        return defaultColor;

    for (const ThemeColor &color : kCommonPalette) {
        if (token == color.token)
            return QColor::fromRgba(getCurrentSkinNameFromTheme() == "dark" ? color.dark
                                                                            : color.light);
    }
    return defaultColor;
}

QPainterPath KDrawHelper::getBoundPath(const QRectF &rect, qreal radius, int corners)
{
    // Anticlockwise, each with the angle at which its arc begins.
    const qreal side = 2 * radius;
    const struct
    {
        Corner corner;
        int angle;
        QPointF tip;
        QPointF arcOffset;
    } outline[] = {
        {TopRight, 0, rect.topRight(), {-side, 0}},
        {TopLeft, 90, rect.topLeft(), {0, 0}},
        {BottomLeft, 180, rect.bottomLeft(), {0, -side}},
        {BottomRight, 270, rect.bottomRight(), {-side, -side}},
    };

    QPainterPath path({rect.right(), rect.center().y()});
    for (const auto &[corner, angle, tip, arcOffset] : outline) {
        if (radius > 0 && (corners & corner))
            path.arcTo({tip + arcOffset, QSizeF(side, side)}, angle, 90);
        else
            path.lineTo(tip);
    }
    path.closeSubpath();
    return path;
}
