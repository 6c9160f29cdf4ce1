#pragma once

#include <QMargins>
#include <QSize>

// From design pixels to the pixels that widgets are laid out in. The two are the same here: Qt
// scales each window as a whole, by its screen's factor or by QT_SCALE_FACTOR.
namespace KLiteStyle {

inline qreal dpiScaled(qreal length)
{
    return length;
}

inline QSize dpiScaledSize(int width, int height)
{
    return {width, height};
}

inline QMargins dpiScaledMargins(int left, int top, int right, int bottom)
{
    return {left, top, right, bottom};
}

} // namespace KLiteStyle
