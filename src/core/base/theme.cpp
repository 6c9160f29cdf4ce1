#include "theme.h"

#include <tlxlite/theme/kdrawhelper.h>
#include <tlxlite/theme/kskin.h>

#include <QCoreApplication>

QColor commonThemeColor(const QString &name, const QColor &fallback)
{
    return KDrawHelper::getColorFromTheme("CommonThemePalette", name, fallback, true);
}

QString colorToString(const QColor &color)
{
    return QString::asprintf("rgba(%d,%d,%d,%d)", color.red(), color.green(), color.blue(),
                             color.alpha());
}

bool registerSkinSubPackage(const QString &name, const QString &path, const QString &extra)
{
    const QCoreApplication *application = QCoreApplication::instance();
    if (name.isEmpty() || !application)
        return false;

    auto *skin = application->findChild<KSkin *>();
    return skin && (skin->hasSubPackage(name) || skin->addSubPackage(name, path, extra));
}
