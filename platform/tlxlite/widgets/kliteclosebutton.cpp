/*
 * Paints a themed cross by hand, with a rounded background behind it while the mouse is over it;
 * clicks come from QAbstractButton.
 */
#include "kliteclosebutton.h"

#include <tlxlite/theme/themecolor.h>

#include <QPainter>

constexpr int kSide = 24;
constexpr qreal kRadius = 4;
constexpr qreal kCrossInset = 7.5;
constexpr qreal kCrossThickness = 1.3;

KLiteCloseButton::KLiteCloseButton(QWidget *parent, bool)
    : QAbstractButton(parent)
{
    setAccessibleName(tr("Close"));
    // Has entering and leaving repaint the button, or the hover background would lag behind the
    // mouse.
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(kSide, kSide);
}

void KLiteCloseButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (underMouse()) {
        painter.fillPath(KDrawHelper::getBoundPath(rect(), kRadius, KDrawHelper::AllCorners),
                         themeColor("zu-color-state-hover"));
    }

    // Leaves a cross 9 wide, from 24 less 7.5 on either side.
    const QRectF cross =
        QRectF(rect()).adjusted(kCrossInset, kCrossInset, -kCrossInset, -kCrossInset);
    painter.setPen(
        QPen(themeColor("zu-color-text-secondary"), kCrossThickness, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(cross.topLeft(), cross.bottomRight());
    painter.drawLine(cross.topRight(), cross.bottomLeft());
}
