#pragma once

#include <khalvard/khalvpluginwidget.h>
#include <khalvard/khalvsubpages.h>

// A page of a main window, with the documents that are open in it.
class KHALVARD_EXPORT KHalvPage : public KHalvPluginWidget
{
    Q_OBJECT

public:
    // Which process serves a document. There is only one here.
    enum ProxyStrategy : int { AnyProxy = 2 };

    using KHalvPluginWidget::KHalvPluginWidget;

    // True for the pages of the three office applications.
    static bool isMatchMode(WidgetType type);

    virtual QString pageName() const;

    // Adds a sub-page, and says so in the log.
    virtual bool openFiles(const QStringList &files, const QList<QVariant> &arguments,
                           ProxyStrategy strategy, KHalvSubPage *opener, const QVariantMap &options,
                           bool activate);

    KHalvSubPages *subPages() { return &m_subPages; }

private:
    KHalvSubPages m_subPages;
};
