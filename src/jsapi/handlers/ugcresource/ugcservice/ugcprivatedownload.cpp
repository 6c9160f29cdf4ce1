#include "ugcprivatedownload.h"

#include "legacy/thread/threadrunners.h"

#include <zorn/dirs.h>

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QUuid>

#include <windows.h>

namespace {

// A process writes its lock at once after making it, so one that names no process after this long
// was left by a process that ended in between.
constexpr qint64 kUnwrittenLockStaleMs = 60 * 1000;
constexpr qint64 kCopyBlockSize = 1024 * 1024;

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

// Names the copy that the place has beside a record's file, while there is one.
QString copyNotePath(const QString &id)
{
    return placePath(id) + ".copy";
}

// Hidden, so the lookup never takes it, and named by the place, which no id, md5 or suffix can
// know. Only a record's md5 names anything hidden in a record's folder, and that only a folder.
QString copyName(const QString &id)
{
    return '.' + id;
}

// The ids of the places that have a folder or a lock. A link is not followed, as it could lead the
// removal out of the folder.
QStringList placeIds()
{
    static const QRegularExpression name(
        QRegularExpression::anchoredPattern(R"(([0-9a-f]{32})(\.lock|\.copy)?)"));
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

bool namesNoProcess(const QLockFile &lock)
{
    qint64 pid = 0;
    QString host;
    QString application;
    return !lock.getLockInfo(&pid, &host, &application);
}

// Takes a lock that nobody holds or whose process has died. A download may go on for hours, so a
// lock that names a process never grows stale by its age alone.
bool tryLock(QLockFile &lock)
{
    lock.setStaleLockTime(0);
    if (lock.tryLock(0))
        return true;
    if (lock.error() != QLockFile::LockFailedError || !namesNoProcess(lock))
        return false;
    // Qt looks at the age again as it takes the lock, so one that has just been written is kept.
    lock.setStaleLockTime(kUnwrittenLockStaleMs);
    return lock.tryLock(0);
}

void removeFolder(const QString &path)
{
    const QFileInfo folder(path);
    if (folder.isDir() && !folder.isSymLink())
        QDir(path).removeRecursively();
}

void removeFile(const QString &path)
{
    const QFileInfo file(path);
    if (file.isFile() && !file.isSymLink())
        QFile::remove(path);
}

// The copy that the note names, if that is one of the place's, then the note, once the copy has
// gone.
void removeCopy(const QString &id)
{
    QFile note(copyNotePath(id));
    if (!note.open(QIODevice::ReadOnly))
        return;
    const QString copy = QString::fromUtf8(note.readAll());
    note.close();
    if (QFileInfo(copy).fileName() == copyName(id))
        removeFile(copy);
    if (const QFileInfo left(copy); !left.exists() && !left.isSymLink())
        note.remove();
}

void removePlace(const QString &id)
{
    removeCopy(id);
    removeFolder(placePath(id));
}

// Writes the file anew at a name where nothing may be, and never through a link there. False, with
// nothing of it left, if it is not whole or the flag rises first.
bool copyToNewFile(const QString &from, const QString &to, const volatile bool &cancelled)
{
    QFile source(from);
    QFile copy(to);
    if (!source.open(QIODevice::ReadOnly) || !copy.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    QByteArray block(kCopyBlockSize, Qt::Uninitialized);
    bool whole = true;
    while (whole && !source.atEnd()) {
        const qint64 length = source.read(block.data(), block.size());
        whole = !cancelled && length >= 0 && copy.write(block.constData(), length) == length;
    }
    copy.close();
    if (whole && copy.error() == QFileDevice::NoError && copy.size() == source.size())
        return true;
    copy.remove();
    return false;
}

bool move(const QString &from, const QString &to)
{
    return MoveFileExW(from.toStdWString().c_str(), to.toStdWString().c_str(), 0);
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
            removePlace(id);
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
    removePlace(m_id);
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

void KUgcPrivateDownload::moveTo(const QString &fileName, const QString &folder,
                                 const volatile bool &cancelled) const
{
    const QString target = folder + QDir::separator() + fileName;
    if (move(filePath(fileName), target) || GetLastError() != ERROR_NOT_SAME_DEVICE)
        return;

    // Noted first, so that a process that ends in the middle leaves no copy that the next insert
    // cannot find.
    const QString copy = folder + QDir::separator() + copyName(m_id);
    QFile note(copyNotePath(m_id));
    if (!note.open(QIODevice::WriteOnly | QIODevice::NewOnly) || note.write(copy.toUtf8()) < 0
        || !note.flush())
        return;
    note.close();
    if (copyToNewFile(filePath(fileName), copy, cancelled))
        move(copy, target);
    removeCopy(m_id);
}

vantil::base::ThreadTaskHandle postPlaceTask(ThreadTask task, const KThreadTaskLocation &location,
                                             ThreadTask reply)
{
    // Once the application object has gone, a worker would only drop the task, after a warning
    // that it has no event loop: it is let go of here instead.
    if (!QCoreApplication::instance())
        return {};
    if (reply)
        task = vantil::base::buildSyncReplyTask(std::move(task), std::move(reply));
    return vantil::base::postThreadRunnerTask(vantil::base::KThreadRunnerType::NewThread,
                                              std::move(task), location);
}
