#pragma once

#include <tlxlite/theme/klitestyle.h>

#include <QVariant>
#include <QWidget>

// Design pixels as whole pixels of the screen.
inline int scaled(int length)
{
    return int(KLiteStyle::dpiScaled(length));
}

// The name under which the suite's inspection tools list a widget.
inline void setSpyName(QWidget *widget, const QString &name)
{
    widget->setProperty("qtspyName", name);
}

inline void setSpyName(QWidget *widget)
{
    setSpyName(widget, widget->metaObject()->className());
}
