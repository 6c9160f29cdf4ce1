#pragma once

#include <QTest>
#include <QWidget>

// Mouse events that enter through the window, so that they reach whatever lies on top at a point of
// the widget, as a user's would.

inline void movePointer(const QWidget *widget, const QPoint &point)
{
    QTest::mouseMove(widget->window()->windowHandle(), widget->mapTo(widget->window(), point));
}

inline void click(const QWidget *widget, const QPoint &point)
{
    QTest::mouseClick(widget->window()->windowHandle(), Qt::LeftButton, {},
                      widget->mapTo(widget->window(), point));
}

inline void click(const QWidget *widget)
{
    click(widget, widget->rect().center());
}
