#pragma once

#include <kvantilcorelite/ikvantilshellthemestylehelper.h>

#include <QHash>
#include <QMap>
#include <QObject>

struct KVantilThemeStyle
{
    QMap<QString, QColor> colors;
    QMap<QString, int> hints;
};

class KVantilShellThemeStyleHelper : public QObject, public IKVantilShellThemeStyleHelper
{
    Q_OBJECT

public:
    // Null once the application has begun to quit.
    static KVantilShellThemeStyleHelper *instance();

    bool load(const QString &id, const QString &xmlPath) override;
    QColor color(const QString &id, const QString &className, const QString &name,
                 const QColor &defaultColor) override;
    int hint(const QString &id, const QString &className, const QString &name,
             int defaultValue) override;

private:
    bool isLoaded(const QString &id, const QString &skin) const;
    KVantilThemeStyle currentStyle(const QString &id, const QString &className);

    // By their "class", which ends with a skin's name. All files share them.
    QHash<QString, KVantilThemeStyle> m_styles;
    // By file id.
    QMap<QString, QString> m_loadedSkins;
    QMap<QString, QString> m_stylePaths;
};
