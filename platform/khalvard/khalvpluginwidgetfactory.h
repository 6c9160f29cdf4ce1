#pragma once

#include <khalvard/khalvpage.h>

// Makes the pages of one type for the shell.
class KHALVARD_EXPORT KHalvPluginWidgetFactoryItemBase
{
    Q_DISABLE_COPY_MOVE(KHalvPluginWidgetFactoryItemBase)

public:
    explicit KHalvPluginWidgetFactoryItemBase(KHalvPage::WidgetType type);

    // The parent owns the page. Null when it cannot be made.
    virtual KHalvPage *create(QWidget *parent) = 0;
    virtual bool hasMethod(const QString &name) const = 0;
    virtual ~KHalvPluginWidgetFactoryItemBase();

    KHalvPage::WidgetType type() const { return m_type; }
    // For an item of the type NamedByText. This shell asks for pages by number only.
    QString strType() const { return {}; }

private:
    const KHalvPage::WidgetType m_type;
};

// The page types that plug-ins have added. It does not own the items.
class KHALVARD_EXPORT KHalvPluginWidgetFactory
{
public:
    static void registerPagePlugin(KHalvPluginWidgetFactoryItemBase *item);
    static void unregisterPagePlugin(KHalvPluginWidgetFactoryItemBase *item);
    static void unregisterStrPagePlugin(KHalvPluginWidgetFactoryItemBase *) {}

    // Null when no plug-in has the type.
    static KHalvPluginWidgetFactoryItemBase *pagePlugin(KHalvPage::WidgetType type);
};
