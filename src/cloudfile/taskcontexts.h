#pragma once

#include <kvantilcorelite/cloudfile.h>

#include <QObject>

// What an upload and a download have in common: their ids, and a caller who hears of progress any
// number of times and then of one outcome. A callback may cancel the task, and the task may be gone
// by the time it returns.
template<typename State>
class TaskContext : public QObject
{
public:
    using Callback = std::function<void(const QString &taskId, const State &)>;

    using QObject::QObject;

    void reportProgress(const State &state) const { call(onProgress, state); }

    void reportOutcome(bool succeeded, const State &state)
    {
        const Callback callback = succeeded ? onSuccess : onFailure;
        silence();
        call(callback, state);
    }

    // From here on the caller hears nothing more.
    void silence() { onProgress = onSuccess = onFailure = nullptr; }

    QString taskId;
    // The service's id for the task; empty until the service has started it.
    QString transTaskId;
    Callback onProgress;
    Callback onSuccess;
    Callback onFailure;

private:
    // Works on copies, which outlive whatever the callback does to the task.
    void call(Callback callback, const State &state) const
    {
        if (callback)
            callback(QString(taskId), state);
    }
};

class UploadTaskContext : public TaskContext<UploadFileState>
{
    Q_OBJECT

public:
    using TaskContext::TaskContext;

    QString sourcePath;
    QString syncFileRoot;
    // Where the service keeps its copy of the file, below syncFileRoot.
    QString localCachePath;
};

class DownloadTaskContext : public TaskContext<DownloadFileState>
{
    Q_OBJECT

public:
    using TaskContext::TaskContext;

    QString fileId;
    QString downloadPath;
    // The polls since the service was last asked about this task.
    int pollsWaited = 0;
};
