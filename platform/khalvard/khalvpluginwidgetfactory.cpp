#include "khalvpluginwidgetfactory.h"

#include <QMultiHash>

namespace {

QMultiHash<int, KHalvPluginWidgetFactoryItemBase *> &pagePlugins()
{
    static QMultiHash<int, KHalvPluginWidgetFactoryItemBase *> items;
    return items;
}

} // namespace

KHalvPluginWidgetFactoryItemBase::KHalvPluginWidgetFactoryItemBase(KHalvPage::WidgetType type)
    : m_type(type)
{
}

KHalvPluginWidgetFactoryItemBase::~KHalvPluginWidgetFactoryItemBase() = default;

void KHalvPluginWidgetFactory::registerPagePlugin(KHalvPluginWidgetFactoryItemBase *item)
{
    pagePlugins().insert(item->type(), item);
}

void KHalvPluginWidgetFactory::unregisterPagePlugin(KHalvPluginWidgetFactoryItemBase *item)
{
    pagePlugins().remove(item->type(), item);
}

KHalvPluginWidgetFactoryItemBase *KHalvPluginWidgetFactory::pagePlugin(KHalvPage::WidgetType type)
{
    return pagePlugins().value(type);
}
