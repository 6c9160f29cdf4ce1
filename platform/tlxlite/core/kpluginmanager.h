#pragma once

#include <tlxlite/global.h>

#include <QHash>
#include <QLibrary>

class TLXLITE_EXPORT KPlugin : public QObject
{
    Q_OBJECT

public:
    KPlugin(const QString &filePath, QObject *parent);

    bool load(int mode, int reason);

private:
    QLibrary m_library;
};

// Knows every plug-in whose library file is installed.
class TLXLITE_EXPORT KPluginManager : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Null without the suite's application object.
    static KPluginManager *getInstance();

    // There is no list to load: plug-ins are looked for when they are asked for.
    bool isLoadFinished() const { return true; }

    // The manager owns the result; null for an unknown name.
    KPlugin *getPlugin(const QString &name);

private:
    QHash<QString, KPlugin *> m_plugins;
};
