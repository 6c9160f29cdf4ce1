#include "localfolders.h"

#include <zorn/dirs.h>

#include <QDir>
#include <QRegularExpression>

bool isDotLevel(const QString &part)
{
    return part == "." || part == "..";
}

bool namesAFolder(const QString &fileName)
{
    // The folder ends in a separator already, so slashes before the name add nothing to it.
    QString level = QDir::cleanPath(fileName);
    while (level.startsWith('/'))
        level.remove(0, 1);
    return level.isEmpty() || isDotLevel(level);
}

QString removeFileNameSpecials(const QString &text)
{
    // A zero character would end the path early, wherever the system reads it.
    static const QRegularExpression specials(R"([*?:/\\<>|\x00])");
    return QString(text).remove(specials);
}

QString cleanPathPart(const QString &part)
{
    const QString cleaned = removeFileNameSpecials(part);
    return isDotLevel(cleaned) ? QString() : cleaned;
}

QString resourceLocalDir(const QStringList &parts)
{
    QStringList levels{
        QDir::fromNativeSeparators(zorn::dirs::officeHome() + QDir::separator() + "templates")};
    for (const QString &part : parts) {
        const QString level = removeFileNameSpecials(part);
        if (!isDotLevel(level))
            levels.append(level);
    }

    const QString folder = levels.join(QDir::separator());
    QDir().mkpath(folder);
    return folder + QDir::separator();
}
