/*
 * Paints a themed background and, over it, a grid of bars whose opacity falls and rises. The
 * pattern is copied from the registry at construction, and each step of the animation asks for a
 * repaint, which rebuilds the bars for the current size.
 */
#include "kliteskeletonwaitingwidget.h"

#include <tlxlite/theme/themecolor.h>

#include <QPainter>

constexpr int kCellGap = 16;
constexpr qreal kBarRadius = 4;
constexpr int kPulseMs = 1600;
constexpr qreal kFaintestOpacity = 0.5;

KLiteSkeletonWaitingWidget::KLiteSkeletonWaitingWidget(QWidget *parent, const QString &key)
    : QWidget(parent)
{
    if (const auto *registry = KLiteVantilWaitingPathMgr::instance())
        m_pattern = registry->pattern(key);

    // Ends where it begins, so that the endless loop shows no jump.
    m_pulse.setKeyValues({{0, 1.0}, {0.5, kFaintestOpacity}, {1, 1.0}});
    m_pulse.setDuration(kPulseMs);
    m_pulse.setLoopCount(-1);
    connect(&m_pulse, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

void KLiteSkeletonWaitingWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(KDrawHelper::getBoundPath(rect(), m_bgRound, m_roundType),
                     themeColor(m_bgColor));
    // Set after the background is painted, so that only the bars pulse.
    painter.setOpacity(m_pulse.currentValue().toReal());
    painter.fillPath(bars(), themeColor(m_fillColor));
}

QPainterPath KLiteSkeletonWaitingWidget::bars() const
{
    if (m_pattern.cellHeight <= 0)
        return {};

    // The last cell needs no gap after it, so one gap is added to the space. With a width of 300
    // and cells of 100, 316 / 116 gives 2 columns, and each stretches to 316 / 2 - 16 = 142.
    const auto fitting = [](int space, int cell) {
        return cell > 0 ? qMax(1, (space + kCellGap) / (cell + kCellGap)) : 1;
    };
    const int columns = fitting(width(), m_pattern.cellWidth);
    const int lines = fitting(height(), m_pattern.cellHeight);
    const int cellWidth = (width() + kCellGap) / columns - kCellGap;

    QPainterPath path;
    for (int cell = 0; cell < columns * lines; ++cell) {
        const int left = cell % columns * (cellWidth + kCellGap);
        const int top = cell / columns * (m_pattern.cellHeight + kCellGap);
        for (const KSkeletonPattern::Bar &bar : m_pattern.bars) {
            const QRect rect(left, top + bar.top, cellWidth * bar.widthPercent / 100, bar.height);
            path.addRoundedRect(rect, kBarRadius, kBarRadius);
        }
    }
    return path;
}
