#pragma once

#include <khalvard/khalvpluginwidgetfactory.h>

#include <QMetaMethod>

// Offers a class of pages to the shell for as long as it lives.
template<typename Page>
class KHalvPluginWidgetFactoryItem final : public KHalvPluginWidgetFactoryItemBase
{
public:
    explicit KHalvPluginWidgetFactoryItem(KHalvPage::WidgetType type)
        : KHalvPluginWidgetFactoryItemBase(type)
    {
        KHalvPluginWidgetFactory::registerPagePlugin(this);
    }

    ~KHalvPluginWidgetFactoryItem() override
    {
        if (type() != KHalvPage::NamedByText)
            KHalvPluginWidgetFactory::unregisterPagePlugin(this);
        else if (!strType().isEmpty())
            KHalvPluginWidgetFactory::unregisterStrPagePlugin(this);
    }

    Page *create(QWidget *parent) override
    {
        // No exception may leave the module.
        try {
            return new Page(parent);
        } catch (...) {
            return nullptr;
        }
    }

    bool hasMethod(const QString &name) const override
    {
        const QMetaObject &meta = Page::staticMetaObject;
        for (int i = 0; i < meta.methodCount(); ++i) {
            if (QString::fromLatin1(meta.method(i).name()) == name)
                return true;
        }
        return false;
    }
};
