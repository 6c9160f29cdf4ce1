/*
 * Builds a skeleton out of one or two rows, each a container around an item that takes its looks
 * and size from the registry under the row's key. The first row's background token also colours
 * the whole widget. Parameters are read once, during construction.
 */
#include "kvantilsplitskeletonwidget.h"

#include "core/base/theme.h"
#include "widgets/widgethelpers.h"

#include <QVBoxLayout>

namespace {

QStringList rowKeys(const QString &skeletonKey)
{
    const QString title = skeletonKey + ".title";
    const QString content = skeletonKey + ".content";
    const auto *registry = KLiteVantilWaitingPathMgr::instance();
    // Both rows or neither: with "store.title" registered but "store.content" missing, the result
    // is the one row "store". The list is thus never empty.
    if (registry && registry->contains(title, 0) && registry->contains(content, 0))
        return {title, content};
    return {skeletonKey};
}

// A width or height of 0 means that none was given, and leaves the widget's minimum as it is.
void applySize(QWidget *widget, const KVantilLoadingWidgetParam &param)
{
    if (param.minimumSize.width() > 0)
        widget->setMinimumWidth(param.minimumSize.width());
    if (param.minimumSize.height() > 0)
        widget->setMinimumHeight(param.minimumSize.height());
    widget->setSizePolicy(param.horizontalPolicy, param.verticalPolicy);
}

} // namespace

KVantilSkeletonItem::KVantilSkeletonItem(QWidget *parent, const QString &rowKey)
    : KLiteSkeletonWaitingWidget(parent, rowKey)
{
    setSpyName(this, rowKey);

    const auto *registry = KLiteVantilWaitingPathMgr::instance();
    // Without a registry the parameters keep their defaults, which the parent widget still reads
    // for the row's container.
    if (!registry)
        return;

    m_param = registry->param(rowKey);
    setProperty("skeletonBgColor", m_param.skeletonBgColor);
    setProperty("skeletonFillColor", m_param.skeletonFillColor);
    setProperty("bgRound", m_param.bgRound);
    setProperty("roundType", m_param.roundType);
    applySize(this, m_param);
}

KVantilSplitSkeletonWidget::KVantilSplitSkeletonWidget(QWidget *parent, const QString &skeletonKey)
    : QWidget(parent)
{
    setSpyName(this);

    auto *rows = new QVBoxLayout(this);
    rows->setContentsMargins({});
    rows->setSpacing(0);

    QList<const KVantilSkeletonItem *> items;
    for (const QString &key : rowKeys(skeletonKey))
        items.append(addRow(key));
    // Taking the first item is possible because rowKeys() gives at least one key.
    setBackground(items.first()->param().skeletonBgColor);
}

const KVantilSkeletonItem *KVantilSplitSkeletonWidget::addRow(const QString &rowKey)
{
    auto *container = new QWidget(this);
    auto *item = new KVantilSkeletonItem(container, rowKey);
    // The container repeats the item's size policy, since it is the container that the outer
    // layout stretches.
    applySize(container, item->param());

    auto *padding = new QVBoxLayout(container);
    padding->setContentsMargins(item->param().margins);
    padding->addWidget(item);

    layout()->addWidget(container);
    return item;
}

void KVantilSplitSkeletonWidget::setBackground(const QString &token)
{
    QPalette colors = palette();
    colors.setColor(QPalette::Window, commonThemeColor(token));
    setPalette(colors);
    // A child widget doesn't paint its palette's window colour unless it is told to.
    setAutoFillBackground(true);
}
