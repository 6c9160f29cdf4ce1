#include "addresses.h"

#include "core/base/localfolders.h"

#include <QFileInfo>
#include <QUrl>

QString percentDecoded(const QString &url)
{
    return QUrl::fromPercentEncoding(url.toUtf8());
}

QString withoutQuery(const QString &url)
{
    return QUrl(url, QUrl::TolerantMode).toString(QUrl::RemoveQuery);
}

QString fileNameOfUrl(const QString &url)
{
    return QFileInfo(withoutQuery(url)).fileName();
}

bool isFolderAddress(const QString &url)
{
    return !url.isEmpty() && namesAFolder(fileNameOfUrl(url));
}

QString suffixOfUrl(const QString &url)
{
    const QString address = withoutQuery(url);
    return address.mid(qMax(0, address.lastIndexOf('.')));
}
