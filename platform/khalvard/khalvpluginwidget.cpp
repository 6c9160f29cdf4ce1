#include "khalvpluginwidget.h"

#include <QHash>

KHalvPluginWidget::KHalvPluginWidget(QWidget *parent, WidgetType type)
    : QWidget(parent)
    , m_type(type)
{
}

KHalvPluginWidget::WidgetType KHalvPluginWidget::appName2WidgetType(const QString &appName)
{
    static const QHash<QString, WidgetType> types{
        {"orvo", WordProcessor},
        {"orve", Spreadsheet},
        {"orvi", Presentation},
    };
    return types.value(appName.toLower(), StartPage);
}
