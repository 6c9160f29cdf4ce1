/*
 * Passes the parent and window flags straight on to QWidget.
 */
#include "klitewidget.h"

KLiteWidget::KLiteWidget(QWidget *parent, Qt::WindowFlags flags)
    : QWidget(parent, flags)
{
}
