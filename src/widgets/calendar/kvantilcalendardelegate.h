#pragma once

#include <QHash>
#include <QStyledItemDelegate>

struct KVantilCalendarInfo;

// Paints the calendar's rows, and follows a link that is pressed.
class KVantilCalendarDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Where the row's link was last painted; null until it has been.
    QRect linkRect(const QModelIndex &index) const { return m_linkRects.value(index); }
    // For a reset of the model, after which a new row may have the index of an old one.
    void forgetLinkRects() { m_linkRects.clear(); }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    void followLink(const KVantilCalendarInfo &info) const;

    mutable QHash<QModelIndex, QRect> m_linkRects;
};
