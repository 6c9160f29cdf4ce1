#pragma once

#include <khalvard/khalvpage.h>

#include <QStackedWidget>

// The pages of a main window. It owns them.
class KHALVARD_EXPORT KHalvCentralArea : public QStackedWidget
{
    Q_OBJECT

public:
    using QStackedWidget::QStackedWidget;

    // A new page of a plug-in or of the shell itself; null when the plug-in fails to make it.
    // The text becomes its title.
    KHalvPage *addPage(KHalvPage::WidgetType type, const QString &text, const QVariantMap &options);

    // The oldest page of the type, or null.
    KHalvPage *pageByType(KHalvPage::WidgetType type) const;

    // Null while there is no page.
    KHalvPage *currentPage() const;
    void setCurrentPage(KHalvPage *page);
};
