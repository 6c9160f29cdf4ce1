#include "khalvmainwindow.h"

#include "khalvapplication.h"
#include "khalvorvopage.h"

KHalvMainWindow::KHalvMainWindow(HeaderbarType type)
    : m_headerbarType(type)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false);
    setCentralWidget(new KHalvCentralArea(this));
}

KHalvCentralArea *KHalvMainWindow::centralArea() const
{
    return qobject_cast<KHalvCentralArea *>(centralWidget());
}

KHalvMainWindow *KHalvMainWindow::findOrCreateMainWindow(HeaderbarType type, bool)
{
    KHalvApplication *shell = KHalvApplication::instance();
    for (KHalvMainWindow *window : shell->mainWindows()) {
        if (window != this && window->headerbarType() == type)
            return window;
    }
    return shell->createMainWindow(type);
}

void KHalvMainWindow::notifyNewFiles(const QStringList &templates, KHalvPage::WidgetType type,
                                     KHalvPage::ProxyStrategy strategy, const QVariantMap &options,
                                     bool)
{
    KHalvCentralArea *area = centralArea();
    KHalvPage *found = area->pageByType(type);
    auto *page = qobject_cast<KHalvOrvoPage *>(found ? found : area->addPage(type, {}, {}));
    if (!page)
        return;

    area->setCurrentPage(page);
    for (const QString &templatePath : templates)
        page->newDocument(templatePath, {}, strategy, nullptr, options);
}
