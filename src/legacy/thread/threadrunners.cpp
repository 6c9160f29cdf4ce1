#include "threadrunners.h"

#include "kthreadrunnerfordefault.h"
#include "kthreadrunnerformessage.h"
#include "kthreadrunnerfornewthread.h"
#include "kthreadrunnerforui.h"

#include <QCoreApplication>
#include <QMap>
#include <QThread>

namespace vantil::base {
namespace {

struct Registry
{
    Registry()
    {
        if (const QCoreApplication *application = QCoreApplication::instance()) {
            quitContext.moveToThread(application->thread());
            // Only the first quit clears: a runner asked for after it lives until the module is
            // unloaded, with the registry. The slot names the connection by its two ends, because
            // a registry first made on a worker during the quit may see its slot run before
            // connect has returned.
            QObject::connect(application, &QCoreApplication::aboutToQuit, &quitContext,
                             [this, application] {
                                 QObject::disconnect(application, &QCoreApplication::aboutToQuit,
                                                     &quitContext, nullptr);
                                 clearThreadRunners();
                             });
        }
    }

    QMutex mutex;
    QMap<QString, QSharedPointer<KThreadRunner>> runners;
    QObject quitContext;
};

Registry &threadRunnerRegistry()
{
    static Registry registry;
    return registry;
}

QSharedPointer<KThreadRunner> createThreadRunner(const QString &name)
{
    QSharedPointer<KThreadRunner> runner;
    if (name == threadRunnerTypeName(KThreadRunnerType::Default))
        runner.reset(new KThreadRunnerForDefault);
    else if (name == threadRunnerTypeName(KThreadRunnerType::Ui))
        runner.reset(new KThreadRunnerForUI);
    else if (name == threadRunnerTypeName(KThreadRunnerType::Message))
        runner.reset(new KThreadRunnerForMessage);
    else if (name == threadRunnerTypeName(KThreadRunnerType::NewThread))
        runner.reset(new KThreadRunnerForNewThread);
    return runner && runner->init() ? runner : nullptr;
}

} // namespace

ThreadTaskHandle postThreadRunnerTask(KThreadRunnerType type, ThreadTask task,
                                      const KThreadTaskLocation &location)
{
    const QSharedPointer<KThreadRunner> runner = getThreadRunner(threadRunnerTypeName(type));
    return runner ? runner->postTask(std::move(task), location) : nullptr;
}

ThreadTaskHandle postTaskWithReply(KThreadRunnerType type, ThreadTask task,
                                   const KThreadTaskLocation &location, ThreadTask reply)
{
    return postThreadRunnerTask(type, buildSyncReplyTask(std::move(task), std::move(reply)),
                                location);
}

ThreadTask buildSyncReplyTask(ThreadTask task, ThreadTask reply)
{
    const QPointer<QThread> postingThread = QThread::currentThread();
    return [task = std::move(task), reply = std::move(reply),
            postingThread](const volatile bool &cancelled) {
        if (cancelled)
            return;
        task(cancelled);
        if (postingThread)
            KThreadTaskPoster::postThreadTask(reply, postingThread, VANTIL_FROM_HERE);
    };
}

void addThreadRunnerListener(KThreadRunnerType type, QObject *listener)
{
    if (const QSharedPointer<KThreadRunner> runner = getThreadRunner(threadRunnerTypeName(type)))
        runner->addListener(listener);
}

QSharedPointer<KThreadRunner> getThreadRunner(const QString &name)
{
    Registry &registry = threadRunnerRegistry();
    const QMutexLocker lock(&registry.mutex);

    QSharedPointer<KThreadRunner> runner = registry.runners.value(name);
    if (!runner) {
        runner = createThreadRunner(name);
        if (runner)
            registry.runners.insert(name, runner);
    }
    return runner;
}

void clearThreadRunners()
{
    // Released after the lock: a runner waits for its running task, and that task may be posting.
    QMap<QString, QSharedPointer<KThreadRunner>> released;

    Registry &registry = threadRunnerRegistry();
    const QMutexLocker lock(&registry.mutex);
    released.swap(registry.runners);
}

} // namespace vantil::base
