/*
 * A line whose thickness is the frame's lineWidth().
 */
#pragma once

#include <tlxlite/global.h>

#include <QFrame>

class TLXLITE_EXPORT KSeparatorLine : public QFrame
{
    Q_OBJECT

public:
    KSeparatorLine(Qt::Orientation orientation, QWidget *parent);

    /* The size policy stretches one side and fixes the other at this. */
    QSize sizeHint() const override { return {lineWidth(), lineWidth()}; }

protected:
    void paintEvent(QPaintEvent *event) override;
};
