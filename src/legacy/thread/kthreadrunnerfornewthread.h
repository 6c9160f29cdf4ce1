#pragma once

#include "kthreadrunner.h"

namespace vantil::base {

// Gives every task a worker of its own, which the posting thread releases after the task.
class KThreadRunnerForNewThread : public KThreadRunner
{
public:
    KThreadRunnerForNewThread();

    ThreadTaskHandle postTask(ThreadTask task, const KThreadTaskLocation &location) override;
    ThreadTaskHandle postDelayTask(ThreadTask task, int ms,
                                   const KThreadTaskLocation &location) override;

private:
    static std::pair<KThreadTaskPoster *, ThreadTask> createThreadPosterTask(ThreadTask task);
};

} // namespace vantil::base
