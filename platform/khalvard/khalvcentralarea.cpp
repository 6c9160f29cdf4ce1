#include "khalvcentralarea.h"

#include "khalvorvopage.h"
#include "khalvpluginwidgetfactory.h"

namespace {

KHalvPage *createPage(QWidget *parent, KHalvPage::WidgetType type)
{
    if (KHalvPluginWidgetFactoryItemBase *plugin = KHalvPluginWidgetFactory::pagePlugin(type))
        return plugin->create(parent);
    if (KHalvPage::isMatchMode(type))
        return new KHalvOrvoPage(parent, type);
    return new KHalvPage(parent, type);
}

} // namespace

KHalvPage *KHalvCentralArea::addPage(KHalvPage::WidgetType type, const QString &text,
                                     const QVariantMap &)
{
    KHalvPage *page = createPage(this, type);
    if (page) {
        page->setObjectName(page->pageName());
        page->setWindowTitle(text);
        addWidget(page);
    }
    return page;
}

KHalvPage *KHalvCentralArea::pageByType(KHalvPage::WidgetType type) const
{
    for (int i = 0; i < count(); ++i) {
        auto *page = qobject_cast<KHalvPage *>(widget(i));
        if (page && page->widgetType() == type)
            return page;
    }
    return nullptr;
}

KHalvPage *KHalvCentralArea::currentPage() const
{
    return qobject_cast<KHalvPage *>(currentWidget());
}

void KHalvCentralArea::setCurrentPage(KHalvPage *page)
{
    setCurrentWidget(page);
}
