#pragma once

#include <QLockFile>
#include <QString>

// One insert's own place in its resource's download folder: a hidden folder that the file is
// downloaded and checked in, and a lock file that tells every insert, in this process or another,
// that the place is in use. The lookup of downloaded files lists files alone, so no insert takes a
// file from such a place.
//
// open and close can keep the thread waiting for the disk: call them on the "default" runner, whose
// one worker keeps them in order. The object may be made and destroyed on any thread.
class KUgcPrivateDownload
{
    Q_DISABLE_COPY_MOVE(KUgcPrivateDownload)

public:
    // Nothing is made yet.
    explicit KUgcPrivateDownload(const QString &folder);

    // Removes the places whose lock nobody holds: those of cancelled inserts, whose download may
    // have come after them, and those of a process that has died. Then it takes this place's lock
    // and makes its folder. False if either fails.
    bool open();
    // Removes the folder and all in it, then lets the lock go. Without close, the lock goes with
    // this object and the folder with the next open in the download folder.
    void close();

    // Where a file of this name is downloaded. Any thread.
    QString filePath(const QString &fileName) const;
    // Renames that file to the same name in the download folder, unless a file is there already,
    // which then stays as it is. Any thread.
    void place(const QString &fileName) const;

private:
    const QString m_folder;
    const QString m_id;
    QLockFile m_lock;
};
