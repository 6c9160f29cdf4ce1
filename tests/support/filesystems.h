#pragma once

#include "suite/waiting.h"
#include "support/fsfaults.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

#include <condition_variable>
#include <mutex>
#include <thread>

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

// Holds the turn that the module's moves take where the file system has neither a rename that
// refuses to replace nor links, as another process of the home would for as long as its move took.
// Let go at the latest after the time given, by default that of a wait, so that a move that would
// wait for ever does not hold the test for ever.
class TurnHolder
{
public:
    explicit TurnHolder(int letGoAfterMs = kWaitTimeoutMs);
    ~TurnHolder();

    // False once it has let go, also when the time has run out.
    bool isHeld() const;
    void release();

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_released;
    int m_fd = -1;
    std::thread m_timeout;
};

// A process of this user that has the file open and whose open files this process cannot read, as
// one that has made itself undumpable. Where this process may trace any other, it gives that up
// for the rest of its run, as a process without that privilege never could. Ends when it goes.
class UnseenHolder
{
public:
    explicit UnseenHolder(const QString &path);
    ~UnseenHolder();

    // Waits until it has the file open and cannot be looked into; false if it never gets there.
    bool waitUntilUnseen();

private:
    const bool m_othersUntraced;
    QProcess m_process;
};

// How many descriptors of this process have the file open.
int openCount(const QString &path);
