#include "kvantilhyperlinkstatelabel.h"

#include "core/base/theme.h"
#include "widgets/widgethelpers.h"

#include <QMouseEvent>

constexpr int kFontSize = 14;

KVantilHyperLinkStateLabel::KVantilHyperLinkStateLabel(QWidget *parent)
    : QLabel(parent)
{
    setSpyName(this);
    setTextFormat(Qt::RichText);
    setOpenExternalLinks(true);
    setWordWrap(true);

    QFont textFont;
    textFont.setPixelSize(scaled(kFontSize));
    setFont(textFont);

    QPalette colors;
    colors.setColor(QPalette::WindowText, commonThemeColor("zu-color-text-primary"));
    setPalette(colors);

    connect(this, &QLabel::linkHovered, this, &KVantilHyperLinkStateLabel::onLinkHovered);
}

void KVantilHyperLinkStateLabel::addPart(const QString &text, bool isLink, const QString &url)
{
    m_parts.append({text, url, isLink});
    rebuildText();
}

void KVantilHyperLinkStateLabel::leaveEvent(QEvent *event)
{
    // QLabel does not notice that a link was left, and would not announce the pointer's return.
    QMouseEvent outside(QEvent::MouseMove, QPointF(-1, -1), Qt::NoButton, {}, {});
    mouseMoveEvent(&outside);

    onLinkHovered({});
    QLabel::leaveEvent(event);
}

void KVantilHyperLinkStateLabel::onLinkHovered(const QString &url)
{
    m_hoveredLink = url;
    rebuildText();
}

void KVantilHyperLinkStateLabel::rebuildText()
{
    QString markup;
    for (const KVantilLinkPart &part : qAsConst(m_parts))
        markup += part.isLink ? linkMarkup(part) : part.text;
    setText(markup);
}

QString KVantilHyperLinkStateLabel::linkMarkup(const KVantilLinkPart &link) const
{
    const QString color = colorToString(commonThemeColor("zu-color-text-public"));
    const QString decoration = link.url == m_hoveredLink ? "" : "text-decoration:none;";
    const QString style = QStringLiteral(R"(style="color:%1; %2")").arg(color, decoration);
    return QStringLiteral(R"(<a href="%1" %2 >%3</a>)").arg(link.url, style, link.text);
}
