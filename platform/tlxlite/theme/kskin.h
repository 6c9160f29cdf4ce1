#pragma once

#include <tlxlite/global.h>

#include <QHash>
#include <QObject>

// The application's skin, "light" or "dark", and the theme folders that plug-ins add to it.
class TLXLITE_EXPORT KSkin : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    QString name() const { return m_name; }
    // Also gives the application the skin's palette and font.
    void setName(const QString &name);

    bool hasSubPackage(const QString &name) const;
    bool addSubPackage(const QString &name, const QString &path, const QString &extra);

private:
    QString m_name = "light";
    QHash<QString, QString> m_subPackages;
};
