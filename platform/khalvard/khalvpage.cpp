#include "khalvpage.h"

#include <tlxlite/core/kxloggerlite.h>

bool KHalvPage::isMatchMode(WidgetType type)
{
    return type == WordProcessor || type == Spreadsheet || type == Presentation;
}

QString KHalvPage::pageName() const
{
    return QStringLiteral("page %1").arg(widgetType());
}

bool KHalvPage::openFiles(const QStringList &files, const QList<QVariant> &, ProxyStrategy,
                          KHalvSubPage *, const QVariantMap &options, bool)
{
    const QString line = QStringLiteral("%1 opens [%2]").arg(pageName(), files.join(", "));
    KxLoggerLite::writeInfo(L"KHalvPage", line.toStdWString());
    m_subPages.add({files, options});
    return true;
}
