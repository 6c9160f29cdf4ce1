#include "ugcprivatedownload.h"

#include <QDir>
#include <QRegularExpression>
#include <QUuid>

namespace {

QString placeName(const QString &id)
{
    return ".download-" + id;
}

// Where a leading dot hides nothing, the lookup of downloads by suffix sees the lock too. Its name
// ends in no suffix that a record could give.
QString lockName(const QString &id)
{
    return placeName(id) + "-lock";
}

// The ids of the places that have a folder or a lock here. A link is not followed, as it could lead
// the removal out of the download folder.
QStringList placeIds(const QDir &folder)
{
    static const QRegularExpression name(
        QRegularExpression::anchoredPattern(R"(\.download-([0-9a-f]{32})(-lock)?)"));
    const QStringList entries = folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                 | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    QStringList ids;
    for (const QString &entry : entries) {
        if (const QRegularExpressionMatch match = name.match(entry); match.hasMatch())
            ids.append(match.captured(1));
    }
    ids.removeDuplicates();
    return ids;
}

// Takes a lock that nobody holds or whose process has died. A download may go on for hours, so a
// lock never grows stale by its age alone.
bool tryLock(QLockFile &lock)
{
    lock.setStaleLockTime(0);
    return lock.tryLock(0);
}

void removeFolder(const QString &path)
{
    const QFileInfo folder(path);
    if (folder.isDir() && !folder.isSymLink())
        QDir(path).removeRecursively();
}

} // namespace

KUgcPrivateDownload::KUgcPrivateDownload(const QString &folder)
    : m_folder(folder)
    , m_id(QUuid::createUuid().toString(QUuid::Id128))
    , m_lock(QDir(folder).filePath(lockName(m_id)))
{
}

bool KUgcPrivateDownload::open()
{
    const QDir folder(m_folder);
    for (const QString &id : placeIds(folder)) {
        QLockFile lock(folder.filePath(lockName(id)));
        if (tryLock(lock))
            removeFolder(folder.filePath(placeName(id)));
    }
    return tryLock(m_lock) && folder.mkdir(placeName(m_id));
}

void KUgcPrivateDownload::close()
{
    removeFolder(QDir(m_folder).filePath(placeName(m_id)));
    m_lock.unlock();
}

QString KUgcPrivateDownload::filePath(const QString &fileName) const
{
    return m_folder + QDir::separator() + placeName(m_id) + QDir::separator() + fileName;
}

void KUgcPrivateDownload::place(const QString &fileName) const
{
    // QFile::rename replaces no file, so one that another insert has placed stays.
    QFile::rename(filePath(fileName), m_folder + QDir::separator() + fileName);
}
