#include "kskin.h"

bool KSkin::hasSubPackage(const QString &name) const
{
    return m_subPackages.contains(name);
}

bool KSkin::addSubPackage(const QString &name, const QString &path, const QString &)
{
    m_subPackages.insert(name, path);
    return true;
}
