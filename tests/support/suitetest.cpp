#include "suitetest.h"

#include <zorn/dirs.h>
#include <zorn/settings.h>

#include <QDirIterator>
#include <QJsonDocument>
#include <QTimer>

void PlainApplicationTest::quit()
{
    QTimer::singleShot(0, &m_application, &QCoreApplication::quit);
    QCoreApplication::exec();
}

QJsonObject json(QByteArray text)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text.replace('\'', '"'), &error);
    EXPECT_TRUE(document.isObject()) << error.errorString() << " in " << text.constData();
    return document.object();
}

QString homePath(const QString &relativePath)
{
    return zorn::dirs::officeHome() + '/' + relativePath;
}

QString scratchPath(const QString &relativePath)
{
    return QDir::home().filePath(relativePath);
}

QStringList filesUnder(const QString &folder)
{
    QStringList paths;
    QDirIterator files(folder, QDir::Files | QDir::Hidden | QDir::System,
                       QDirIterator::Subdirectories);
    while (files.hasNext())
        paths.append(QDir(folder).relativeFilePath(files.next()));
    paths.sort();
    return paths;
}

void setPluginSetting(const QString &key, const QVariant &value)
{
    zorn::KPluginsSettings().setValue(key, value);
}

void setSwitch(const QString &key, const QVariant &value)
{
    QSettings(homePath("switches.ini"), QSettings::IniFormat).setValue(key, value);
}

void uninstallPlugin(const QString &name)
{
    setPluginSetting(name + "/path", homePath("uninstalled/" + name));
}
