#pragma once

#include <tlxlite/widgets/kliteskeletonwaitingwidget.h>

// One row of a skeleton, set up from the parameters of its key.
class KVantilSkeletonItem : public KLiteSkeletonWaitingWidget
{
    Q_OBJECT

public:
    KVantilSkeletonItem(QWidget *parent, const QString &rowKey);

    const KVantilLoadingWidgetParam &param() const { return m_param; }

private:
    KVantilLoadingWidgetParam m_param;
};

// The rows "<key>.title" and "<key>.content" when both are registered, or else the one row "<key>".
class KVantilSplitSkeletonWidget : public QWidget
{
    Q_OBJECT

public:
    KVantilSplitSkeletonWidget(QWidget *parent, const QString &skeletonKey);

private:
    const KVantilSkeletonItem *addRow(const QString &rowKey);
    void setBackground(const QString &token);
};
