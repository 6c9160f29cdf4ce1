/*
 * The key chooses only the pattern; colours, corner radius and corner mask start at defaults and
 * are set through the properties. Setting one does not itself ask for a repaint, which the pulse
 * brings while the widget is shown.
 */
#pragma once

#include <tlxlite/widgets/klitevantilwaitingpathmgr.h>

#include <QVariantAnimation>
#include <QWidget>

// Paints the pattern that is registered under a key, pulsing while it is visible.
class TLXLITE_EXPORT KLiteSkeletonWaitingWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString skeletonBgColor MEMBER m_bgColor)
    Q_PROPERTY(QString skeletonFillColor MEMBER m_fillColor)
    Q_PROPERTY(int bgRound MEMBER m_bgRound)
    Q_PROPERTY(int roundType MEMBER m_roundType)

public:
    KLiteSkeletonWaitingWidget(QWidget *parent, const QString &key);

protected:
    void showEvent(QShowEvent *) override { m_pulse.start(); }
    // Stopped while hidden, so that no repaints are asked for then.
    void hideEvent(QHideEvent *) override { m_pulse.stop(); }
    void paintEvent(QPaintEvent *event) override;

private:
    QPainterPath bars() const;

    KSkeletonPattern m_pattern;
    QVariantAnimation m_pulse;
    QString m_bgColor = KVantilLoadingWidgetParam().skeletonBgColor;
    QString m_fillColor = KVantilLoadingWidgetParam().skeletonFillColor;
    int m_bgRound = 0;
    int m_roundType = 0;
};
