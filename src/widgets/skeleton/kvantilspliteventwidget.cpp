/*
 * Places a close button in the corner by means of stretches and passes its click on as a signal,
 * leaving it to the owner what closing means.
 */
#include "kvantilspliteventwidget.h"

#include "widgets/widgethelpers.h"

#include <tlxlite/widgets/kliteclosebutton.h>

#include <QBoxLayout>

constexpr int kSideMargin = 20;
constexpr int kEndMargin = 10;

KVantilSplitEventWidget::KVantilSplitEventWidget(QWidget *parent)
    : QWidget(parent)
{
    setSpyName(this);

    auto *button = new KLiteCloseButton(this, true);
    connect(button, &QAbstractButton::clicked, this, &KVantilSplitEventWidget::closeClicked);

    auto *topLine = new QHBoxLayout;
    topLine->addStretch();
    topLine->addWidget(button);

    auto *layout = new QVBoxLayout(this);
    // The margins are design pixels, so they are scaled here, once, when the widget is built.
    layout->setContentsMargins(scaled(kSideMargin), scaled(kEndMargin), scaled(kSideMargin),
                               scaled(kEndMargin));
    layout->addLayout(topLine);
    layout->addStretch();
}
