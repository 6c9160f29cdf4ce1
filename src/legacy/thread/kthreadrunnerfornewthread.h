#pragma once

#include "kthreadrunner.h"

#include <QSet>

namespace vantil::base {

// Gives every task a worker of its own, which the posting thread releases after the task. A worker
// that is still there when the runner is destroyed is ended there, after its running task, which
// sees its flag rise.
class KThreadRunnerForNewThread : public KThreadRunner
{
public:
    KThreadRunnerForNewThread();
    ~KThreadRunnerForNewThread() override;

    ThreadTaskHandle postTask(ThreadTask task, const KThreadTaskLocation &location) override;
    ThreadTaskHandle postDelayTask(ThreadTask task, int ms,
                                   const KThreadTaskLocation &location) override;

private:
    class Workers;

    std::pair<KThreadTaskPoster *, ThreadTask> createThreadPosterTask(ThreadTask task);

    // Shared with the release after each task, which may come after the runner has gone.
    std::shared_ptr<Workers> m_workers;
};

} // namespace vantil::base
