#include "kthreadrunnerfornewthread.h"

#include <QThread>

#include <utility>

namespace vantil::base {

// The workers that have not been released. Whoever takes one out deletes it, so that happens once.
class KThreadRunnerForNewThread::Workers
{
public:
    KThreadTaskPoster *add()
    {
        auto *poster = new KThreadTaskPoster(nullptr);
        const QMutexLocker lock(&m_mutex);
        m_posters.insert(poster);
        return poster;
    }

    bool take(KThreadTaskPoster *poster)
    {
        const QMutexLocker lock(&m_mutex);
        return m_posters.remove(poster);
    }

    QSet<KThreadTaskPoster *> takeAll()
    {
        const QMutexLocker lock(&m_mutex);
        return std::exchange(m_posters, {});
    }

private:
    QMutex m_mutex;
    QSet<KThreadTaskPoster *> m_posters;
};

KThreadRunnerForNewThread::KThreadRunnerForNewThread()
    : KThreadRunner(KThreadRunnerType::NewThread)
    , m_workers(std::make_shared<Workers>())
{
}

KThreadRunnerForNewThread::~KThreadRunnerForNewThread()
{
    // Each waits only for its running task, which is told to stop.
    for (KThreadTaskPoster *poster : m_workers->takeAll())
        delete poster;
}

ThreadTaskHandle KThreadRunnerForNewThread::postTask(ThreadTask task,
                                                     const KThreadTaskLocation &location)
{
    auto [poster, wrapper] = createThreadPosterTask(std::move(task));
    return poster->postTask(std::move(wrapper), location);
}

ThreadTaskHandle KThreadRunnerForNewThread::postDelayTask(ThreadTask task, int ms,
                                                          const KThreadTaskLocation &location)
{
    auto [poster, wrapper] = createThreadPosterTask(std::move(task));
    return poster->postDelayTask(std::move(wrapper), ms, location);
}

std::pair<KThreadTaskPoster *, ThreadTask> KThreadRunnerForNewThread::createThreadPosterTask(
    ThreadTask task)
{
    KThreadTaskPoster *poster = m_workers->add();
    const QPointer<QThread> postingThread = QThread::currentThread();

    const auto release = [workers = m_workers, poster](const volatile bool &) {
        if (workers->take(poster))
            poster->deleteLater();
    };
    // Moved on to the worker, never copied: a copy that the posting thread held past the post
    // could be the last, and what the task holds would go there.
    auto wrapper = [task = std::move(task), postingThread,
                    release](const volatile bool &cancelled) mutable {
        // Let go of before the release is posted: the release waits for this worker to end, and
        // the posting thread would wait for whatever the task holds to go.
        if (const ThreadTask run = std::exchange(task, {}); !cancelled)
            run(cancelled);
        if (postingThread)
            KThreadTaskPoster::postThreadTask(release, postingThread, VANTIL_FROM_HERE);
    };
    return {poster, std::move(wrapper)};
}

} // namespace vantil::base
