/*
 * Builds a dialog that draws its own title and border in place of the window manager's frame. The
 * constructor lays out title bar, content and button from top to bottom; callers then fill the
 * content and reveal the button. The button ends the dialog with accept, the cross with reject,
 * and a press on the title can hand the move to the window system.
 */
#include "klitecontentdlg.h"

#include "kliteclosebutton.h"

#include <tlxlite/theme/themecolor.h>

#include <QBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QWindow>
#include <qdrawutil.h>

namespace {

constexpr QMargins kMargins(24, 20, 24, 24);
constexpr int kSpacing = 12;

// The colours are read when the dialog is built, so a later change of skin leaves this button as
// it is. QColor::name() gives #rrggbb, without alpha.
QString buttonStyle()
{
    constexpr int kHoverLightness = 110;
    const QColor fill = themeColor("zu-color-public-normal");
    return QStringLiteral("QPushButton { background: %1; color: %2; font-size: 14px; border: none;"
                          "  border-radius: 4px; outline: none; min-height: 32px; padding: 0 20px }"
                          "QPushButton:hover:!pressed { background: %3 }")
        .arg(fill.name(), themeColor("zu-color-background-plate").name(),
             fill.lighter(kHoverLightness).name());
}

} // namespace

KLiteContentDlg::KLiteContentDlg(QWidget *parent, IconType)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_title(new QLabel(this))
    , m_content(new QVBoxLayout)
    , m_button(new QPushButton(this))
{
    m_title->setTextFormat(Qt::PlainText);
    m_title->setStyleSheet("font-size: 16px; font-weight: bold");

    m_button->setStyleSheet(buttonStyle());
    // Takes no room in the layout until setSingleButton shows it.
    m_button->hide();
    connect(m_button, &QAbstractButton::clicked, this, &QDialog::accept);

    auto *closeButton = new KLiteCloseButton(this, true);
    connect(closeButton, &QAbstractButton::clicked, this, &QDialog::reject);

    auto *titleBar = new QHBoxLayout;
    titleBar->addWidget(m_title, 1);
    titleBar->addWidget(closeButton);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargins);
    layout->setSpacing(kSpacing);
    layout->addLayout(titleBar);
    layout->addLayout(m_content);
    layout->addStretch();
    layout->addWidget(m_button, 0, Qt::AlignRight);
}

void KLiteContentDlg::setTitle(const QString &title)
{
    m_title->setText(title);
    setWindowTitle(title);
}

void KLiteContentDlg::setCustomContentWidget(QWidget *widget, int index, Qt::Alignment alignment)
{
    // A negative index appends; the widget becomes the dialog's child.
    m_content->insertWidget(index, widget, 0, alignment);
}

void KLiteContentDlg::setSingleButton(ButtonType)
{
    m_button->show();
}

void KLiteContentDlg::setButtonText(ButtonType, const QString &text)
{
    m_button->setText(text);
}

void KLiteContentDlg::mousePressEvent(QMouseEvent *event)
{
    // The title's band starts at the dialog's top edge, so the margin of 20 above the label counts
    // too.
    const bool onTitle = event->y() <= m_title->geometry().bottom();
    if (m_titleHitTest && onTitle && event->button() == Qt::LeftButton)
        windowHandle()->startSystemMove();
    else
        QDialog::mousePressEvent(event);
}

void KLiteContentDlg::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    qDrawPlainRect(&painter, rect(), themeColor("zu-color-line-regular"));
}
