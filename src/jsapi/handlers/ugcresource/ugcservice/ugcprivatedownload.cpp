#include "ugcprivatedownload.h"

#include "legacy/thread/threadrunners.h"

#include <zorn/dirs.h>

#include <QDir>
#include <QRegularExpression>
#include <QUuid>

#include <windows.h>

namespace {

// Beside the templates folder, which holds every record's folder.
QString partialDownloadsDir()
{
    return QDir::fromNativeSeparators(zorn::dirs::officeHome() + QDir::separator()
                                      + "partialdownloads");
}

QString placePath(const QString &id)
{
    return partialDownloadsDir() + QDir::separator() + id;
}

QString lockPath(const QString &id)
{
    return placePath(id) + ".lock";
}

// The ids of the places that have a folder or a lock. A link is not followed, as it could lead the
// removal out of the folder.
QStringList placeIds()
{
    static const QRegularExpression name(
        QRegularExpression::anchoredPattern(R"(([0-9a-f]{32})(\.lock)?)"));
    const QStringList entries = QDir(partialDownloadsDir())
                                    .entryList(QDir::AllEntries | QDir::Hidden | QDir::System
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

vantil::base::KLazyPoster &placeWorker()
{
    static vantil::base::KLazyPoster worker;
    return worker;
}

} // namespace

KUgcPrivateDownload::KUgcPrivateDownload()
    : m_id(QUuid::createUuid().toString(QUuid::Id128))
    , m_lock(lockPath(m_id))
{
}

KUgcPrivateDownload::~KUgcPrivateDownload()
{
    close();
}

void KUgcPrivateDownload::removeLeftovers()
{
    for (const QString &id : placeIds()) {
        QLockFile lock(lockPath(id));
        if (tryLock(lock))
            removeFolder(placePath(id));
    }
}

bool KUgcPrivateDownload::open()
{
    return QDir().mkpath(partialDownloadsDir()) && tryLock(m_lock) && QDir().mkdir(path());
}

void KUgcPrivateDownload::close()
{
    if (!m_lock.isLocked())
        return;
    removeFolder(path());
    m_lock.unlock();
}

QString KUgcPrivateDownload::path() const
{
    return placePath(m_id);
}

QString KUgcPrivateDownload::filePath(const QString &fileName) const
{
    return path() + QDir::separator() + fileName;
}

void KUgcPrivateDownload::moveTo(const QString &fileName, const QString &folder) const
{
    const QString target = folder + QDir::separator() + fileName;
    MoveFileExW(filePath(fileName).toStdWString().c_str(), target.toStdWString().c_str(), 0);
}

vantil::base::ThreadTaskHandle postPlaceTask(ThreadTask task, const KThreadTaskLocation &location,
                                             ThreadTask reply)
{
    if (reply)
        task = vantil::base::buildSyncReplyTask(std::move(task), std::move(reply));
    return placeWorker()->postTask(std::move(task), location);
}
