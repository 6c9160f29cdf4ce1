#pragma once

#include "support/fsfaults.h"

#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

// A folder on another file system than the home's, which lasts as long as the process; empty where
// there is none.
QString otherFileSystemFolder();

// Holds a call of the file system, through the settings of fsfaults, in this process or in one that
// it starts; released at the latest when it goes.
class FsHold
{
public:
    // Holds moves whose first path holds the text, reads of such files, or their removal off the
    // main thread.
    enum Kind { Move, Read, Remove };
    FsHold(Kind kind, const QString &pathText);
    ~FsHold();

    // For a program that has fsfaults in LD_PRELOAD, instead of this process.
    QProcessEnvironment environment() const;
    void holdHere() const;

    bool waitUntilHeld() const;
    void release() const;
    // A removal came to the main thread, which is never held.
    bool reachedTheMainThread() const;

private:
    QTemporaryDir m_signals;
    const char *m_setting;
    QString m_pathText;
};

// What a program needs in its environment to start with fsfaults before the C library.
QProcessEnvironment withFsFaults(QProcessEnvironment environment);
