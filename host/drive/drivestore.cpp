/*
 * Maps cloud ids and folder names to real files below one folder, and back. Ids are hashes of
 * paths and cannot be reversed, so find walks the whole tree and compares the id of each item
 * until one matches. Moving or renaming an item therefore changes its id.
 */
#include "drivestore.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QUrl>

// Few enough for every id to be exact as a JSON number.
constexpr int kIdBytes = 6;

DriveStore::DriveStore(const QString &folder)
    : m_files(folder + "/files")
    , m_links(folder + "/links")
{
    QDir().mkpath(m_files);
}

QString DriveStore::pathFor(const QString &cloudDir, const QString &name) const
{
    // "Docs||Old" with "a.txt" gives Docs/Old/a.txt, as empty levels are skipped. The name is
    // added after the split, so an empty name is still refused.
    const QStringList levels = cloudDir.split('|', Qt::SkipEmptyParts) << name;
    for (const QString &level : levels) {
        if (level.isEmpty() || level == "." || level == ".." || level.contains('/'))
            return {};
    }
    return m_files + '/' + levels.join('/');
}

QString DriveStore::linkPath(const QString &fileId) const
{
    return m_links + '/' + QUrl::toPercentEncoding(fileId) + ".json";
}

QString DriveStore::idOf(const QString &path) const
{
    if (path == m_files)
        return kRootId;

    // Only the part below m_files is hashed, so the path must start with m_files exactly as
    // spelled there.
    const QByteArray hash =
        QCryptographicHash::hash(path.mid(m_files.size()).toUtf8(), QCryptographicHash::Sha1);
    // Six bytes make twelve hex digits, at most 281474976710655 in decimal.
    return QString::number(hash.left(kIdBytes).toHex().toLongLong(nullptr, 16));
}

std::optional<QFileInfo> DriveStore::findFile(const QString &id) const
{
    return find(id, false);
}

std::optional<QFileInfo> DriveStore::findFolder(const QString &id) const
{
    return find(id, true);
}

qint64 DriveStore::usedSpace() const
{
    qint64 used = 0;
    for (const QFileInfo &item : items())
        used += item.isFile() ? item.size() : 0;
    return used;
}

QFileInfoList DriveStore::items() const
{
    // The root is listed too, or findFolder could not find kRootId.
    QFileInfoList items{QFileInfo(m_files)};
    QDirIterator below(m_files, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                       QDirIterator::Subdirectories);
    while (below.hasNext())
        items.append(below.next());
    return items;
}

std::optional<QFileInfo> DriveStore::find(const QString &id, bool isFolder) const
{
    for (const QFileInfo &item : items()) {
        if (idOf(item.filePath()) == id && item.isDir() == isFolder)
            return item;
    }
    return {};
}
