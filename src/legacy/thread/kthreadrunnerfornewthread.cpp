#include "kthreadrunnerfornewthread.h"

#include <QThread>

namespace vantil::base {

KThreadRunnerForNewThread::KThreadRunnerForNewThread()
    : KThreadRunner(KThreadRunnerType::NewThread)
{
}

ThreadTaskHandle KThreadRunnerForNewThread::postTask(ThreadTask task,
                                                     const KThreadTaskLocation &location)
{
    const auto [poster, wrapper] = createThreadPosterTask(std::move(task));
    return poster->postTask(wrapper, location);
}

ThreadTaskHandle KThreadRunnerForNewThread::postDelayTask(ThreadTask task, int ms,
                                                          const KThreadTaskLocation &location)
{
    const auto [poster, wrapper] = createThreadPosterTask(std::move(task));
    return poster->postDelayTask(wrapper, ms, location);
}

std::pair<KThreadTaskPoster *, ThreadTask> KThreadRunnerForNewThread::createThreadPosterTask(
    ThreadTask task)
{
    const QPointer<KThreadTaskPoster> poster = new KThreadTaskPoster(nullptr);
    const QPointer<QThread> postingThread = QThread::currentThread();

    const auto release = [poster](const volatile bool &) {
        if (poster)
            poster->deleteLater();
    };
    const auto wrapper = [task = std::move(task), postingThread,
                          release](const volatile bool &cancelled) {
        if (!cancelled)
            task(cancelled);
        if (postingThread)
            KThreadTaskPoster::postThreadTask(release, postingThread, VANTIL_FROM_HERE);
    };
    return {poster, wrapper};
}

} // namespace vantil::base
