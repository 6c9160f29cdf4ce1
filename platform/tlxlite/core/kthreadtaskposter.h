#pragma once

#include <tlxlite/global.h>

#include <QObject>
#include <QSharedPointer>

#include <functional>
#include <memory>

// A task polls its flag, which may turn true before it starts or while it runs.
using ThreadTask = std::function<void(const volatile bool &cancelled)>;

// Where a task was posted from.
struct KThreadTaskLocation
{
    const char *function;
    const char *file;
    int line;
};

class KThreadTaskCanceller
{
public:
    void cancel() { m_cancelled = true; }
    const volatile bool &flag() const { return m_cancelled; }

private:
    volatile bool m_cancelled = false;
};

// Runs tasks on a thread of its own, which has an event loop, in the order in which they fall due.
// A cancelled task is still called, with its flag set. Any thread may post.
class TLXLITE_EXPORT KThreadTaskPoster : public QObject
{
    Q_OBJECT

public:
    using Handle = QSharedPointer<KThreadTaskCanceller>;

    explicit KThreadTaskPoster(QObject *parent);

    // Cancels the running task, waits for it, and drops those that have not started.
    ~KThreadTaskPoster() override;

    Handle postTask(ThreadTask task, const KThreadTaskLocation &location);
    Handle postDelayTask(ThreadTask task, int ms, const KThreadTaskLocation &location);

    // These give a null handle when the thread has no event loop.
    static Handle postMainThreadTask(ThreadTask task, const KThreadTaskLocation &location);
    static Handle postMainThreadDelayTask(ThreadTask task, int ms,
                                          const KThreadTaskLocation &location);
    static Handle postThreadTask(ThreadTask task, QThread *thread,
                                 const KThreadTaskLocation &location);

private:
    class Gate;

    QThread *m_worker;
    QObject *m_workerContext;
    std::shared_ptr<Gate> m_gate;
};
