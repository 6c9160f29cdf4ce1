#pragma once

#include <QListView>

// A list that is as high as its rows, and shows a hand over their links.
class KVantilCalendarView : public QListView
{
    Q_OBJECT

public:
    explicit KVantilCalendarView(QWidget *parent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
};
