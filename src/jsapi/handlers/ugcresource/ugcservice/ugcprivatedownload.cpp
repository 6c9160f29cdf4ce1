#include "ugcprivatedownload.h"

#include "core/base/logging.h"
#include "legacy/thread/threadrunners.h"

#include <zorn/dirs.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QRegularExpression>
#include <QSysInfo>
#include <QUuid>

#include <windows.h>

#include <limits>
#include <memory>
#include <string>

namespace {

// A process writes its lock at once after making it, so one that names no process after this long
// was left by a process that ended in between.
constexpr qint64 kUnwrittenLockStaleMs = 60 * 1000;
// Long enough for any path that a program can be started from.
constexpr int kImageNameLength = 32 * 1024;
constexpr qint64 kCopyBlockSize = 1024 * 1024;
constexpr char kLogTag[] = "KUgcPrivateDownload";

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

// The names of the places' folder that match, or the part of them that the group captures. A link
// is not followed, as it could lead the removal out of the folder.
QStringList placeEntries(const QRegularExpression &name, int group)
{
    const QStringList entries = QDir(partialDownloadsDir())
                                    .entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                               | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    QStringList found;
    for (const QString &entry : entries) {
        if (const QRegularExpressionMatch match = name.match(entry); match.hasMatch())
            found.append(match.captured(group));
    }
    found.removeDuplicates();
    return found;
}

// The ids of the places that have a folder, a lock, a note or a turn to remove a lock.
QStringList placeIds()
{
    static const QRegularExpression name(
        QRegularExpression::anchoredPattern(R"(([0-9a-f]{32})(\.lock(\.rmlock)*|\.copy)?)"));
    return placeEntries(name, 1);
}

// The turns that removers take, one for each lock that they remove, a turn's own included.
QStringList removalTurns()
{
    static const QRegularExpression name(
        QRegularExpression::anchoredPattern(R"([0-9a-f]{32}\.lock(\.rmlock)+)"));
    return placeEntries(name, 0);
}

// Whether the process of this host is running the application, as Qt's own stale check reads a
// lock: by the file name of its program. One that cannot be looked into may be. This process is
// not asked: its own locks are open here, and a lock that names it otherwise was left by a process
// that had its id before.
bool runsApplication(qint64 pid, const QString &application)
{
    if (pid == QCoreApplication::applicationPid() || pid > std::numeric_limits<DWORD>::max())
        return false;
    const std::unique_ptr<void, decltype(&CloseHandle)> process(
        OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE, DWORD(pid)),
        CloseHandle);
    if (!process)
        return GetLastError() != ERROR_INVALID_PARAMETER;
    std::wstring image(kImageNameLength, L'\0');
    DWORD length = DWORD(image.size());
    const bool named = QueryFullProcessImageNameW(process.get(), 0, image.data(), &length);
    if (!named && GetLastError() != ERROR_ACCESS_DENIED)
        return false;
    const bool same = !named
        || QFileInfo(QString::fromWCharArray(image.data(), int(length))).fileName()
            == QFileInfo(application).fileName();
    return same && WaitForSingleObject(process.get(), 0) == WAIT_TIMEOUT;
}

// A lock that nobody can be using: one that names no process a minute after it was made, as a
// process writes it at once, or one that names a process of this host that no longer runs its
// application. Only a process of this host can be known to hold a lock or not.
bool isStale(const QString &path)
{
    qint64 pid = 0;
    QString host;
    QString application;
    if (!QLockFile(path).getLockInfo(&pid, &host, &application)) {
        const qint64 age = QFileInfo(path).lastModified().msecsTo(QDateTime::currentDateTime());
        return qAbs(age) > kUnwrittenLockStaleMs;
    }
    return host == QSysInfo::machineHostName() && !runsApplication(pid, application);
}

bool tryLock(QLockFile &lock, const QString &path);

// Qt removes the lock of a process that has died only under the file system's own lock, which a
// network share without its lock service refuses. The file system still keeps a file that a process
// holds, and the removal takes the turn that Qt's own takes, so that a lock taken anew in between
// is read again before it could go. A remover that ended while it held the turn left it stale too.
bool removeStaleLock(const QString &path)
{
    if (!isStale(path))
        return false;
    const QString turnPath = path + ".rmlock";
    QLockFile turn(turnPath);
    return tryLock(turn, turnPath) && isStale(path) && DeleteFileW(path.toStdWString().c_str());
}

// Takes a lock that nobody holds or that is stale. A download may go on for hours, so a lock that
// names a process never grows stale by its age alone.
bool tryLock(QLockFile &lock, const QString &path)
{
    lock.setStaleLockTime(0);
    if (lock.tryLock(0))
        return true;
    return lock.error() == QLockFile::LockFailedError && removeStaleLock(path) && lock.tryLock(0);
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

QString systemError()
{
    return qt_error_string(int(GetLastError()));
}

// Names the step and the folder, as the file's name is the user's own.
void logFailure(const QString &step, const QString &folder, const QString &error)
{
    logWarning(kLogTag, QStringLiteral("cannot %1 in %2: %3").arg(step, folder, error));
}

// What stands at a name, for the log.
QString entryKind(const QString &path)
{
    const QFileInfo entry(path);
    if (entry.isSymLink() && !entry.exists())
        return "a link to nothing";
    const QString link = entry.isSymLink() ? "a link to " : "";
    if (entry.isDir())
        return link + "a folder";
    if (entry.isFile())
        return link + "a file";
    return entry.exists() ? link + "a pipe, a socket or a device" : "nothing";
}

// Only a file holds the turn, and nothing here removes what else stands at its name.
void logTurnFailure()
{
    const QFileInfo turn(
        QDir(zorn::dirs::officeHome()).filePath(QString::fromWCharArray(MOVE_TURN_FILE_NAME)));
    logFailure("take the turn to move", turn.path(),
               turn.fileName() + " is " + entryKind(turn.filePath())
                   + ", and no turn is had until it is removed");
}

// Writes the file anew at a name where nothing may be, and never through a link there. False, with
// nothing of it left and the reason in the error, if it is not whole or the flag rises first.
bool copyToNewFile(const QString &from, const QString &to, const volatile bool &cancelled,
                   QString *error)
{
    QFile source(from);
    QFile copy(to);
    if (!source.open(QIODevice::ReadOnly)
        || !copy.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        *error = source.isOpen() ? copy.errorString() : source.errorString();
        return false;
    }
    QByteArray block(kCopyBlockSize, Qt::Uninitialized);
    bool whole = true;
    while (whole && !source.atEnd()) {
        const qint64 length = source.read(block.data(), block.size());
        whole = !cancelled && length >= 0 && copy.write(block.constData(), length) == length;
    }
    // A block larger than the buffer goes straight to the disk, and closing clears the error of
    // that write: only one that the closing flush meets outlasts it.
    QString writeError = copy.error() != QFileDevice::NoError ? copy.errorString() : QString();
    copy.close();
    if (whole && writeError.isEmpty() && copy.error() == QFileDevice::NoError
        && copy.size() == source.size())
        return true;
    if (writeError.isEmpty())
        writeError = copy.errorString();
    *error = source.error() != QFileDevice::NoError ? source.errorString() : writeError;
    copy.remove();
    return false;
}

DWORD stopWhenCancelled(LARGE_INTEGER, LARGE_INTEGER, LARGE_INTEGER, LARGE_INTEGER, DWORD, DWORD,
                        HANDLE, HANDLE, void *cancelled)
{
    return *static_cast<const volatile bool *>(cancelled) ? PROGRESS_CANCEL : PROGRESS_CONTINUE;
}

// The data is written out before the file has its name: the lookup takes a file there as it is.
bool move(const QString &from, const QString &to, const volatile bool &cancelled)
{
    return MoveFileWithProgressW(from.toStdWString().c_str(), to.toStdWString().c_str(),
                                 stopWhenCancelled, const_cast<bool *>(&cancelled),
                                 MOVEFILE_WRITE_THROUGH);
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
        if (tryLock(lock, lockPath(id)))
            removePlace(id);
    }
    // Taken and let go, a turn that was left goes, also once its place has gone.
    for (const QString &name : removalTurns()) {
        const QString path = partialDownloadsDir() + QDir::separator() + name;
        QLockFile turn(path);
        tryLock(turn, path);
    }
}

bool KUgcPrivateDownload::open()
{
    if (!QDir().mkpath(partialDownloadsDir())) {
        logFailure("make the places' folder", partialDownloadsDir(), systemError());
        return false;
    }
    if (!tryLock(m_lock, lockPath(m_id))) {
        logFailure("lock a place", partialDownloadsDir(),
                   m_lock.error() == QLockFile::LockFailedError ? "held by another process"
                                                                : systemError());
        return false;
    }
    if (!QDir().mkdir(path())) {
        logFailure("make a place", partialDownloadsDir(), systemError());
        return false;
    }
    return true;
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
    // What the flag stops is no failure of the disk.
    const auto report = [&](const QString &step, const QString &error) {
        if (!cancelled)
            logFailure(step, folder, error);
    };
    const QString target = folder + QDir::separator() + fileName;
    // Another insert of the record may have placed its file first, and the lookup takes that one,
    // as it takes any file at the name: one that passed it in the place has the name that it looks
    // for.
    const auto reportMove = [&](const QString &step) {
        if (GetLastError() == ERROR_LOCK_FAILED)
            logTurnFailure();
        else if (GetLastError() != ERROR_ALREADY_EXISTS)
            report(step, systemError());
        else if (!QFileInfo(target).isFile())
            report(step, "its name is taken by " + entryKind(target));
    };
    if (move(filePath(fileName), target, cancelled))
        return;
    if (GetLastError() != ERROR_NOT_SAME_DEVICE)
        return reportMove("move the download");

    // Noted first, so that a process that ends in the middle leaves no copy that the next insert
    // cannot find.
    const QString copy = folder + QDir::separator() + copyName(m_id);
    QFile note(copyNotePath(m_id));
    if (!note.open(QIODevice::WriteOnly | QIODevice::NewOnly) || note.write(copy.toUtf8()) < 0
        || !note.flush())
        return logFailure("note a copy", partialDownloadsDir(), note.errorString());
    note.close();
    if (QString error; !copyToNewFile(filePath(fileName), copy, cancelled, &error))
        report("copy the download", error);
    else if (!move(copy, target, cancelled))
        reportMove("move the copy");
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
