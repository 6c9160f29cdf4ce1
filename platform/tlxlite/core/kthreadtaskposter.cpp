#include "kthreadtaskposter.h"

#include "kbackgroundwork.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QMutex>
#include <QThread>
#include <QTimer>

using Handle = KThreadTaskPoster::Handle;

// Lets tasks through to the worker until the poster is deleted.
class KThreadTaskPoster::Gate
{
public:
    bool admit(const Handle &task)
    {
        const QMutexLocker lock(&m_mutex);
        m_running = task;
        return m_open;
    }

    void close()
    {
        const QMutexLocker lock(&m_mutex);
        m_open = false;
        if (const Handle running = m_running.toStrongRef())
            running->cancel();
    }

private:
    QMutex m_mutex;
    QWeakPointer<KThreadTaskCanceller> m_running;
    bool m_open = true;
};

namespace {

// A task counts as pending until what it holds has gone too: once the application object has gone,
// Qt drops what is posted to a worker, and the task then lets go of it there without running.
// Members go in the reverse of their order.
struct PendingTask
{
    KBackgroundWork work;
    std::function<void(const Handle &)> run;
};

// Calls run on the context's thread once the delay has passed.
Handle post(QObject *context, int ms, std::function<void(const Handle &)> run)
{
    if (!context)
        return {};

    const Handle handle = Handle::create();
    auto pending = std::make_shared<PendingTask>();
    pending->run = std::move(run);
    // Each step moves the task on, so that once it is posted only the worker holds it, and what
    // the task holds goes there.
    auto call = [handle, pending = std::move(pending)] { pending->run(handle); };
    // A timer has to be started on its own thread.
    auto callWhenDue = [context, ms, call = std::move(call)]() mutable {
        if (ms > 0)
            QTimer::singleShot(ms, Qt::PreciseTimer, context, std::move(call));
        else
            call();
    };
    QMetaObject::invokeMethod(context, std::move(callWhenDue), Qt::QueuedConnection);
    return handle;
}

Handle postToThread(QThread *thread, int ms, ThreadTask task)
{
    return post(thread ? thread->eventDispatcher() : nullptr, ms,
                [task = std::move(task)](const Handle &handle) { task(handle->flag()); });
}

} // namespace

KThreadTaskPoster::KThreadTaskPoster(QObject *parent)
    : QObject(parent)
    , m_worker(new QThread)
    , m_workerContext(new QObject)
    , m_gate(std::make_shared<Gate>())
{
    m_workerContext->moveToThread(m_worker);
    // On the worker itself, and not by deleteLater(): the application object may be gone by then.
    connect(m_worker, &QThread::finished, [context = m_workerContext] { delete context; });
    if (const QCoreApplication *application = QCoreApplication::instance())
        m_worker->moveToThread(application->thread());
    m_worker->start();
}

KThreadTaskPoster::~KThreadTaskPoster()
{
    m_gate->close();
    m_worker->quit();

    if (QThread::currentThread() == m_worker) {
        // One of the tasks let go of its own poster, and a thread cannot wait for itself.
        connect(m_worker, &QThread::finished, m_worker, &QObject::deleteLater);
        return;
    }
    m_worker->wait();
    delete m_worker;
}

Handle KThreadTaskPoster::postTask(ThreadTask task, const KThreadTaskLocation &location)
{
    return postDelayTask(std::move(task), 0, location);
}

Handle KThreadTaskPoster::postDelayTask(ThreadTask task, int ms, const KThreadTaskLocation &)
{
    return post(m_workerContext, ms, [gate = m_gate, task = std::move(task)](const Handle &handle) {
        if (gate->admit(handle))
            task(handle->flag());
    });
}

Handle KThreadTaskPoster::postMainThreadTask(ThreadTask task, const KThreadTaskLocation &location)
{
    return postMainThreadDelayTask(std::move(task), 0, location);
}

Handle KThreadTaskPoster::postMainThreadDelayTask(ThreadTask task, int ms,
                                                  const KThreadTaskLocation &)
{
    const QCoreApplication *application = QCoreApplication::instance();
    return postToThread(application ? application->thread() : nullptr, ms, std::move(task));
}

Handle KThreadTaskPoster::postThreadTask(ThreadTask task, QThread *thread,
                                         const KThreadTaskLocation &)
{
    return postToThread(thread, 0, std::move(task));
}
