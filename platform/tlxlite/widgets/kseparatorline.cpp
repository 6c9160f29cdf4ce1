/*
 * Draws a separator by filling the widget with the theme's line colour.
 */
#include "kseparatorline.h"

#include <tlxlite/theme/themecolor.h>

#include <QPainter>

KSeparatorLine::KSeparatorLine(Qt::Orientation orientation, QWidget *parent)
    : QFrame(parent)
{
    const QSizePolicy horizontal(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Stretches along the line and keeps its thickness across it.
    setSizePolicy(orientation == Qt::Horizontal ? horizontal : horizontal.transposed());
}

void KSeparatorLine::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), themeColor("zu-color-line-regular"));
}
