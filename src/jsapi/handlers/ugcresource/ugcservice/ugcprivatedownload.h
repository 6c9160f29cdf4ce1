#pragma once

#include "legacy/thread/kthreadrunner.h"

#include <QLockFile>
#include <QString>

// One insert's own place among the partial downloads: a folder that the file is downloaded and
// checked in, and a lock file that tells every insert, in this process or another, that the place
// is in use. The places lie beside the templates folder, so no record's folder is among them and
// none is in a record's folder. A record's folder may lie on another file system all the same (the
// templates folder, or a level under it, a link to another disk, or a mount): the file is then
// copied beside its name first, and that copy belongs to the place too.
//
// Whatever touches the disk here can keep the thread waiting for it: call it through
// postPlaceTask, and let the worker have the last reference, so that the place goes there too.
// Once the application object has gone there are no workers, and the last hand closes the place
// where it stands.
class KUgcPrivateDownload
{
    Q_DISABLE_COPY_MOVE(KUgcPrivateDownload)

public:
    // Nothing is made yet.
    KUgcPrivateDownload();
    // Closes the place.
    ~KUgcPrivateDownload();

    // Removes the places whose lock nobody holds: those of cancelled inserts, whose download may
    // have come after them, and those of a process that has died, also where the file system keeps
    // no locks.
    static void removeLeftovers();

    // Takes this place's lock and makes its folder. False if either fails, which is logged.
    bool open();
    // Removes the folder and all in it, then lets the lock go. Once is enough.
    void close();

    // The place's folder, and where a file of this name is downloaded in it. Any thread.
    QString path() const;
    QString filePath(const QString &fileName) const;
    // Gives that file the same name in the folder, unless anything is there already, which then
    // stays as it is. Nothing shows at the name until the file is whole there and its data is on
    // the disk. The flag stops a wait for the turn to move, and a copy, which goes with the place.
    // A failure that the flag did not cause is logged, and so is what stands at the name where
    // that is no file.
    void moveTo(const QString &fileName, const QString &folder,
                const volatile bool &cancelled) const;

private:
    const QString m_id;
    QLockFile m_lock;
};

// Runs the task on a worker of its own, which no upload and no other insert holds; then the reply,
// if there is one, on the calling thread, unless the task was cancelled first. The quit ends the
// worker, after raising the flag of its running task. Tasks of one place need not run in turn: one
// that holds the place and lets it go last closes it there. Any thread. Once the application
// object has gone, nothing is posted: the task is let go of unrun, on the calling thread.
vantil::base::ThreadTaskHandle postPlaceTask(ThreadTask task, const KThreadTaskLocation &location,
                                             ThreadTask reply = {});
