/*
 * A fixed-size close button that draws itself and reports through the inherited clicked().
 */
#pragma once

#include <tlxlite/global.h>

#include <QAbstractButton>

class TLXLITE_EXPORT KLiteCloseButton : public QAbstractButton
{
    Q_OBJECT

public:
    KLiteCloseButton(QWidget *parent, bool themed);

protected:
    void paintEvent(QPaintEvent *event) override;
};
