/*
 * Reads and writes whole files, and points the environment variables for the home, configuration
 * and temporary folders into a folder of its own.
 */
#include "files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    // The flush brings out errors that buffering would hide, such as a full disk, while they can
    // still change the result.
    return QFileInfo(path).absoluteDir().mkpath(".") && file.open(QIODevice::WriteOnly)
        && file.write(content) == content.size() && file.flush();
}

TemporaryHome::TemporaryHome()
    : TemporaryHome(std::nothrow)
{
    if (!isValid())
        qFatal("cannot make a temporary home: %s", qPrintable(errorString()));
}

// The folder's own path is settled before TMPDIR changes, so it lies in the temporary folder that
// was in force until then.
TemporaryHome::TemporaryHome(std::nothrow_t)
    : m_folder(QDir::temp().filePath("vantil-XXXXXX"))
{
    if (!isValid())
        return;

    const auto redirect = [this](const char *variable, const QString &name) {
        QDir(path()).mkdir(name);
        qputenv(variable, QFile::encodeName(m_folder.filePath(name)));
    };
    redirect("VANTIL_HOME", "office");
    redirect("HOME", "user");
    redirect("XDG_CONFIG_HOME", "config");
    redirect("TMPDIR", "tmp");
}
