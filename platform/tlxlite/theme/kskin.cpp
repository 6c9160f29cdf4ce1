#include "kskin.h"

#include "themecolor.h"

#include <QApplication>
#include <QFont>
#include <QPalette>

void KSkin::setName(const QString &name)
{
    m_name = name;

    const QColor plate = themeColor("zu-color-background-plate");
    const QColor text = themeColor("zu-color-text-primary");
    QPalette palette(plate, plate);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, text);
    palette.setColor(QPalette::Base, plate);
    QApplication::setPalette(palette);

    // The suite's own font comes with Windows.
    QFont::insertSubstitution("Microsoft YaHei", "WenQuanYi Micro Hei");
    QApplication::setFont(QFont("Microsoft YaHei"));
}

bool KSkin::hasSubPackage(const QString &name) const
{
    return m_subPackages.contains(name);
}

bool KSkin::addSubPackage(const QString &name, const QString &path, const QString &)
{
    m_subPackages.insert(name, path);
    return true;
}
