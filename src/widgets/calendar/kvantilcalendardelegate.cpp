#include "kvantilcalendardelegate.h"

#include "core/base/theme.h"
#include "kvantilcalendarwidget.h"
#include "widgets/widgethelpers.h"

#include <tlxlite/theme/kdrawhelper.h>

#include <QMouseEvent>
#include <QPainter>

#include <optional>

namespace {

// Design pixels.
constexpr int kRowHeight = 32;
constexpr int kRowPadding = 8;
constexpr int kCornerRadius = 4;
constexpr int kFontSize = 14;
constexpr int kSmallFontSize = 12;
constexpr int kMarkerLeft = 10;
constexpr int kMarkerWidth = 4;
constexpr int kMarkerRadius = 2;
constexpr int kNameLeft = 20;
constexpr int kBadgeGap = 6;
constexpr int kBadgePadding = 12;
constexpr int kFestivityGap = 10;

// Pixels of the screen.
constexpr int kMaxLinkWidth = 126;

// One text of a row, measured in its font.
struct RowText
{
    RowText(QString content, int pixelSize, QFont::Weight weight = QFont::Normal)
        : text(std::move(content))
        , font("Microsoft YaHei", -1, weight)
    {
        font.setPixelSize(scaled(pixelSize));
        const QFontMetrics metrics(font);
        width = metrics.horizontalAdvance(text);
        height = metrics.height();
    }

    void elideTo(int maxWidth)
    {
        if (width > maxWidth) {
            width = maxWidth;
            text = QFontMetrics(font).elidedText(text, Qt::ElideRight, maxWidth);
        }
    }

    // Half-way up the row.
    QRect rectAt(int left, const QRect &row, int padding = 0) const
    {
        return {left, row.center().y() - scaled(height / 2), scaled(width + padding),
                scaled(height)};
    }

    void draw(QPainter *painter, const QRect &rect, Qt::Alignment horizontal,
              const QString &colorToken) const
    {
        painter->setFont(font);
        painter->setPen(commonThemeColor(colorToken));
        painter->drawText(rect, int(horizontal | Qt::AlignVCenter), text);
    }

    QString text;
    QFont font;
    int width = 0;
    int height = 0;
};

std::optional<KVantilCalendarInfo> recordOf(const QModelIndex &index)
{
    const QVariant data = index.data();
    if (!data.canConvert<KVantilCalendarInfo>())
        return std::nullopt;
    return data.value<KVantilCalendarInfo>();
}

QPainterPath rounded(const QRectF &rect, int radius)
{
    return KDrawHelper::getBoundPath(rect, scaled(radius), KDrawHelper::AllCorners);
}

void paintHeaderRow(QPainter *painter, const QRect &row, const KVantilCalendarInfo &info)
{
    const RowText date(info.chineseCalendar, kFontSize, QFont::Bold);
    const QRect dateRect = date.rectAt(row.x() + scaled(kRowPadding), row);
    date.draw(painter, dateRect, Qt::AlignRight, "zu-color-text-primary");

    if (!info.lunarFestivity.isEmpty()) {
        const RowText festivity("/ " + info.lunarFestivity, kSmallFontSize);
        festivity.draw(painter, festivity.rectAt(dateRect.right() + scaled(kFestivityGap), row),
                       Qt::AlignRight, "zu-color-text-tertiary");
    }
}

void paintMarker(QPainter *painter, const QRect &row)
{
    const QRect strip(row.x() + scaled(kMarkerLeft), row.y(), scaled(kMarkerWidth), row.height());
    QRect bar(0, 0, strip.width(), row.height() / 2);
    bar.moveCenter(strip.center());
    painter->fillPath(rounded(bar, kMarkerRadius), commonThemeColor("zu-color-public-normal"));
}

void paintDayBadge(QPainter *painter, const QRect &row, int left, const QString &afterDay)
{
    const RowText day(afterDay, kSmallFontSize);
    const QRect badge = day.rectAt(left, row, kBadgePadding);
    painter->strokePath(rounded(badge, kCornerRadius), commonThemeColor("zu-color-line-regular"));
    day.draw(painter, badge, Qt::AlignHCenter, "zu-color-text-secondary");
}

// Returns the rectangle of the link.
QRect paintEventRow(QPainter *painter, const QRect &row, const KVantilCalendarInfo &info)
{
    const RowText name(info.eventName, kFontSize);
    const QRect nameRect(name.rectAt(row.x() + scaled(kNameLeft), row).topLeft(),
                         QSize(name.width, name.height));
    name.draw(painter, nameRect, Qt::AlignHCenter, "zu-color-text-primary");

    if (!info.afterDay.isEmpty())
        paintDayBadge(painter, row, nameRect.right() + scaled(kBadgeGap), info.afterDay);

    RowText link(info.linkText, kFontSize);
    link.elideTo(kMaxLinkWidth);
    const QRect linkRect = link.rectAt(row.right() - scaled(link.width + kRowPadding), row);
    link.draw(painter, linkRect, Qt::AlignHCenter, "zu-color-public-normal");
    return linkRect;
}

KVantilCalendarWidget *enclosingPanel(const QObject *object)
{
    for (QObject *ancestor = object->parent(); ancestor; ancestor = ancestor->parent()) {
        if (auto *panel = qobject_cast<KVantilCalendarWidget *>(ancestor))
            return panel;
    }
    return nullptr;
}

} // namespace

void KVantilCalendarDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    if (!index.isValid())
        return;

    const QRect row = option.rect;
    painter->fillRect(row, commonThemeColor("zu-color-background-plate"));
    const std::optional<KVantilCalendarInfo> info = recordOf(index);
    if (!info)
        return;

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (info->isHeader) {
        paintHeaderRow(painter, row, *info);
    } else {
        if (option.state.testFlag(QStyle::State_MouseOver))
            painter->fillPath(rounded(row, kCornerRadius),
                              commonThemeColor("zu-color-state-hover"));
        paintMarker(painter, row);
        m_linkRects.insert(index, paintEventRow(painter, row, *info));
    }
    painter->restore();
}

QSize KVantilCalendarDelegate::sizeHint(const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    return {QStyledItemDelegate::sizeHint(option, index).width(), scaled(kRowHeight)};
}

bool KVantilCalendarDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                          const QStyleOptionViewItem &option,
                                          const QModelIndex &index)
{
    const bool isLinkPressed = event->type() == QEvent::MouseButtonPress
        && linkRect(index).contains(static_cast<QMouseEvent *>(event)->pos());
    if (isLinkPressed) {
        if (const std::optional<KVantilCalendarInfo> info = recordOf(index))
            followLink(*info);
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

void KVantilCalendarDelegate::followLink(const KVantilCalendarInfo &info) const
{
    KVantilCalendarWidget *panel = enclosingPanel(this);
    if (!panel)
        return;

    if (info.appName == "kvantilpage")
        KVantilCalendarWidget::openVantilPage(info);
    else if (info.appName == "khalvtabloo")
        KVantilCalendarWidget::openTablooApp(info, panel);
    KVantilCalendarWidget::reportRow(info, "vantil_calendar_click");
}
