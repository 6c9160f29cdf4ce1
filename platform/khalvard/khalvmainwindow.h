#pragma once

#include <khalvard/khalvcentralarea.h>

#include <QMainWindow>

class KHALVARD_EXPORT KHalvMainWindow : public QMainWindow
{
    Q_OBJECT

public:
    // Whether documents share the window with the marketplace's pages or get one of their own.
    enum HeaderbarType : int { SharedWindow, SeparateWindows };

    HeaderbarType headerbarType() const { return m_headerbarType; }
    KHalvCentralArea *centralArea() const;

    // Another window with that header bar; a new one when there is none.
    KHalvMainWindow *findOrCreateMainWindow(HeaderbarType type, bool activate);

    // Starts a document from each template, in the window's page of that type.
    void notifyNewFiles(const QStringList &templates, KHalvPage::WidgetType type,
                        KHalvPage::ProxyStrategy strategy, const QVariantMap &options,
                        bool inBackground);

private:
    friend class KHalvApplication;
    explicit KHalvMainWindow(HeaderbarType type);

    const HeaderbarType m_headerbarType;
};
