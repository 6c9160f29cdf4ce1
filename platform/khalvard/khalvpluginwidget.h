#pragma once

#include <khalvard/global.h>

#include <QWidget>

// Anything that the shell makes by its type.
class KHALVARD_EXPORT KHalvPluginWidget : public QWidget
{
    Q_OBJECT

public:
    // The shell's own types. Plug-ins bring further numbers.
    enum WidgetType : int {
        NamedByText = -1,
        StartPage = 1,
        WordProcessor = 3,
        Spreadsheet = 4,
        Presentation = 5,
        FlowDiagram = 21,
        MindMap = 27,
    };

    KHalvPluginWidget(QWidget *parent, WidgetType type);

    // Ignores the case of the letters. An unknown name gives the start page.
    static WidgetType appName2WidgetType(const QString &appName);

    virtual WidgetType widgetType() const { return m_type; }

private:
    const WidgetType m_type;
};
