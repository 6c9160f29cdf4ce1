#include "kvantilcalendarview.h"

#include "kvantilcalendardelegate.h"
#include "widgets/widgethelpers.h"

#include <QMouseEvent>

KVantilCalendarView::KVantilCalendarView(QWidget *parent)
    : QListView(parent)
{
    setSpyName(this);
    setMouseTracking(true);
    setFrameStyle(QFrame::NoFrame);
    setUniformItemSizes(true);
    setResizeMode(QListView::Adjust);
    setAutoFillBackground(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

QSize KVantilCalendarView::sizeHint() const
{
    const int rows = model() ? model()->rowCount() : 0;
    return {width(), rows > 0 ? rows * sizeHintForRow(0) : 0};
}

QSize KVantilCalendarView::minimumSizeHint() const
{
    return sizeHint();
}

void KVantilCalendarView::mouseMoveEvent(QMouseEvent *event)
{
    if (const QModelIndex index = indexAt(event->pos()); index.isValid()) {
        const auto *delegate = qobject_cast<KVantilCalendarDelegate *>(itemDelegate(index));
        if (delegate && delegate->linkRect(index).contains(event->pos()))
            setCursor(Qt::PointingHandCursor);
        else
            unsetCursor();
    }
    QListView::mouseMoveEvent(event);
}
